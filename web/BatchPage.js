// The many-values part below the window, the page's half: a text or a file
// of any size, converted in a worker (BatchWorker.js), so that the window
// stays as quick as ever. This file holds the part's state, its texts and
// its set-up; the rest is one concern a file:
//   BatchOptions.js   the person's choices, as the command line's options
//   BatchReader.js    what is read, and which thread reads a file
//   BatchRun.js       a run in the worker: its protocol, progress and end
//   BatchResult.js    the result's box, Save, Copy and Convert into a file
//   BatchTimeline.js  the summary's timeline

var horvandeBatch = {
  texts: null,
  file: null,           // the file chosen or dropped, or null for the text area
  run: null,            // the run under way: its workers, its result's pieces, its writing
  workerAddress: null,  // a promise of the worker's script, as the blob: address it is made from
  readerAddress: null,  // the input's reader's script, where the page starts one, likewise
  writable: null,       // the file being written, where the browser can write one
  result: null,         // the whole result as a Blob, once done
  tooLarge: false,      // the run's result was more than the page keeps
  // The most of a result the page keeps for Save. A browser keeps a Blob
  // in memory or on disk up to a limit it does not tell: a result of about
  // 1 GB was kept in Chromium as a Blob that could not be read, one of
  // 216 MB could.
  keep: 256e6,
  // The most of a result Copy puts on the clipboard whole; past it, what
  // the box shows. A copy of 59 MB was said done after 0.4 s in Chromium
  // and 1.3 s in Firefox.
  copyMost: 64e6,
  summary: null,        // what the last run did, once its result is shown
  showing: null,        // the result being put in its box, a piece a task
  startedAt: 0,
  took: 0
};

function horvandeBatchElement(id) {
  return document.getElementById('many-' + id);
}

// A text of the part, with %s or %1$s, %2$s … replaced by `values`.
function horvandeBatchSay(key, values) {
  var next = 0;
  return horvandeBatch.texts[key].replace(/%(?:(\d)\$)?s/g, function(whole, number) {
    var value = values[number ? Number(number) - 1 : next++];
    return value === undefined ? whole : String(value);
  });
}

// The page's number formats, made once: making one costs a fraction of a
// millisecond, and a timeline's few hundred bars each show a number.
var horvandeBatchFormats = {};

function horvandeBatchFormat(fractionDigits) {
  var key = horvandeBatch.texts.lang + ' ' + fractionDigits;
  if (!horvandeBatchFormats[key]) {
    horvandeBatchFormats[key] = new Intl.NumberFormat(
        horvandeBatch.texts.lang, {maximumFractionDigits: fractionDigits});
  }
  return horvandeBatchFormats[key];
}

function horvandeBatchNumber(number) {
  return horvandeBatchFormat(0).format(number);
}

function horvandeBatchSize(bytes) {
  var units = ['B', 'KB', 'MB', 'GB'];
  var unit = 0;
  while (bytes >= 1000 && unit < units.length - 1) {
    bytes /= 1000;
    unit++;
  }
  return horvandeBatchFormat(unit ? 1 : 0).format(bytes) + ' ' + units[unit];
}

function horvandeBatchAnnounce(text) {
  horvandeBatchElement('live').textContent = text;
}

// The buttons for a run under way or none. Focus on the button that is
// turned off goes to the one that takes its place (Cancel during the run,
// Convert after it), not to the page's top.
function horvandeBatchBusy(busy) {
  var convert = horvandeBatchElement('convert');
  var toFile = horvandeBatchElement('to-file');
  var cancel = horvandeBatchElement('cancel');
  var active = document.activeElement;
  var moving = busy ? active === convert || active === toFile : active === cancel;
  convert.disabled = busy;
  toFile.disabled = busy;
  cancel.disabled = !busy;
  horvandeBatchElement('save').disabled = busy || !horvandeBatch.result;
  horvandeBatchElement('copy').disabled = busy || !horvandeBatch.summary;
  if (moving) (busy ? cancel : convert).focus();
}

function horvandeBatchSetUp() {
  var part = horvandeBatchElement('part');
  var texts = JSON.parse(UTF8ToString(_horvande_batch_texts()));
  horvandeBatch.texts = texts;
  part.lang = texts.lang;
  part.querySelectorAll('[data-text]').forEach(function(element) {
    element.textContent = texts[element.dataset.text];
  });
  // What is shown is what is converted: typing takes the text instead of
  // the file chosen, and clears the file input, so that choosing the same
  // file again takes it again; a dropped file clears it too.
  var input = horvandeBatchElement('input');
  var fileInput = horvandeBatchElement('file');
  input.addEventListener('input', function() {
    horvandeBatchChoose(null);
    fileInput.value = '';
  });
  // Once taken, the file input is emptied: Chromium and WebKit fire no
  // change for the same path chosen again, and the page would keep the
  // file as it was when first chosen. The part names the file it holds.
  fileInput.addEventListener('change', function(event) {
    var file = event.target.files[0];
    if (!file) return;
    horvandeBatchChoose(file);
    fileInput.value = '';
  });
  part.addEventListener('dragover', function(event) {
    if (event.dataTransfer.types.indexOf('Files') >= 0) event.preventDefault();
  });
  part.addEventListener('drop', function(event) {
    var file = event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();
    fileInput.value = '';
    horvandeBatchChoose(file);
  });
  horvandeBatchElement('options').addEventListener('change', horvandeBatchFollowPick);
  horvandeBatchElement('convert').addEventListener('click', function() {
    horvandeBatchStart('blob');
  });
  horvandeBatchElement('cancel').addEventListener('click', function() {
    horvandeBatchCancel(horvandeBatchSay('cancelled', []));
  });
  horvandeBatchElement('save').addEventListener('click', horvandeBatchSave);
  horvandeBatchElement('copy').addEventListener('click', horvandeBatchCopy);
  // The preview follows the form as it is typed, and the window's value,
  // typed or set by its buttons.
  horvandeBatchElement('format').addEventListener('input', horvandeBatchPreview);
  document.getElementById('Edit1').addEventListener('input', horvandeBatchPreview);
  document.addEventListener('horvande-window-text', horvandeBatchPreview);
  var isoNote = horvandeBatchElement('iso-note');
  isoNote.textContent = UTF8ToString(_horvande_batch_iso_note());
  isoNote.hidden = isoNote.textContent === '';
  var toFile = horvandeBatchElement('to-file');
  toFile.hidden = typeof window.showSaveFilePicker !== 'function';
  toFile.addEventListener('click', horvandeBatchConvertToFile);
  horvandeBatchFollowPick();
  horvandeBatchBusy(false);
  part.hidden = false;
  if (typeof performance !== 'undefined' && performance.mark) performance.mark('horvande-part-ready');
}

// The part is set up in a task of its own, once the window is ready: its
// texts come from the module, which an engine may still be interpreting as
// the page starts (WebKit took 3 to 5 ms over them, more than the window's
// whole making). Until then it stays hidden.
horvandeWhenStarted(function() { setTimeout(horvandeBatchSetUp, 0); });
