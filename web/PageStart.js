// The module is inside the page, as a data: address. Emscripten would read
// it with fetch, which sends even a data: address through the browser's
// network stack, and then compile it in the background: the page's start
// took twice as long as a bare page's. Decoded in place and compiled at
// once (a module this small compiles in a few milliseconds), the window is
// ready when the page's script has run. A browser that refuses to compile
// on its main thread gets it in the background instead.
Module['instantiateWasm'] = function(imports, receiveInstance) {
  // The browser's own base64 decoder where it has one: a tenth of the time.
  var bytes = typeof Uint8Array.fromBase64 === 'function'
                  ? Uint8Array.fromBase64(wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1))
                  : tryParseAsDataURI(wasmBinaryFile);
  try {
    var module = new WebAssembly.Module(bytes);
    var instance = new WebAssembly.Instance(module, imports);
    receiveInstance(instance, module);
    return instance.exports;
  } catch (refused) {
    if (!(refused instanceof RangeError)) throw refused;
  }
  WebAssembly.instantiate(bytes, imports).then(function(result) {
    receiveInstance(result.instance, result.module);
  });
  return {};  // the exports follow, through receiveInstance
};

// When the window is there to type into, for whoever measures the page's
// start (bench/web.sh): a mark on the page's own timeline.
Module['postRun'] = function() {
  if (typeof performance !== 'undefined' && performance.mark) performance.mark('horvande-ready');
};

// When the window is there to type into, for whoever measures the page's
// start (bench/web.sh): a mark on the page's own timeline.
Module['postRun'] = function() {
  if (typeof performance !== 'undefined' && performance.mark) performance.mark('horvande-ready');
};
