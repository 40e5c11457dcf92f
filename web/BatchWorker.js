// The many-values part's worker half: it runs horvande-convert's own code
// (Batch.cpp) on the input the page hands over a batch at a time, and hands
// back what the run writes. The page's half is BatchPage.js. It is a module
// of its own (horvande-worker.js), packed into the page (embed.py), so that
// the page's start compiles the window's module alone.

var horvandeBatchJob = null;

// The most of a slice copied into the module's memory at once: the run
// takes it a piece at a time, so its memory stays the same whatever the
// size of the slices.
var horvandeBatchSlice = 1 << 20;

// Lets go of `buffer`, a slice of the input the run has had, at once: moved
// to a port whose other end is closed, which drops it there and then. Left
// to the collector, slices piled up to 500 MB above the start on a 1 GB
// log in Firefox, and to 390 MB in WebKit; with ArrayBuffer.transfer(0),
// to 1.1 GB in Chromium. Dropped here, 10 to 150 MB in each.
var horvandeDrop = new MessageChannel();
horvandeDrop.port2.close();
function horvandeBatchDrop(buffer) {
  horvandeDrop.port1.postMessage(null, [buffer]);
}

// Hands `buffer`, a slice of the input, to the run, a piece at a time while
// it wants it, and lets go of it. Returns whether the run wants more.
function horvandeBatchTakeSlice(job, buffer) {
  var bytes = new Uint8Array(buffer);
  for (var at = 0; at < bytes.length && job.wants; at += horvandeBatchSlice) {
    var piece = bytes.subarray(at, Math.min(at + horvandeBatchSlice, bytes.length));
    HEAPU8.set(piece, job.buffer);
    job.read += piece.length;
    job.wants = !!_horvande_batch_feed(job.buffer, piece.length);
  }
  horvandeBatchDrop(buffer);
  return job.wants;
}

// Where a read fails before any of the input has come, the browser does not
// let a worker read it (WebKit's, on a file: page): the worker asks the page
// for it instead (`mayAskPage`), unless the page is the reader. Later, the
// run ends on it.
function horvandeBatchReadFailed(job, mayAskPage) {
  if (job.ended) return;
  if (mayAskPage) return postMessage({more: true});
  _horvande_batch_end(true);
}

// What a reader of the input sends: a {slice}, then {end}, or {failed}.
// `taken` tells the reader of each slice before it converts, so that it
// reads the next meanwhile. Returns whether the reader is done.
function horvandeBatchTakeMessage(job, message, taken, mayAskPage) {
  if (message.failed) {
    horvandeBatchReadFailed(job, mayAskPage);
    return true;
  }
  if (message.end) {
    _horvande_batch_end(false);
    return true;
  }
  taken();
  if (horvandeBatchTakeSlice(job, message.slice)) return false;
  _horvande_batch_end(false);
  return true;
}

// Reads `input`, a File or a Blob, itself, and hands each slice to the run
// in turn, then ends the run. The browser reads the slices asked for ahead
// while the run converts.
function horvandeBatchReadItself(job, input) {
  var started = false;
  var done = horvandeReadAhead(
      input,
      function(buffer) {
        if (job.ended) return false;
        started = true;
        done();  // the next read, asked for before this slice converts
        if (horvandeBatchTakeSlice(job, buffer)) return true;
        _horvande_batch_end(false);
        return false;
      },
      function() {
        if (!job.ended) _horvande_batch_end(false);
      },
      function() {
        horvandeBatchReadFailed(job, !started);
      });
}

// Takes the input from a reader of its own, a worker that the page started
// (BatchPage.js), slice by slice over `port`.
function horvandeBatchReadFrom(job, port) {
  var started = false;
  port.onmessage = function(event) {
    if (job.ended ||
        horvandeBatchTakeMessage(job, event.data, function() { port.postMessage(null); },
                                 !started)) {
      return port.close();
    }
    started = true;
  };
}

// Keeps what the run wrote: the first lines for the page to show, and the
// whole, handed to the page (which keeps it for Save, or writes it into the
// file the person chose), or, for a measurement, only counted. What the
// page shows is at most a thousand lines and 32 KiB: the browsers lay out
// the whole box again as each piece goes in, Chromium 1 MiB of it in tasks
// of 50 to 117 ms each, WebKit 100 KiB in frames of 45 to 70 ms and 64 KiB
// in frames of 26 to 50.
var horvandeShownLines = 1000;
var horvandeShownBytes = 32 << 10;
function horvandeBatchTake(bytes, told) {
  var job = horvandeBatchJob;
  // The run's messages: the page has what it shows of them as data, in the
  // summary (the first few left, the options refused, the input refused).
  if (told) return;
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
  if (job.save === 'count') return;
  // Past what the page can keep, a result bound for Save goes no further:
  // the run goes on for its summary, and the page says why Save is off.
  if (job.save === 'blob' && job.written > job.keep) {
    if (!job.tooLarge) postMessage({tooLarge: true});
    job.tooLarge = true;
    job.piece = null;
    return;
  }
  horvandeBatchGather(job, bytes);
}

