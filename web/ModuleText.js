// Text handed to a module's C++, on the page and in the many-values part's
// worker alike.

// Calls `run` with `texts` as UTF-8 in the module's memory.
function horvandeWithText(texts, run) {
  var pointers = texts.map(function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  });
  try {
    return run.apply(null, pointers);
  } finally {
    pointers.forEach(function(pointer) { _free(pointer); });
  }
}
