// The many-values part below the window, the page's half: a text or a file
// of any size, converted in a worker (BatchWorker.js), so that the window
// stays as quick as ever. It moves the person's choices to the worker, the
// input's batches to it, and its answers to the page.

var horvandeBatch = {
  texts: null,
  file: null,           // the file chosen or dropped, or null for the text area
  run: null,            // the run under way: its workers, its result's pieces, its writing
  workerAddress: null,  // a promise of the worker's script, as the blob: address it is made from
  readerAddress: null,  // the input's reader's script, where the page starts one, likewise
  writable: null,       // the file being written, where the browser can write one
  result: null,         // the whole result as a Blob, once done
  tooLarge: false,      // the run's result was more than the page keeps
  // The most of a result the page keeps for Save. A browser keeps a Blob
  // in memory or on disk up to a limit it does not tell: a result of about
  // 1 GB was kept in Chromium as a Blob that could not be read, one of
  // 216 MB could.
  keep: 256e6,
  summary: null,        // what the last run did, once its result is shown
  showing: null,        // the result being put in its box, a piece a task
  startedAt: 0,
  took: 0
};

function horvandeBatchElement(id) {
  return document.getElementById('many-' + id);
}

// A text of the part, with %s or %1$s, %2$s … replaced by `values`.
function horvandeBatchSay(key, values) {
  var next = 0;
  return horvandeBatch.texts[key].replace(/%(?:(\d)\$)?s/g, function(whole, number) {
    var value = values[number ? Number(number) - 1 : next++];
    return value === undefined ? whole : String(value);
  });
}

// The page's number formats, made once: making one costs a fraction of a
// millisecond, and a timeline's few hundred bars each show a number.
var horvandeBatchFormats = {};
function horvandeBatchFormat(fractionDigits) {
  var key = horvandeBatch.texts.lang + ' ' + fractionDigits;
  if (!horvandeBatchFormats[key]) {
    horvandeBatchFormats[key] = new Intl.NumberFormat(
        horvandeBatch.texts.lang, {maximumFractionDigits: fractionDigits});
  }
  return horvandeBatchFormats[key];
}

function horvandeBatchNumber(number) {
  return horvandeBatchFormat(0).format(number);
}

function horvandeBatchSize(bytes) {
  var units = ['B', 'KB', 'MB', 'GB'];
  var unit = 0;
  while (bytes >= 1000 && unit < units.length - 1) {
    bytes /= 1000;
    unit++;
  }
  return horvandeBatchFormat(unit ? 1 : 0).format(bytes) + ' ' + units[unit];
}

function horvandeBatchAnnounce(text) {
  horvandeBatchElement('live').textContent = text;
}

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
  var unit = horvandeBatchElement('unit').value;
  if (unit !== 's' && (pick !== 'lines' || toValue)) list.push('--unit=' + unit);
  var iso = horvandeBatchElement('iso');
  if (!toValue && !iso.disabled && iso.checked) list.push('--iso');
  // Leaves picked text that has no answer as it was, and says why; for
  // whole lines of values it would empty the lines the window reads anyway.
  if (pick !== 'lines' || toValue) list.push('--strict');
  return list.join('\n');
}

function horvandeBatchInput() {
  return horvandeBatch.file || new Blob([horvandeBatchElement('input').value]);
}

// The buttons for a run under way or none. Focus on the button that is
// turned off goes to the one that takes its place (Cancel during the run,
// Convert after it), not to the page's top.
function horvandeBatchBusy(busy) {
  var convert = horvandeBatchElement('convert');
  var toFile = horvandeBatchElement('to-file');
  var cancel = horvandeBatchElement('cancel');
  var active = document.activeElement;
  var moving = busy ? active === convert || active === toFile : active === cancel;
  convert.disabled = busy;
  toFile.disabled = busy;
  cancel.disabled = !busy;
  horvandeBatchElement('save').disabled = busy || !horvandeBatch.result;
  if (moving) (busy ? cancel : convert).focus();
}