// What the run writes crosses to the page in pieces of 4 MiB, each moved,
// not copied: the run writes in blocks of up to a mebibyte, and in far
// smaller ones where it writes a message (before each, what came before
// it), and a message each would cost the page a task per refused value.
// The page keeps each piece as a Blob as it comes, on its own thread, while
// the run goes on: made here, a Blob a piece took Chromium's run 40 to 50 ms
// of the benchmark's 100 MB result.
var horvandePiece = 4 << 20;
// Pieces the page is done with, handed back to be filled again: a new one
// each time cost Chromium's run more than the copy into it (about 24 ms
// against 16, over the benchmark's 100 MB result).
var horvandeSpare = [];
function horvandeBatchGather(job, bytes) {
  for (var at = 0; at < bytes.length;) {
    if (!job.piece) {
      job.piece = horvandeSpare.pop() || new Uint8Array(horvandePiece);
      job.pieceSize = 0;
    }
    var size = Math.min(bytes.length - at, job.piece.length - job.pieceSize);
    job.piece.set(bytes.subarray(at, at + size), job.pieceSize);
    job.pieceSize += size;
    at += size;
    if (job.pieceSize === job.piece.length) horvandeBatchHandPiece(job);
  }
}

// Hands the piece gathered so far to the page.
function horvandeBatchHandPiece(job) {
  if (!job.piece) return;
  var buffer = job.piece.buffer;
  postMessage({chunk: buffer, size: job.pieceSize}, [buffer]);
  job.piece = null;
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

// `pieces` of UTF-8 as text. Where they were `cut` at a limit, a character
// the cut fell inside is left out rather than shown as U+FFFD: a decoder
// told that more may follow holds it back.
function horvandeBatchText(pieces, cut) {
  return new TextDecoder().decode(horvandeBatchJoin(pieces), {stream: cut});
}

function horvandeBatchDone(summary) {
  var job = horvandeBatchJob;
  job.ended = true;
  _free(job.buffer);
  if (!job.tooLarge) horvandeBatchHandPiece(job);
  // Where the box's limit ends the shown text inside a line, the line ends
  // in "…", as a line too long for the box does.
  var shown = horvandeBatchText(job.shown, job.shownSize >= horvandeShownBytes);
  if (job.written > job.shownSize && shown !== '' && !shown.endsWith('\n')) shown += '…';
  postMessage({
    done: JSON.parse(summary),
    shown: shown,
    bytes: job.read,
    written: job.written,
    elapsed: performance.now() - job.start
  });
}

// The page's messages: the job, with its input where the worker reads it
// (or a port to the reader that does); buffers to fill again; or else the
// input, slice by slice, as its reader sends it. Moved to the worker itself
// rather than over a port of its own, as the reader worker's are, the
// slices came 10 to 15 % faster in WebKit, the one engine that needs it.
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
      written: 0,
      start: performance.now(),
      toldAt: 0,
      buffer: _malloc(horvandeBatchSlice),
      piece: null,
      pieceSize: 0
    };
    var zone = message.start.zone;
    job.wants = !!horvandeWithText([message.start.arguments, message.start.name],
                                   function(words, name) {
                                     return _horvande_batch_start(words, name, zone.offset,
                                                                  zone.daylight);
                                   });
    if (job.wants && message.start.reader) horvandeBatchReadFrom(job, message.start.reader);
    else if (job.wants && message.start.input) horvandeBatchReadItself(job, message.start.input);
    return;
  }
  if (message.spare) {
    if (horvandeSpare.length < 4) horvandeSpare.push(new Uint8Array(message.spare));
    return;
  }
  // The input from the page, where it reads it: it cannot be asked again.
  if (job && !job.ended) {
    horvandeBatchTakeMessage(job, message, function() { postMessage({more: true}); }, false);
  }
}

self.onmessage = function(event) {
  horvandeWhenStarted(function() {
    horvandeBatchHeard(event.data);
  });
};
