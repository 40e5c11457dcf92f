// The many-values part below the window: a text or a file of any size,
// converted by horvande-convert's own run (Batch.cpp) in a worker, so that
// the window stays as quick as ever. On the page this file moves the
// person's choices to the worker and the worker's answers to the page; in
// the worker it moves bytes between the file and the run.

// ---- In the worker ----

var horvandeBatchJob = null;

// Keeps what the run wrote: the first lines for the page to show, and the
// whole, as the job asks: kept as a Blob, handed to the page to write into
// the file the person chose, or only counted.
var horvandeShownLines = 1000;
var horvandeShownBytes = 1 << 20;
function horvandeBatchTake(bytes, told) {
  var job = horvandeBatchJob;
  if (told) {
    if (job.toldSize < 65536) job.told.push(bytes.slice());
    job.toldSize += bytes.length;
    return;
  }
  job.written += bytes.length;
  if (job.shownLines < horvandeShownLines && job.shownSize < horvandeShownBytes) {
    var end = 0;
    while (end < bytes.length && job.shownLines < horvandeShownLines) {
      var lineFeed = bytes.indexOf(10, end);
      end = lineFeed < 0 ? bytes.length : lineFeed + 1;
      if (lineFeed >= 0) job.shownLines++;
    }
    end = Math.min(end, horvandeShownBytes - job.shownSize);
    job.shown.push(bytes.slice(0, end));
    job.shownSize += end;
  }
  if (job.save === 'blob') {
    job.parts.push(new Blob([bytes]));
  } else if (job.save === 'file') {
    var copy = bytes.slice();
    postMessage({chunk: copy.buffer}, [copy.buffer]);
  }
}

// Tells the page how far the run has read, ten times a second at most.
function horvandeBatchProgress(lines) {
  var job = horvandeBatchJob;
  var now = performance.now();
  if (now - job.told10 < 100) return;
  job.told10 = now;
  postMessage({progress: {bytes: job.at, total: job.input.size, lines: lines,
                          elapsed: now - job.start}});
}

function horvandeBatchRun(request) {
  Module['horvandeSearch'] = request.search;
  horvandeBatchJob = {
    input: request.input, at: 0, reader: new FileReaderSync(), save: request.save,
    shown: [], shownLines: 0, shownSize: 0, told: [], toldSize: 0, parts: [], written: 0,
    start: performance.now(), told10: 0
  };
  var job = horvandeBatchJob;
  var summary = horvandeWithText([request.arguments], function(list) {
    return JSON.parse(UTF8ToString(_horvande_batch_run(list)));
  });
  var decoder = new TextDecoder();
  postMessage({
    done: summary,
    shown: decoder.decode(concatenate(job.shown)),
    told: decoder.decode(concatenate(job.told)),
    result: job.save === 'blob' ? new Blob(job.parts) : null,
    bytes: job.at,
    written: job.written,
    elapsed: performance.now() - job.start
  });

  function concatenate(pieces) {
    var size = pieces.reduce(function(sum, piece) { return sum + piece.length; }, 0);
    var whole = new Uint8Array(size);
    var at = 0;
    pieces.forEach(function(piece) {
      whole.set(piece, at);
      at += piece.length;
    });
    return whole;
  }
}

if (horvandeInWorker) {
  self.onmessage = function(event) {
    horvandeWhenStarted(function() { horvandeBatchRun(event.data); });
  };
}

// ---- On the page ----

var horvandeBatch = {
  texts: null,
  file: null,      // the file chosen or dropped, or null for the text area
  worker: null,
  writable: null,  // the file being written, where the browser can write one
  result: null,    // the whole result as a Blob, once done
  summary: null,
  startedAt: 0
};

function horvandeBatchElement(id) { return document.getElementById('many-' + id); }

