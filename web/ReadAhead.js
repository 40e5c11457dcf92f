// Reads a File or a Blob in slices, a few asked for ahead, for the
// many-values part: in its worker, or for it, in a reader worker of its own
// or on the page (BatchPage.js makes the reader's script from these
// functions' text, so they use nothing from outside this file).
//
// Slices of 4 MiB, four ahead: on the benchmark's 86 MB log, the file's
// stream (a read asked for at a time, 64 KiB each in Chromium) left the run
// waiting about 100 ms on reads, and a read ahead on it saved only 7 %;
// slices leave 40 to 60 ms, and the 16 MiB on the way stay the same
// whatever the file's size.
//
// Hands each slice, an ArrayBuffer, to `take` in order, then calls `end`;
// or calls `failed` where a read fails. `take` returns false to stop. A
// read is asked for in place of each slice once the caller says it is done
// with one: returns the function to say so with.
function horvandeReadAhead(input, take, end, failed) {
  var slice = 4 << 20;
  var ahead = 4;
  var asked = 0;
  var away = 0;  // slices asked for and not yet done with
  var pending = [];
  var stopped = false;
  var waiting = false;
  function askAhead() {
    while (away < ahead && asked < input.size) {
      var stop = Math.min(asked + slice, input.size);
      var read = input.slice(asked, stop).arrayBuffer();
      read.catch(function() {});  // told when its turn comes
      pending.push(read);
      away++;
      asked = stop;
    }
  }
  function next() {
    if (stopped) return;
    if (pending.length === 0) {
      if (asked < input.size) {
        waiting = true;  // until a slice is done with
        return;
      }
      stopped = true;
      return end();
    }
    pending.shift().then(
        function(buffer) {
          if (stopped) return;
          if (take(buffer) === false) {
            stopped = true;
            return;
          }
          next();
        },
        function() {
          if (stopped) return;
          stopped = true;
          failed();
        });
  }
  askAhead();
  next();
  return function done() {
    away--;
    if (stopped) return;
    askAhead();
    if (waiting) {
      waiting = false;
      next();
    }
  };
}

// Reads `input` as above for a run elsewhere, sending it each slice with
// `send(message, transfer)`: {slice}, moved, then {end}, or {failed}. A
// `send` that returns false stops the reading. Returns the function to
// call as the run takes each slice.
function horvandeReadForRun(input, send) {
  return horvandeReadAhead(
      input,
      function(buffer) {
        return send({slice: buffer}, [buffer]);
      },
      function() {
        send({end: true}, []);
      },
      function() {
        send({failed: true}, []);
      });
}
