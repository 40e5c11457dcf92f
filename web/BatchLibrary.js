// What the many-values part's C++ (Batch.cpp) asks of its worker: the
// input, and somewhere to put what it writes. The input comes from the
// page a batch at a time (BatchWorker.js), read there from the file's stream:
// a worker cannot always read a file itself (WebKit's cannot, on a file:
// page), and the run is never more than a batch or two ahead of the disk.
// A read that finds no batch waiting suspends the run (Asyncify) until the
// next one arrives; the rest of the run is plain C++.
mergeInto(LibraryManager.library, {
  horvande_batch_read__deps: ['$Asyncify'],
  horvande_batch_read: function(into, room) {
    var job = horvandeBatchJob;
    if (Asyncify.state === Asyncify.State.Normal && horvandeBatchHasInput(job)) {
      return horvandeBatchCopy(job, into, room);
    }
    return Asyncify.handleSleep(function(wakeUp) {
      job.wake = function() {
        job.wake = null;
        wakeUp(horvandeBatchCopy(job, into, room));
      };
    });
  },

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