// A text of the part, with %s or %1$s, %2$s … replaced by `values`.
function horvandeBatchSay(key, values) {
  var next = 0;
  return horvandeBatch.texts[key].replace(/%(?:(\d)\$)?s/g, function(whole, number) {
    var value = values[number ? Number(number) - 1 : next++];
    return value === undefined ? whole : String(value);
  });
}

function horvandeBatchNumber(number) {
  return new Intl.NumberFormat(horvandeBatch.texts.lang).format(number);
}

function horvandeBatchSize(bytes) {
  var units = ['B', 'KB', 'MB', 'GB'];
  var unit = 0;
  while (bytes >= 1000 && unit < units.length - 1) {
    bytes /= 1000;
    unit++;
  }
  return new Intl.NumberFormat(horvandeBatch.texts.lang, {maximumFractionDigits: unit ? 1 : 0})
             .format(bytes) + ' ' + units[unit];
}

function horvandeBatchAnnounce(text) { horvandeBatchElement('live').textContent = text; }

// The command line's arguments for the options chosen, one a line.
function horvandeBatchArguments() {
  var form = horvandeBatchElement('options');
  var pick = form.querySelector('input[name=many-pick]:checked').value;
  var toValue = form.querySelector('input[name=many-direction]:checked').value === 'toValue';
  var list = [];
  if (toValue) list.push('--to-value');
  if (pick === 'inText') list.push('--in-text');
  if (pick === 'fields') {
    list.push('--fields=' + horvandeBatchElement('list').value.trim());
    var separator = horvandeBatchElement('separator').value;
    if (separator !== '') list.push('--delimiter=' + separator);
  }
  if (pick !== 'lines' && horvandeBatchElement('annotate').checked) list.push('--annotate');
  // Leaves picked text that has no answer as it was, and says why; for
  // whole lines of values it would empty the lines the window reads anyway.
  if (pick !== 'lines' || toValue) list.push('--strict');
  return list.join('\n');
}

function horvandeBatchInput() {
  return horvandeBatch.file || new Blob([horvandeBatchElement('input').value]);
}

function horvandeBatchBusy(busy) {
  horvandeBatchElement('convert').disabled = busy;
  horvandeBatchElement('to-file').disabled = busy;
  horvandeBatchElement('cancel').disabled = !busy;
  horvandeBatchElement('save').disabled = busy || !horvandeBatch.result;
}

// Starts a run; `save` is 'blob' (kept for Save), 'file' (written into
// horvandeBatch.writable as it comes) or 'count' (counted and dropped).
function horvandeBatchStart(save) {
  var input = horvandeBatchInput();
  if (!horvandeBatch.workerAddress) {
    horvandeBatch.workerAddress = URL.createObjectURL(
        new Blob([horvandeScriptText], {type: 'text/javascript'}));
  }
  var worker = new Worker(horvandeBatch.workerAddress);
  var writing = Promise.resolve();
  horvandeBatch.worker = worker;
  horvandeBatch.result = null;
  horvandeBatch.summary = null;
  horvandeBatch.startedAt = performance.now();
  horvandeBatchElement('summary').hidden = true;
  horvandeBatchElement('output').value = '';
  horvandeBatchElement('progress').max = Math.max(input.size, 1);
  horvandeBatchElement('progress').value = 0;
  horvandeBatchElement('rate').textContent = '';
  horvandeBatchBusy(true);
  horvandeBatchAnnounce(horvandeBatchSay('started', []));
  worker.onmessage = function(event) {
    var message = event.data;
    if (message.progress) return horvandeBatchShowProgress(message.progress);
    if (message.chunk) {
      var writable = horvandeBatch.writable;
      writing = writing.then(function() { return writable.write(message.chunk); });
      return;
    }
    if (!message.done) return;
    worker.terminate();
    horvandeBatch.worker = null;
    writing.then(function() {
      if (horvandeBatch.writable) return horvandeBatch.writable.close();
    }).then(function() {
      horvandeBatch.writable = null;
      horvandeBatchFinish(message, input.size);
    }, function() {
      horvandeBatch.writable = null;
      horvandeBatchFailed();
    });
  };
  worker.onerror = function(event) {
    event.preventDefault();
    horvandeBatchCancel(horvandeBatchSay('failed', []));
  };
  worker.postMessage({input: input, arguments: horvandeBatchArguments(), save: save,
                      search: location.search});
}

