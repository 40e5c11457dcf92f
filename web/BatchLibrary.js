// What the many-values part's C++ (Batch.cpp) asks of its worker: the
// input a slice at a time, and somewhere to put what it writes. The job is
// PageBatch.js's horvandeBatchJob.
mergeInto(LibraryManager.library, {
  horvande_batch_read: function(into, room) {
    var job = horvandeBatchJob;
    if (job.at >= job.input.size) return 0;
    var bytes;
    try {
      // A worker may read a file in place: the run pulls its input as the
      // command line reads a file, one slice in memory at a time.
      bytes = new Uint8Array(job.reader.readAsArrayBuffer(
          job.input.slice(job.at, Math.min(job.input.size, job.at + room))));
    } catch (error) {
      return -1;
    }
    HEAPU8.set(bytes, into);
    job.at += bytes.length;
    return bytes.length;
  },

  horvande_batch_write: function(bytes, size, told) {
    horvandeBatchTake(HEAPU8.subarray(bytes, bytes + size), told);
  },

  horvande_batch_progress: function(lines) {
    horvandeBatchProgress(lines);
  }
});
