// The many-values part's worker half: it runs horvande-convert's own code
// (Batch.cpp) on the input the page hands over a batch at a time, and hands
// back what the run writes. The page's half is BatchPage.js; the worker is
// made from the page's own script, so both halves are in both places.

var horvandeBatchJob = null;

// Whether a read can be answered now: a batch is at hand, or the input has
// ended or failed.
function horvandeBatchHasInput(job) {
  return (job.current && job.currentAt < job.current.length) || job.queue.length > 0 ||
         job.ended || job.failed;
}

// Copies at most `room` bytes of the input into the module at `into`: how
// many, 0 at the end, -1 when the page could not read it. Asks the page for
// the next batch as soon as one is taken, so that one is on its way while
// this one converts.
function horvandeBatchCopy(job, into, room) {
  if (!job.current || job.currentAt >= job.current.length) {
    if (job.queue.length === 0) return job.failed ? -1 : 0;
    job.current = new Uint8Array(job.queue.shift());
    job.currentAt = 0;
    if (job.queue.length === 0 && !job.ended && !job.asked) {
      job.asked = true;
      postMessage({more: true});
    }
  }
  var size = Math.min(room, job.current.length - job.currentAt);
  HEAPU8.set(job.current.subarray(job.currentAt, job.currentAt + size), into);
  job.currentAt += size;
  job.read += size;
  return size;
}

// Keeps what the run wrote: the first lines for the page to show, and the
// whole, handed to the page (which keeps it, or writes it into the file the
// person chose), or, for a measurement, only counted.
var horvandeShownLines = 1000;
var horvandeShownBytes = 1 << 20;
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
    return;
  }
  if (job.save !== 'count') {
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
  var size = pieces.reduce(function(sum, piece) { return sum + piece.length; }, 0);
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
  _free(job.arguments);
  _free(job.name);
  var decoder = new TextDecoder();
  postMessage({
    done: JSON.parse(summary),
    shown: decoder.decode(horvandeBatchJoin(job.shown)),
    told: decoder.decode(horvandeBatchJoin(job.told)),
    bytes: job.read,
    written: job.written,
    elapsed: performance.now() - job.start
  });
}

// `text` in the module's memory, for a call into it; _free it after.
function horvandeBatchString(text) {
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
}

// The page's messages: the job, then its input batch by batch.
function horvandeBatchHeard(message) {
  var job = horvandeBatchJob;
  if (message.start) {
    Module['horvandeSearch'] = message.start.search;
    horvandeBatchJob = job = {
      save: message.start.save, keep: message.start.keep, tooLarge: false,
      queue: [], current: null, currentAt: 0, ended: false,
      failed: false, asked: true, wake: null, read: 0, shown: [], shownLines: 0, shownSize: 0,
      told: [], toldSize: 0, written: 0, start: performance.now(), toldAt: 0, arguments: 0,
      name: 0
    };
    job.arguments = horvandeBatchString(message.start.arguments);
    job.name = horvandeBatchString(message.start.name);
    _horvande_batch_run(job.arguments, job.name);
    return;
  }
  job.asked = false;
  job.queue = job.queue.concat(message.input || []);
  job.ended = !!message.end;
  job.failed = !!message.failed;
  if (job.wake) job.wake();
}

if (horvandeInWorker) {
  self.onmessage = function(event) {
    horvandeWhenStarted(function() { horvandeBatchHeard(event.data); });
  };
}