function horvandeBatchShowProgress(progress) {
  horvandeBatchElement('progress').value = progress.bytes;
  var seconds = Math.max(progress.elapsed, 1) / 1000;
  horvandeBatchElement('rate').textContent = horvandeBatchSay('read', [
    horvandeBatchSize(progress.bytes), horvandeBatchSize(progress.total),
    horvandeBatchNumber(progress.lines), horvandeBatchSize(progress.bytes / seconds)
  ]);
}

function horvandeBatchFailed() {
  horvandeBatchBusy(false);
  horvandeBatchAnnounce(horvandeBatchSay('failed', []));
}

// Stops the run at once, and the file being written with it.
function horvandeBatchCancel(announcement) {
  if (horvandeBatch.worker) horvandeBatch.worker.terminate();
  horvandeBatch.worker = null;
  if (horvandeBatch.writable) horvandeBatch.writable.abort();
  horvandeBatch.writable = null;
  horvandeBatchBusy(false);
  horvandeBatchAnnounce(announcement);
}

function horvandeBatchFinish(message, size) {
  var summary = message.done;
  horvandeBatch.summary = summary;
  horvandeBatch.result = message.result;
  horvandeBatch.written = message.written;
  horvandeBatch.elapsed = message.elapsed;
  horvandeBatchElement('progress').value = message.bytes;
  horvandeBatchShowProgress({bytes: message.bytes, total: size, lines: summary.lines,
                             elapsed: message.elapsed});
  horvandeBatchElement('output').value = message.shown;
  horvandeBatchElement('lines-read').textContent = horvandeBatchNumber(summary.lines);
  horvandeBatchElement('converted').textContent = horvandeBatchNumber(summary.converted);
  horvandeBatchElement('left').textContent = horvandeBatchNumber(summary.left);
  horvandeBatchElement('earliest').textContent = summary.earliest || '–';
  horvandeBatchElement('latest').textContent = summary.latest || '–';
  // What --strict said of the first few left, or why nothing was converted.
  var said = summary.firstLeft.length ? summary.firstLeft
                                      : message.told.split('\n').filter(Boolean).slice(0, 5);
  var list = horvandeBatchElement('messages');
  list.textContent = '';
  said.forEach(function(text) {
    var item = document.createElement('li');
    item.textContent = text;
    list.appendChild(item);
  });
  if (summary.left > summary.firstLeft.length && summary.firstLeft.length) {
    var more = document.createElement('li');
    more.textContent = horvandeBatchSay('more', [horvandeBatchNumber(summary.left - said.length)]);
    list.appendChild(more);
  }
  horvandeBatchElement('messages-part').hidden = said.length === 0;
  horvandeBatchDrawTimeline(summary);
  horvandeBatchElement('summary').hidden = false;
  horvandeBatchBusy(false);
  horvandeBatchAnnounce(horvandeBatchSay('done', [horvandeBatchNumber(summary.converted),
                                                  horvandeBatchNumber(summary.left)]));
}

