// The same script runs twice: on the page, where it makes the window, and
// as the many-values part's worker, made from this script's own text (a
// blob: address, the one source the page's policy lets a worker come
// from), where it waits to be handed a file.
var horvandeInWorker = typeof document === 'undefined';
var horvandeScriptText = horvandeInWorker ? null : document.currentScript.text;
if (horvandeInWorker) Module['noInitialRun'] = true;

// What waits for the module to be ready, on the page or in the worker.
var horvandeWaiting = [];
Module['onRuntimeInitialized'] = function() {
  var waiting = horvandeWaiting;
  horvandeWaiting = null;
  waiting.forEach(function(run) { run(); });
};
function horvandeWhenStarted(run) {
  if (horvandeWaiting) horvandeWaiting.push(run); else run();
}

// The module is inside the page, gzipped (pack.py), as a data: address.
// Emscripten would read it with fetch, which sends even a data: address
// through the browser's network stack. Decoded in place, unpacked by the
// browser's own DecompressionStream and compiled at once (a module this
// small compiles in a few milliseconds), the window is ready a moment after
// the page's script has run. A browser that refuses to compile on its main
// thread gets it compiled in the background instead.
Module['instantiateWasm'] = function(imports, receiveInstance) {
  // The browser's own base64 decoder where it has one: a tenth of the time.
  var packed = typeof Uint8Array.fromBase64 === 'function'
                   ? Uint8Array.fromBase64(wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1))
                   : tryParseAsDataURI(wasmBinaryFile);
  // Written into the stream, not read from a Blob's: WebKit's worker on a
  // file: page cannot read a Blob's stream.
  var unpacking = new DecompressionStream('gzip');
  var writer = unpacking.writable.getWriter();
  writer.write(packed);
  writer.close();
  new Response(unpacking.readable).arrayBuffer().then(function(bytes) {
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

// When the window is there to type into, for whoever measures the page's
// start (bench/web.sh): a mark on the page's own timeline.
Module['postRun'] = function() {
  if (typeof performance !== 'undefined' && performance.mark) performance.mark('horvande-ready');
};
