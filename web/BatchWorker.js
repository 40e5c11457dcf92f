// The many-values part's worker half: it runs horvande-convert's own code
// (Batch.cpp) on the input the page hands over a batch at a time, and hands
// back what the run writes. The page's half is BatchPage.js. It is a module
// of its own (horvande-worker.js), packed into the page (embed.py), so that
// the page's start unpacks and compiles the window's module alone.

var horvandeBatchJob = null;

// The most of a batch copied into the module's memory at once: the run
// takes it a piece at a time, so its memory stays the same whatever the
// browser's stream hands over.
var horvandeBatchSlice = 1 << 20;

// Hands `chunk`, an ArrayBuffer or a Uint8Array of the input, to the run, a
// slice at a time, while it wants it.
function horvandeBatchFeed(job, chunk) {
  var bytes = chunk instanceof Uint8Array ? chunk : new Uint8Array(chunk);
  for (var at = 0; at < bytes.length && job.wants; at += horvandeBatchSlice) {
    var slice = bytes.subarray(at, Math.min(at + horvandeBatchSlice, bytes.length));
    HEAPU8.set(slice, job.buffer);
    job.read += slice.length;
    job.wants = !!_horvande_batch_feed(job.buffer, slice.length);
  }
}

// Reads `input`, a File or a Blob, itself, in slices, and hands each to the
// run in turn, then ends the run. A few slices are asked for ahead, so that
// the browser reads them while the run converts: on the benchmark's 86 MB
// log, the file's stream (a read asked for at a time, 64 KiB each in
// Chromium) left the run waiting about 100 ms on reads, and a read ahead
// on it saved only 7 %; slices of 4 MiB, four ahead, leave 40 to 60 ms,
// and the 16 MiB on the way stay the same whatever the file's size. Where
// the browser does not let a worker read the input (WebKit's, on a file:
// page), nothing has been read: the worker asks the page for it instead.
var horvandeReadSlice = 4 << 20;
var horvandeReadsAhead = 4;
// Lets go of `buffer`, a slice of the input the run has had, at once: moved
// to a port whose other end is closed, which drops it there and then. Left
// to the collector, slices piled up to 500 MB above the start on a 1 GB
// log in Firefox, and to 390 MB in WebKit; with ArrayBuffer.transfer(0),
// to 1.1 GB in Chromium. Dropped here, 10 to 150 MB in each.
var horvandeDrop = new MessageChannel();
horvandeDrop.port2.close();
function horvandeBatchDrop(buffer) {
  if (buffer instanceof ArrayBuffer) horvandeDrop.port1.postMessage(null, [buffer]);
}
function horvandeBatchReadItself(job, input) {
  var pending = [];
  var asked = 0;
  function askAhead() {
    while (pending.length < horvandeReadsAhead && asked < input.size) {
      var end = Math.min(asked + horvandeReadSlice, input.size);
      var read = input.slice(asked, end).arrayBuffer();
      read.catch(function() {});  // told when its turn comes
      pending.push(read);
      asked = end;
    }
  }
  var started = false;
  function failed() {
    if (job.ended) return;
    if (!started) return postMessage({more: true});
    _horvande_batch_end(true);
  }
  function take(buffer) {
    if (job.ended) return;
    started = true;
    askAhead();
    horvandeBatchFeed(job, buffer);
    horvandeBatchDrop(buffer);
    if (!job.wants || pending.length === 0) return _horvande_batch_end(false);
    pending.shift().then(take, failed);
  }
  askAhead();
  if (pending.length === 0) return _horvande_batch_end(false);
  pending.shift().then(take, failed);
}