// The worker's script, packed into the page (embed.py) as base64 in a
// block of data after the page's own script, which the script's parser
// never reads: unpacked the first time the part converts, so that the
// page's start compiles the window's module alone.
function horvandeBatchWorkerAddress() {
  if (!horvandeBatch.workerAddress) {
    var packed = document.querySelector('script.horvande-worker').textContent;
    horvandeBatch.workerAddress = new Promise(function(unpacked) {
      unpacked(horvandeUnpack(horvandeFromBase64(packed)));
    }).then(function(script) {
      return URL.createObjectURL(new Blob([script], {type: 'text/javascript'}));
    });
  }
  return horvandeBatch.workerAddress;
}

// The input's reader, where the browser reads a file on the thread that
// asked for it: Chromium's copies each slice in on that thread, so a run
// that read its own input waited on its reads between its slices, 40 to
// 50 ms of the benchmark's 86 MB log; read in a worker of its own and moved
// to the run's, the reads go on while the run converts. Firefox reads on
// threads of its own, and there, the slices' moving from worker to worker
// cost more than it saved (80 ms on the same log). Chromium alone has
// navigator.userAgentData.
function horvandeBatchReadsOnItsThread() {
  return 'userAgentData' in navigator;
}

function horvandeBatchReaderAddress() {
  if (!horvandeBatch.readerAddress) {
    // ReadAhead.js's reading, each slice moved to the run over the port the
    // reader is handed, and another read as the run tells it of one taken.
    var script = [horvandeReadAhead, horvandeReadForRun].join('\n') +
                 '\nonmessage = function(event) {' +
                 '  var port = event.data.port;' +
                 '  port.onmessage = horvandeReadForRun(event.data.input, function(message, moved) {' +
                 '    port.postMessage(message, moved);' +
                 '  });' +
                 '};';
    horvandeBatch.readerAddress =
        URL.createObjectURL(new Blob([script], {type: 'text/javascript'}));
  }
  return horvandeBatch.readerAddress;
}

// Whether the options chosen can run: the field list and the separator as
// the command line checks them. Where one cannot, says so beside it, turns
// the focus to it and announces that nothing was converted.
function horvandeBatchOptionsHold() {
  var error = horvandeBatchElement('option-error');
  var list = horvandeBatchElement('list');
  var separator = horvandeBatchElement('separator');
  [list, separator].forEach(function(field) {
    field.removeAttribute('aria-invalid');
    field.removeAttribute('aria-describedby');
  });
  error.hidden = true;
  var pick = horvandeBatchElement('options').querySelector('input[name=many-pick]:checked').value;
  if (pick !== 'fields') return true;
  var checks = [
    [list, '--fields=' + list.value.trim()],
    [separator, '--fields=1\n--delimiter=' + separator.value]
  ];
  for (var i = 0; i < checks.length; i++) {
    if (checks[i][0] === separator && separator.value === '') break;
    var message = horvandeWithText([checks[i][1]], function(text) {
      return UTF8ToString(_horvande_batch_check(text));
    });
    if (!message) continue;
    error.textContent = message;
    error.hidden = false;
    checks[i][0].setAttribute('aria-invalid', 'true');
    checks[i][0].setAttribute('aria-describedby', 'many-option-error');
    checks[i][0].focus();
    horvandeBatchAnnounce(horvandeBatchSay('refused', [message]));
    return false;
  }
  return true;
}

