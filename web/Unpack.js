// What the page and the many-values part's worker share as they start: each
// is a module packed inside the page (pack.py), unpacked with the browser's
// own DecompressionStream.

// What waits for the module to be ready.
var horvandeWaiting = [];
Module['onRuntimeInitialized'] = function() {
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

// The module is inside the page (or the worker's script), gzipped, as a
// data: address. Emscripten would read it with fetch, which sends even a
// data: address through the browser's network stack. Decoded in place,
// unpacked and compiled at once (a module this small compiles in a few
// milliseconds), it is ready a moment after the script has run. A browser
// that refuses to compile on its main thread gets it compiled in the
// background instead.
Module['instantiateWasm'] = function(imports, receiveInstance) {
  var packed = horvandeFromBase64(wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1));
  horvandeUnpack(packed).then(function(bytes) {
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
  });
  return {};  // the exports follow, through receiveInstance
};
