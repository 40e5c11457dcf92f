// What the many-values part's C++ (Batch.cpp) asks of its worker: somewhere
// to put what the run writes, and how far it has come. The input goes the
// other way: the worker reads the file in slices, or, where it cannot
// (WebKit's, on a file: page), the page reads it for it a batch at a time,
// and the worker hands each to the run (BatchWorker.js).
mergeInto(LibraryManager.library, {
  horvande_batch_write: function(bytes, size, told) {
    horvandeBatchTake(HEAPU8.subarray(bytes, bytes + size), told);
  },

  horvande_batch_progress: function(lines) {
    horvandeBatchProgress(lines);
  },

  horvande_batch_done: function(summary) {
    horvandeBatchDone(UTF8ToString(summary));
  }
});