// Starts a run; `save` is 'blob' (kept for Save), 'file' (written into
// horvandeBatch.writable as it comes) or 'count' (counted and dropped).
function horvandeBatchStart(save) {
  if (!horvandeBatchOptionsHold()) {
    if (horvandeBatch.writable) horvandeBatch.writable.abort();
    horvandeBatch.writable = null;
    return;
  }
  var input = horvandeBatchInput();
  var run = {worker: null, reader: null, writing: Promise.resolve(), parts: []};
  horvandeBatch.run = run;
  horvandeBatch.startedAt = performance.now();
  horvandeBatch.result = null;
  horvandeBatch.tooLarge = false;
  horvandeBatch.summary = null;
  horvandeBatch.showing = null;
  horvandeBatchElement('summary').hidden = true;
  horvandeBatchElement('too-large').hidden = true;
  horvandeBatchElement('output').value = '';
  horvandeBatchElement('progress').max = Math.max(input.size, 1);
  horvandeBatchElement('progress').value = 0;
  horvandeBatchElement('rate').textContent = '';
  horvandeBatchBusy(true);
  horvandeBatchAnnounce(horvandeBatchSay('started', []));
  horvandeBatchWorkerAddress().then(
      function(address) {
        if (horvandeBatch.run === run) horvandeBatchBegin(run, new Worker(address), input, save);
      },
      function() {
        if (horvandeBatch.run === run) horvandeBatchCancel(horvandeBatchSay('failed', []));
      });
}

// Runs `run` in `worker` on `input`, its result kept as `save` says.
function horvandeBatchBegin(run, worker, input, save) {
  run.worker = worker;
  // Where the page reads the input (ReadAhead.js), each slice is moved to
  // the worker, not copied, and read rather than streamed: WebKit keeps
  // every chunk its stream has handed out until the run ends, a gigabyte
  // for a gigabyte's file, where a slice read is let go of as soon as the
  // worker is done with it. Another is read in place of each one the run
  // has begun, once what was written so far is on the disk, for a result
  // written into a file: the run never gets further ahead of the file than
  // that.
  var doneWith = null;
  function readOn() {
    // Once a write has failed, the run is over: nothing more is read.
    if (doneWith) return run.writing.then(doneWith, function() {});
    doneWith = horvandeReadForRun(input, function(message, moved) {
      if (horvandeBatch.run !== run) return false;
      worker.postMessage(message, moved);
    });
  }
  worker.onmessage = function(event) {
    var message = event.data;
    if (horvandeBatch.run !== run) return;
    if (message.more) return readOn();
    if (message.progress) return horvandeBatchShowProgress(message.progress, input.size);
    if (message.tooLarge) {
      horvandeBatch.tooLarge = true;
      run.parts = [];
      var tooLarge = horvandeBatchElement('too-large');
      tooLarge.textContent = horvandeBatchSay('tooLarge', [horvandeBatchSize(horvandeBatch.keep)]);
      tooLarge.hidden = false;
      return horvandeBatchAnnounce(tooLarge.textContent);
    }
    if (message.chunk) {
      var piece = new Uint8Array(message.chunk, 0, message.size);
      // The piece's buffer goes back to the worker once its bytes are
      // elsewhere, to be filled again.
      var spare = function() {
        if (horvandeBatch.run === run) worker.postMessage({spare: message.chunk}, [message.chunk]);
      };
      // Kept for Save, each piece as it comes, in the browser's store.
      if (save === 'blob') {
        run.parts.push(new Blob([piece]));
        return spare();
      }
      var writable = horvandeBatch.writable;
      run.writing = run.writing.then(function() {
        return writable.write(piece).then(spare);
      });
      // The first write that fails (a full disk, a permission taken back)
      // ends the run, and says why; the writes after it are never made.
      run.writing.catch(function(error) {
        if (horvandeBatch.run === run) horvandeBatchWriteFailed(error);
      });
      return;
    }
    if (!message.done) return;
    worker.terminate();
    if (run.reader) run.reader.terminate();
    run.writing
        .then(function() {
          // A run refused whole, or whose input could not be read, leaves
          // the file the person chose as it was: a closed writable would
          // put the little written, or nothing, in its place.
          var writable = horvandeBatch.writable;
          if (!writable) return;
          return message.done.refused ? writable.abort() : writable.close();
        })
        .then(
            function() {
              horvandeBatch.writable = null;
              // A run refused whole (its input unreadable, say) converted
              // nothing: Save offers no part of it.
              var kept = save === 'blob' && !horvandeBatch.tooLarge && !message.done.refused;
              horvandeBatch.result = kept ? new Blob(run.parts) : null;
              horvandeBatch.run = null;
              horvandeBatchFinish(message, input.size);
            },
            function(error) {
              if (horvandeBatch.run === run) horvandeBatchWriteFailed(error);
            });
  };
  worker.onerror = function(event) {
    event.preventDefault();
    horvandeBatchCancel(horvandeBatchSay('failed', []));
  };
  // A result written into a file: the page reads the input. Otherwise the
  // worker reads it, or a reader of its own, and the page's main thread only
  // keeps the result's pieces, unless the browser does not let a worker read
  // the input (WebKit's, on a file: page), when the worker asks the page for
  // it.
  var pageReads = save === 'file';
  var reader = null;
  if (!pageReads && horvandeBatchReadsOnItsThread()) {
    var channel = new MessageChannel();
    reader = channel.port1;
    run.reader = new Worker(horvandeBatchReaderAddress());
    run.reader.postMessage({input: input, port: channel.port2}, [channel.port2]);
  }
  worker.postMessage({
    start: {
      arguments: horvandeBatchArguments(),
      save: save,
      name: horvandeBatch.file ? horvandeBatch.file.name : '',
      keep: horvandeBatch.keep,
      // The window's zone, as its module has it.
      zone: {offset: _horvande_page_zone_offset(), daylight: !!_horvande_page_zone_daylight()},
      input: pageReads ? null : input,
      reader: reader
    }
  }, reader ? [reader] : []);
  if (pageReads) readOn();
}

