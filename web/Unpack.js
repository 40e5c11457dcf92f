// What the page and the many-values part's worker share as they start: each
// is a module inside the page, the worker's gzipped (pack.py) and unpacked
// with the browser's own DecompressionStream.

// What waits for the module to be started: ready, and its main run where
// it has one (the page's makes the window).
var horvandeWaiting = [];
Module['postRun'] = function() {
  var waiting = horvandeWaiting;
  horvandeWaiting = null;
  waiting.forEach(function(run) { run(); });
};
function horvandeWhenStarted(run) {
  if (horvandeWaiting) horvandeWaiting.push(run); else run();
}

// The bytes of base64 `text`, with the browser's own decoder where it has
// one: a tenth of the time.
function horvandeFromBase64(text) {
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
  var bytes = atob(text);
  var decoded = new Uint8Array(bytes.length);
  for (var i = 0; i < bytes.length; i++) decoded[i] = bytes.charCodeAt(i);
  return decoded;
}

// `packed`, gzipped bytes, unpacked: a promise of an ArrayBuffer. Written
// into the stream, not read from a Blob's: WebKit's worker on a file: page
// cannot read a Blob's stream.
function horvandeUnpack(packed) {
  var unpacking = new DecompressionStream('gzip');
  var writer = unpacking.writable.getWriter();
  writer.write(packed);
  writer.close();
  return new Response(unpacking.readable).arrayBuffer();
}

// The module is inside the page, or the worker's script. Emscripten would
// read it with fetch, which sends even a data: address through the
// browser's network stack. The window's module is there as it is, and is
// compiled and started at once, while the page's script runs: the window is
// ready before the script ends, with no task to wait for. Unpacked first,
// it waited on a task or two, and the page was ready 1 to 3 ms later in
// Chromium and Firefox and 7 ms later in WebKit, for 67 KB less page;
// compiled in the background, 2 to 9 ms later. The worker's module,
// compiled only when the part first converts, comes gzipped (pack.py), and
// is unpacked first. A browser that refuses to compile on its main thread
// gets it compiled in the background.
Module['instantiateWasm'] = function(imports, receiveInstance) {
  // The window's module is in a block of data before the page's script
  // (embed.py), the worker's in its own script.
  var block = typeof document !== 'undefined' && document.querySelector('script.horvande-module');
  var text = block ? block.textContent : wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1);
  var bytes = horvandeFromBase64(text);
  function start(bytes) {
    try {
      var module = new WebAssembly.Module(bytes);
      receiveInstance(new WebAssembly.Instance(module, imports), module);
      return;
    } catch (refused) {
      if (!(refused instanceof RangeError)) throw refused;
    }
    return WebAssembly.instantiate(bytes, imports).then(function(result) {
      receiveInstance(result.instance, result.module);
    });
  }
  var isModule = bytes[0] === 0 && bytes[1] === 0x61 && bytes[2] === 0x73 && bytes[3] === 0x6d;
  if (isModule) start(bytes);
  else horvandeUnpack(bytes).then(start);
  return {};  // the exports follow, through receiveInstance
};