// Keeps what the run wrote: the first lines for the page to show, and the
// whole, handed to the page (which keeps it, or writes it into the file the
// person chose), or, for a measurement, only counted. What the page shows
// is at most 100 KiB, a thousand lines of a usual log: Chromium lays out
// the whole box again as each piece goes in, and 1 MiB of it cost the page
// tasks of 50 to 117 ms each.
var horvandeShownLines = 1000;
var horvandeShownBytes = 100 << 10;
function horvandeBatchTake(bytes, told) {
  var job = horvandeBatchJob;
  if (told) {
    // The first few messages are all the page shows of them.
    var room = 65536 - job.toldSize;
    if (room > 0) job.told.push(bytes.slice(0, room));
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
  // Past what the page can keep, a result bound for Save goes no further:
  // the run goes on for its summary, and the page says why Save is off.
  if (job.save === 'blob' && job.written > job.keep) {
    if (!job.tooLarge) postMessage({tooLarge: true});
    job.tooLarge = true;
    job.parts = [];
    return;
  }
  // A result for Save stays here, in the browser's store, and crosses to
  // the page once, whole: a hand-over a mebibyte would cost the page's main
  // thread a task each, at the rate the run writes. One written into a file
  // goes to the page, whose file it is, as it comes.
  if (job.save === 'blob') {
    job.parts.push(new Blob([bytes]));
  } else if (job.save !== 'count') {
    var copy = bytes.slice();
    postMessage({chunk: copy.buffer}, [copy.buffer]);
  }
}

// Tells the page how far the run has got, ten times a second at most.
function horvandeBatchProgress(lines) {
  var job = horvandeBatchJob;
  var now = performance.now();
  if (now - job.toldAt < 100) return;
  job.toldAt = now;
  postMessage({progress: {bytes: job.read, lines: lines, elapsed: now - job.start}});
}

function horvandeBatchJoin(pieces) {
  var size = pieces.reduce(function(sum, piece) {
    return sum + piece.length;
  }, 0);
  var whole = new Uint8Array(size);
  var at = 0;
  pieces.forEach(function(piece) {
    whole.set(piece, at);
    at += piece.length;
  });
  return whole;
}

function horvandeBatchDone(summary) {
  var job = horvandeBatchJob;
  job.ended = true;
  _free(job.buffer);
  var decoder = new TextDecoder();
  postMessage({
    done: JSON.parse(summary),
    shown: decoder.decode(horvandeBatchJoin(job.shown)),
    told: decoder.decode(horvandeBatchJoin(job.told)),
    result: job.save === 'blob' && !job.tooLarge ? new Blob(job.parts) : null,
    bytes: job.read,
    written: job.written,
    elapsed: performance.now() - job.start
  });
}

// The page's messages: the job, with its input where the worker reads it,
// or else the input batch by batch. The next
// batch is asked for as this one's last piece goes to the run: asked for
// sooner, the page's reading of it competes with the run for the cores, and
// on two cores the page's own tasks took 50 to 160 ms; asked for later, the
// run waits on the disk.
function horvandeBatchHeard(message) {
  var job = horvandeBatchJob;
  if (message.start) {
    horvandeBatchJob = job = {
      save: message.start.save,
      keep: message.start.keep,
      tooLarge: false,
      wants: true,
      ended: false,
      read: 0,
      shown: [],
      shownLines: 0,
      shownSize: 0,
      told: [],
      toldSize: 0,
      written: 0,
      start: performance.now(),
      toldAt: 0,
      buffer: _malloc(horvandeBatchSlice),
      parts: []
    };
    var zone = message.start.zone;
    job.wants = !!horvandeWithText([message.start.arguments, message.start.name],
                                   function(words, name) {
                                     return _horvande_batch_start(words, name, zone.offset,
                                                                  zone.daylight);
                                   });
    if (job.wants && message.start.input) horvandeBatchReadItself(job, message.start.input);
    return;
  }
  if (!job || job.ended) return;
  if (message.failed) return _horvande_batch_end(true);
  var input = message.input || [];
  input.forEach(function(chunk, i) {
    if (i === input.length - 1 && !message.end && job.wants) postMessage({more: true});
    horvandeBatchFeed(job, chunk);
    horvandeBatchDrop(chunk);
  });
  if (input.length === 0 && !message.end && job.wants) postMessage({more: true});
  if (message.end || !job.wants) _horvande_batch_end(false);
}

self.onmessage = function(event) {
  horvandeWhenStarted(function() {
    horvandeBatchHeard(event.data);
  });
};
