// The page's events, passed to the window's C++ (Page.cpp) as a desktop
// window passes its own: keys in the value field, the buttons, the switch,
// and every way text enters the value field. Which element is which is the
// C++'s to know: it marks the value field (data-entry) and is told the
// name of whatever control was clicked.

// What an insertion of `incoming` in place of field.value[start, end) puts
// there: typed text, or pasted or dropped text, by the window's rule.
function horvandeInsertion(field, pasted, incoming, start, end) {
  var value = field.value;
  return horvandeWithText([incoming, value, value.slice(start, end)], function(i, f, r) {
    return UTF8ToString(_horvande_page_insertion(pasted, i, f, r));
  });
}

var horvandeInserting = false;

// Puts `text` in place of field.value[start, end) as an edit the person
// made, so that undo takes it back.
function horvandeInsert(field, text, start, end) {
  field.setSelectionRange(start, end);
  horvandeInserting = true;
  var done = false;
  try {
    done = document.execCommand('insertText', false, text);
  } finally {
    horvandeInserting = false;
  }
  if (!done) field.setRangeText(text, start, end, 'end');
}

function horvandeIsValueField(target) {
  return target instanceof HTMLElement && target.dataset.entry !== undefined;
}

// Safari sends the key that commits a composition after the compositionend,
// in the same task, and not as composing: a key in the task that ended a
// composition is the input method's too.
var horvandeCompositionJustEnded = false;

document.addEventListener('keydown', function(event) {
  if (!horvandeIsValueField(event.target)) return;
  // Keys an input method is handling (Chromium names them "Process") are
  // the input method's, as is the Enter that finishes its composition.
  if (event.isComposing || event.key === 'Process' || horvandeCompositionJustEnded) return;
  horvandeWithText([event.key], _horvande_page_key_down);
});

document.addEventListener('click', function(event) {
  var button = event.target.closest('button');
  if (button !== null && button.id !== '') horvandeWithText([button.id], _horvande_page_control);
});

document.addEventListener('change', function(event) {
  if (event.target.type === 'checkbox') horvandeWithText([event.target.id], _horvande_page_control);
});

// Typing and pasting: the text enters as the window's rule has it, or not
// at all. A drop and an input method's commit are put right afterwards.
var horvandeBeforeDrop = null;
document.addEventListener('beforeinput', function(event) {
  var field = event.target;
  if (!horvandeIsValueField(field) || horvandeInserting || event.isComposing) return;
  var type = event.inputType;
  if (type === 'insertFromDrop') {
    horvandeBeforeDrop = field.value;
    return;
  }
  var pasted = type === 'insertFromPaste' || type === 'insertFromPasteAsQuotation' ||
               type === 'insertFromYank';
  if (!pasted && type !== 'insertText' && type !== 'insertReplacementText') return;
  var incoming = event.data;
  if (incoming === null && event.dataTransfer !== null) incoming = event.dataTransfer.getData('text/plain');
  if (incoming === null) return;
  var start = field.selectionStart;
  var end = field.selectionEnd;
  var fits = horvandeInsertion(field, pasted, incoming, start, end);
  if (!pasted && fits === incoming) return;  // the field types it itself
  event.preventDefault();
  if (fits !== '' || start !== end) horvandeInsert(field, fits, start, end);
});

document.addEventListener('input', function(event) {
  var field = event.target;
  if (!horvandeIsValueField(field) || event.inputType !== 'insertFromDrop' ||
      horvandeBeforeDrop === null) {
    return;
  }
  // The dropped text is what the field holds beyond what it held before.
  var before = horvandeBeforeDrop;
  var after = field.value;
  horvandeBeforeDrop = null;
  var head = 0;
  while (head < before.length && head < after.length && before[head] === after[head]) head++;
  var tail = 0;
  while (tail < before.length - head && tail < after.length - head &&
         before[before.length - 1 - tail] === after[after.length - 1 - tail]) {
    tail++;
  }
  var end = after.length - tail;
  var dropped = after.slice(head, end);
  field.value = before;
  var fits = horvandeInsertion(field, true, dropped, head, head);
  field.setRangeText(fits, head, head, 'select');
});

var horvandeComposing = null;
document.addEventListener('compositionstart', function(event) {
  var field = event.target;
  if (!horvandeIsValueField(field)) return;
  horvandeComposing = {value: field.value, start: field.selectionStart, end: field.selectionEnd};
});
document.addEventListener('compositionend', function(event) {
  var field = event.target;
  if (!horvandeIsValueField(field)) return;
  horvandeCompositionJustEnded = true;
  setTimeout(function() { horvandeCompositionJustEnded = false; }, 0);
  if (horvandeComposing === null) return;
  var before = horvandeComposing;
  horvandeComposing = null;
  // The commit took the place of the selection the composition began on.
  var committed = field.value.slice(before.start, field.value.length - (before.value.length - before.end));
  field.value = before.value;
  var fits = horvandeInsertion(field, false, committed, before.start, before.end);
  field.setRangeText(fits, before.start, before.end, 'end');
});

// The window is ready to type into once it is made and these are listening:
// a mark on the page's own timeline for whoever measures the page's start
// (bench/web.sh).
horvandeWhenStarted(function() {
  if (typeof performance !== 'undefined' && performance.mark) performance.mark('horvande-ready');
});