// Ends the run whose file could not be written, the file left as it was.
function horvandeBatchWriteFailed(error) {
  var why = error && error.name ? error.name : String(error);
  var text = horvandeBatchSay('writeFailed', [why]);
  horvandeBatchCancel(text);
}

function horvandeBatchShowProgress(progress, total) {
  horvandeBatchElement('progress').value = progress.bytes;
  var seconds = Math.max(progress.elapsed, 1) / 1000;
  horvandeBatchElement('rate').textContent = horvandeBatchSay('read', [
    horvandeBatchSize(progress.bytes), horvandeBatchSize(total),
    horvandeBatchNumber(progress.lines), horvandeBatchSize(progress.bytes / seconds)
  ]);
}

// Stops the run at once, and the file being written with it.
function horvandeBatchCancel(announcement) {
  var run = horvandeBatch.run;
  horvandeBatch.run = null;
  if (run && run.worker) run.worker.terminate();
  if (run && run.reader) run.reader.terminate();
  if (horvandeBatch.writable) horvandeBatch.writable.abort();
  horvandeBatch.writable = null;
  horvandeBatchBusy(false);
  horvandeBatchAnnounce(announcement);
}

function horvandeBatchFinish(message, size) {
  var summary = message.done;
  // From Convert to the result whole, for whoever measures the part.
  horvandeBatch.took = performance.now() - horvandeBatch.startedAt;
  // The buttons first: moving the focus lays the page out at once, which
  // costs little before the result's thousand lines are in it.
  horvandeBatchBusy(false);
  horvandeBatchElement('progress').value = message.bytes;
  horvandeBatchShowProgress(
      {bytes: message.bytes, lines: summary.lines, elapsed: message.elapsed}, size);
  horvandeBatchElement('lines-read').textContent = horvandeBatchNumber(summary.lines);
  horvandeBatchElement('converted').textContent = horvandeBatchNumber(summary.converted);
  horvandeBatchElement('left').textContent = horvandeBatchNumber(summary.left);
  horvandeBatchElement('earliest').textContent = summary.earliest || '–';
  horvandeBatchElement('latest').textContent = summary.latest || '–';
  // What --strict said of the first few left, or why nothing was converted.
  var said = summary.firstLeft.length ? summary.firstLeft :
                                        message.told.split('\n')
                                            .filter(Boolean)
                                            .slice(0, 5)
                                            .map(function(line) {
                                              return line.replace(/^horvande-convert: /, '');
                                            })
                                            .filter(function(line) {
                                              return !/--help/.test(line);
                                            });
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
  // A run refused whole converted nothing: it is not done, and says why.
  var refused = summary.refused || (summary.status === 2 && said.length ? said[0] : null);
  var done = refused ? horvandeBatchSay('refused', [refused]) :
                       horvandeBatchSay('done', [
                         horvandeBatchNumber(summary.converted), horvandeBatchNumber(summary.left)
                       ]);
  // Kept on screen too: Save is off for it.
  if (!refused && horvandeBatch.tooLarge) {
    done += ' ' + horvandeBatchElement('too-large').textContent;
  }
  horvandeBatchShow(message.shown, function() {
    horvandeBatch.summary = summary;
    horvandeBatchAnnounce(done);
  });
}

