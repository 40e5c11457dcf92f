// The module is inside the page, as a data: address. Emscripten would read
// it with fetch, which sends even a data: address through the browser's
// network stack and made the page's start twice as slow as a bare page's;
// decoded in place and instantiated at once, it is not. (No fetch also lets
// the page's policy refuse every connection.)
Module['instantiateWasm'] = function(imports, receiveInstance) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(function(result) {
    receiveInstance(result.instance, result.module);
  });
  return {};  // the exports follow, through receiveInstance
};
