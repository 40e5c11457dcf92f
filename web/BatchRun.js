// A run of the many-values part: started in the worker (BatchWorker.js),
// fed the input, its progress shown, cancelled or finished, and what it
// wrote kept, written into a file, or counted.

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
  horvandeBatchElement('copied').hidden = true;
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
  // What --strict said of the first few left, or why nothing was converted:
  // options the run refused, or an input refused whole.
  var refused = summary.usage ? summary.usage.message : summary.refused || null;
  var said = summary.firstLeft.length ? summary.firstLeft : refused ? [refused] : [];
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
    horvandeBatchElement('copy').disabled = false;
    horvandeBatchAnnounce(done);
  });
}
