// What the many-values part converts, and who reads it: the text area or
// the file chosen or dropped, and, where the browser reads a file on the
// thread that asked, a reader worker of its own. The worker's own script
// comes from the page too.

function horvandeBatchInput() {
  return horvandeBatch.file || new Blob([horvandeBatchElement('input').value]);
}

function horvandeBatchChoose(file) {
  horvandeBatch.file = file;
  var chosen = horvandeBatchElement('chosen');
  chosen.hidden = !file;
  if (file) {
    chosen.textContent = horvandeBatchSay('chosen', [file.name, horvandeBatchNumber(file.size)]);
  }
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