// Counts per period as bars, the busiest marked; its text alternative
// (from the run) names the span and the busiest period.
function horvandeBatchDrawTimeline(summary) {
  var figure = horvandeBatchElement('timeline-part');
  var svg = horvandeBatchElement('timeline');
  var bins = summary.bins;
  svg.textContent = '';
  figure.hidden = bins.length === 0;
  if (!bins.length) return;
  var most = Math.max.apply(null, bins.map(function(bin) { return bin[1]; }));
  var width = 10, height = 60;
  svg.setAttribute('viewBox', '0 0 ' + bins.length * width + ' ' + height);
  bins.forEach(function(bin, index) {
    var bar = document.createElementNS('http://www.w3.org/2000/svg', 'rect');
    var tall = bin[1] ? Math.max(1, Math.round(bin[1] / most * height)) : 0;
    bar.setAttribute('x', index * width + 1);
    bar.setAttribute('width', width - 2);
    bar.setAttribute('y', height - tall);
    bar.setAttribute('height', tall);
    if (index === summary.busiest) bar.setAttribute('class', 'busiest');
    var title = document.createElementNS('http://www.w3.org/2000/svg', 'title');
    title.textContent = bin[0] + ': ' + horvandeBatchNumber(bin[1]);
    bar.appendChild(title);
    svg.appendChild(bar);
  });
  horvandeBatchElement('timeline-text').textContent = summary.description;
  horvandeBatchElement('first-period').textContent = bins[0][0];
  horvandeBatchElement('last-period').textContent = bins[bins.length - 1][0];
}

function horvandeBatchChoose(file) {
  horvandeBatch.file = file;
  var chosen = horvandeBatchElement('chosen');
  chosen.hidden = !file;
  if (file) {
    chosen.textContent = horvandeBatchSay('chosen', [file.name, horvandeBatchNumber(file.size)]);
  }
}

// Fields' list and separator only with fields, and the answer beside what
// was picked only where something is picked.
function horvandeBatchFollowPick() {
  var pick = horvandeBatchElement('options').querySelector('input[name=many-pick]:checked').value;
  horvandeBatchElement('list').disabled = pick !== 'fields';
  horvandeBatchElement('separator').disabled = pick !== 'fields';
  horvandeBatchElement('annotate').disabled = pick === 'lines';
}

function horvandeBatchSave() {
  if (!horvandeBatch.result) return;
  var link = document.createElement('a');
  link.href = URL.createObjectURL(horvandeBatch.result);
  link.download = 'horvande-converted.txt';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
}

// Asks for the file first, then writes the result into it as it comes.
function horvandeBatchConvertToFile() {
  window.showSaveFilePicker({suggestedName: 'horvande-converted.txt'}).then(function(handle) {
    return handle.createWritable();
  }).then(function(writable) {
    horvandeBatch.writable = writable;
    horvandeBatchStart('file');
  }, function() {});
}

function horvandeBatchSetUp() {
  var part = horvandeBatchElement('part');
  var texts = JSON.parse(UTF8ToString(_horvande_batch_texts()));
  horvandeBatch.texts = texts;
  part.lang = texts.lang;
  part.querySelectorAll('[data-text]').forEach(function(element) {
    element.textContent = texts[element.dataset.text];
  });
  var input = horvandeBatchElement('input');
  input.addEventListener('input', function() { horvandeBatchChoose(null); });
  horvandeBatchElement('file').addEventListener('change', function(event) {
    horvandeBatchChoose(event.target.files[0] || null);
  });
  part.addEventListener('dragover', function(event) {
    if (event.dataTransfer.types.indexOf('Files') >= 0) event.preventDefault();
  });
  part.addEventListener('drop', function(event) {
    var file = event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();
    horvandeBatchChoose(file);
  });
  horvandeBatchElement('options').addEventListener('change', horvandeBatchFollowPick);
  horvandeBatchElement('convert').addEventListener('click', function() {
    horvandeBatchStart('blob');
  });
  horvandeBatchElement('cancel').addEventListener('click', function() {
    horvandeBatchCancel(horvandeBatchSay('cancelled', []));
  });
  horvandeBatchElement('save').addEventListener('click', horvandeBatchSave);
  var toFile = horvandeBatchElement('to-file');
  toFile.hidden = typeof window.showSaveFilePicker !== 'function';
  toFile.addEventListener('click', horvandeBatchConvertToFile);
  horvandeBatchFollowPick();
  horvandeBatchBusy(false);
  part.hidden = false;
}

if (!horvandeInWorker) horvandeWhenStarted(horvandeBatchSetUp);