// Puts the result's first lines in its box a piece a frame, then calls
// `then`. Laid out at once, a thousand lines held the page's main thread for
// 70 ms and more after the summary was drawn. A piece is at most a hundred
// lines or 16 Ki characters, and a longer line shows only its start, then
// "…": Chromium lays out one long line at about half a millisecond a
// kilobyte, and a 1 MiB line held the page for 400 ms. Save has it whole.
// One piece a frame, not a task: WebKit lays out the whole box again for
// each piece, 4 to 5 ms a hundred lines in it, and pieces a task apart went
// in several before one frame, which then took 60 ms.
var horvandeBatchLinesAtOnce = 100;
// Calls `run` before the next frame, or, where there are no frames (a page
// in the background), a moment later.
function horvandeBatchNextFrame(run) {
  var ran = false;
  function once() {
    if (ran) return;
    ran = true;
    run();
  }
  requestAnimationFrame(once);
  setTimeout(once, 100);
}
var horvandeBatchCharactersAtOnce = 16384;
function horvandeBatchShow(text, then) {
  var output = horvandeBatchElement('output');
  var showing = {};
  horvandeBatch.showing = showing;
  var at = 0;
  function next() {
    if (horvandeBatch.showing !== showing) return;  // a new run has begun
    var piece = '';
    for (var line = 0; line < horvandeBatchLinesAtOnce && at < text.length; line++) {
      var lineFeed = text.indexOf('\n', at);
      var end = lineFeed < 0 ? text.length : lineFeed + 1;
      if (end - at > horvandeBatchCharactersAtOnce) {
        if (piece) break;  // the long line starts the next piece
        var cut = at + horvandeBatchCharactersAtOnce;
        if (/[\uD800-\uDBFF]/.test(text[cut - 1])) cut--;  // not between a pair's halves
        piece = text.slice(at, cut) + '…' + (lineFeed < 0 ? '' : '\n');
      } else if (piece.length + end - at > horvandeBatchCharactersAtOnce) {
        break;
      } else {
        piece += text.slice(at, end);
      }
      at = end;
    }
    // At the box's end: the box keeps a CR LF as one line feed.
    output.setRangeText(piece, output.textLength, output.textLength);
    if (at < text.length) return horvandeBatchNextFrame(next);
    horvandeBatch.showing = null;
    then();
  }
  next();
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
  var most = Math.max.apply(null, bins.map(function(bin) {
    return bin[1];
  }));
  var width = 10, height = 60;
  svg.setAttribute('viewBox', '0 0 ' + bins.length * width + ' ' + height);
  // The bars go in together: one change to the page, not hundreds.
  var bars = document.createDocumentFragment();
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
    bars.appendChild(bar);
  });
  svg.appendChild(bars);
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
// was picked only where something is picked. A whole line of values is
// read as the window reads it, in seconds; dates are written, ISO's form
// among them, only on the way to dates.
function horvandeBatchFollowPick() {
  var form = horvandeBatchElement('options');
  var pick = form.querySelector('input[name=many-pick]:checked').value;
  var toValue = form.querySelector('input[name=many-direction]:checked').value === 'toValue';
  horvandeBatchElement('list').disabled = pick !== 'fields';
  horvandeBatchElement('separator').disabled = pick !== 'fields';
  horvandeBatchElement('annotate').disabled = pick === 'lines';
  horvandeBatchElement('unit').disabled = pick === 'lines' && !toValue;
  // ISO's form holds no zone a day or more from UTC: the note beside the
  // option says so, and the option stays off.
  horvandeBatchElement('iso').disabled = toValue || !horvandeBatchElement('iso-note').hidden;
}

