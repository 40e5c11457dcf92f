// The many-values part's choices, as the command line's options: the
// words handed to the run, which choices go with which, and the check of
// the field list and separator before anything runs.

// The mode chosen, as the command line's options: which way, and where the
// values are, a field list `fields` where they are in fields.
function horvandeBatchMode(fields) {
  var form = horvandeBatchElement('options');
  var mode = {
    pick: form.querySelector('input[name=many-pick]:checked').value,
    toValue: form.querySelector('input[name=many-direction]:checked').value === 'toValue',
    words: []
  };
  if (mode.toValue) mode.words.push('--to-value');
  if (mode.pick === 'inText') mode.words.push('--in-text');
  if (mode.pick === 'fields') mode.words.push('--fields=' + fields);
  if (mode.pick === 'json') mode.words.push('--json');
  return mode;
}

// Which of the page's options go with the mode chosen, as the command line
// has it (horvande_batch_applies): {annotate: true, iso: false, …}.
function horvandeBatchApplies() {
  return JSON.parse(horvandeWithText([horvandeBatchMode('1').words.join('\n')], function(words) {
    return UTF8ToString(_horvande_batch_applies(words));
  }));
}

// The command line's arguments for the options chosen, one a line: each
// option whose control is on and which goes with the mode.
function horvandeBatchArguments() {
  var mode = horvandeBatchMode(horvandeBatchElement('list').value.trim());
  var applies = horvandeBatchApplies();
  var list = mode.words;
  var separator = horvandeBatchElement('separator').value;
  if (applies.delimiter && separator !== '') list.push('--delimiter=' + separator);
  if (applies.annotate && horvandeBatchElement('annotate').checked) list.push('--annotate');
  var unit = horvandeBatchElement('unit').value;
  if (applies.unit && unit !== 's') list.push('--unit=' + unit);
  var key = horvandeBatchElement('key').value.trim();
  if (applies.key && key !== '') list.push('--key=' + key);
  horvandeBatchFormWords(applies).forEach(function(word) {
    list.push(word);
  });
  // Leaves picked text that has no answer as it was, and says why; for
  // whole lines of values it would empty the lines the window reads anyway.
  if (mode.pick !== 'lines' || mode.toValue) list.push('--strict');
  return list.join('\n');
}

// The words of the dates' form chosen: ISO's, or the person's own, where
// they go with the mode.
function horvandeBatchFormWords(applies) {
  var words = [];
  var iso = horvandeBatchElement('iso');
  if (applies.iso && !iso.disabled && iso.checked) words.push('--iso');
  var format = horvandeBatchElement('format');
  if (applies.format && !format.disabled && format.value !== '') {
    words.push('--format=' + format.value);
  }
  return words;
}

// The controls the person types into, by the long name of their option.
function horvandeBatchTypedControls() {
  return {
    fields: horvandeBatchElement('list'),
    delimiter: horvandeBatchElement('separator'),
    key: horvandeBatchElement('key'),
    format: horvandeBatchElement('format')
  };
}

// Whether the options chosen can run, as the command line checks them.
// Where they cannot, says so beside the control of the option at fault
// (the field list, the separator, the keys or the form, those the person
// types), turns the
// focus to it and announces that nothing was converted.
function horvandeBatchOptionsHold() {
  var error = horvandeBatchElement('option-error');
  var controls = horvandeBatchTypedControls();
  // The form's field has its message in its preview, below it; the others
  // share the one below the field list.
  Object.keys(controls).forEach(function(option) {
    if (option === 'format') return;
    controls[option].removeAttribute('aria-invalid');
    controls[option].removeAttribute('aria-describedby');
  });
  error.hidden = true;
  horvandeBatchPreview();
  var refusal = horvandeWithText([horvandeBatchArguments()], function(words) {
    return UTF8ToString(_horvande_batch_check(words));
  });
  if (!refusal) return true;
  refusal = JSON.parse(refusal);
  var control = controls[refusal.option];
  if (control !== controls.format) {
    error.textContent = refusal.message;
    error.hidden = false;
  }
  if (control) {
    control.setAttribute('aria-invalid', 'true');
    if (control !== controls.format) control.setAttribute('aria-describedby', 'many-option-error');
    control.focus();
  }
  horvandeBatchAnnounce(horvandeBatchSay('refused', [refusal.message]));
  return false;
}

// Each control on only where its option goes with the mode chosen, as the
// command line says (the field list is the fields mode's own). ISO's form
// holds no zone a day or more from UTC: the note beside the option says
// so, and the option stays off.
function horvandeBatchFollowPick() {
  var applies = horvandeBatchApplies();
  horvandeBatchElement('list').disabled = horvandeBatchMode('1').pick !== 'fields';
  horvandeBatchElement('separator').disabled = !applies.delimiter;
  horvandeBatchElement('annotate').disabled = !applies.annotate;
  horvandeBatchElement('unit').disabled = !applies.unit;
  horvandeBatchElement('iso').disabled = !applies.iso || !horvandeBatchElement('iso-note').hidden;
  horvandeBatchElement('key').disabled = !applies.key;
  // A form of one's own or ISO's, not both: the one ticked turns the other off.
  var iso = horvandeBatchElement('iso');
  horvandeBatchElement('format').disabled = !applies.format || (!iso.disabled && iso.checked);
  horvandeBatchPreview();
}

// The answer for the window's value in the form chosen, as the run would
// write it in the window's zone, below the form's field as the person
// types, or for now while the window has no value; where the form cannot
// be used (or, dates to values, read back), the command line's message for
// it, and the field marked.
function horvandeBatchPreview() {
  var format = horvandeBatchElement('format');
  var answer = horvandeBatchElement('format-answer');
  var words = horvandeBatchMode('1').words.filter(function(word) {
    return word === '--to-value';
  }).concat(horvandeBatchFormWords(horvandeBatchApplies()));
  var value = document.getElementById('Edit1').value;
  var now = value.trim() === '';
  if (now) value = String(Math.floor(Date.now() / 1000));
  horvandeBatchElement('format-of').textContent = horvandeBatchSay(now ? 'previewNow' : 'preview', []);
  var preview = JSON.parse(horvandeWithText([words.join('\n'), value], function(words, value) {
    return UTF8ToString(_horvande_batch_preview(words, value));
  }));
  answer.textContent = preview.message || preview.answer;
  answer.classList.toggle('many-error', !!preview.message);
  if (preview.message) {
    format.setAttribute('aria-invalid', 'true');
  } else {
    format.removeAttribute('aria-invalid');
  }
}