function horvandeBatchSave() {
  if (!horvandeBatch.result) return;
  var link = document.createElement('a');
  link.href = URL.createObjectURL(horvandeBatch.result);
  link.download = 'horvande-converted.txt';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() {
    URL.revokeObjectURL(link.href);
  }, 60000);
}

// Asks for the file first, then writes the result into it as it comes.
function horvandeBatchConvertToFile() {
  window.showSaveFilePicker({suggestedName: 'horvande-converted.txt'})
      .then(function(handle) {
        return handle.createWritable();
      })
      .then(
          function(writable) {
            horvandeBatch.writable = writable;
            horvandeBatchStart('file');
          },
          function() {});
}

function horvandeBatchSetUp() {
  var part = horvandeBatchElement('part');
  var texts = JSON.parse(UTF8ToString(_horvande_batch_texts()));
  horvandeBatch.texts = texts;
  part.lang = texts.lang;
  part.querySelectorAll('[data-text]').forEach(function(element) {
    element.textContent = texts[element.dataset.text];
  });
  // What is shown is what is converted: typing takes the text instead of
  // the file chosen, and clears the file input, so that choosing the same
  // file again takes it again; a dropped file clears it too.
  var input = horvandeBatchElement('input');
  var fileInput = horvandeBatchElement('file');
  input.addEventListener('input', function() {
    horvandeBatchChoose(null);
    fileInput.value = '';
  });
  // Once taken, the file input is emptied: Chromium and WebKit fire no
  // change for the same path chosen again, and the page would keep the
  // file as it was when first chosen. The part names the file it holds.
  fileInput.addEventListener('change', function(event) {
    var file = event.target.files[0];
    if (!file) return;
    horvandeBatchChoose(file);
    fileInput.value = '';
  });
  part.addEventListener('dragover', function(event) {
    if (event.dataTransfer.types.indexOf('Files') >= 0) event.preventDefault();
  });
  part.addEventListener('drop', function(event) {
    var file = event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();
    fileInput.value = '';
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
  var isoNote = horvandeBatchElement('iso-note');
  isoNote.textContent = UTF8ToString(_horvande_batch_iso_note());
  isoNote.hidden = isoNote.textContent === '';
  var toFile = horvandeBatchElement('to-file');
  toFile.hidden = typeof window.showSaveFilePicker !== 'function';
  toFile.addEventListener('click', horvandeBatchConvertToFile);
  horvandeBatchFollowPick();
  horvandeBatchBusy(false);
  part.hidden = false;
  if (typeof performance !== 'undefined' && performance.mark) performance.mark('horvande-part-ready');
}

// The part is set up in a task of its own, once the window is ready: its
// texts come from the module, which an engine may still be interpreting as
// the page starts (WebKit took 3 to 5 ms over them, more than the window's
// whole making). Until then it stays hidden.
horvandeWhenStarted(function() { setTimeout(horvandeBatchSetUp, 0); });
