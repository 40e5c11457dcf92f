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
  var iso = horvandeBatchElement('iso');
  if (applies.iso && !iso.disabled && iso.checked) list.push('--iso');
  // Leaves picked text that has no answer as it was, and says why; for
  // whole lines of values it would empty the lines the window reads anyway.
  if (mode.pick !== 'lines' || mode.toValue) list.push('--strict');
  return list.join('\n');
}

// Whether the options chosen can run, as the command line checks them.
// Where they cannot, says so beside the control of the option at fault
// (the field list or the separator, the two the person types), turns the
// focus to it and announces that nothing was converted.
function horvandeBatchOptionsHold() {
  var error = horvandeBatchElement('option-error');
  var controls = {fields: horvandeBatchElement('list'), delimiter: horvandeBatchElement('separator')};
  Object.keys(controls).forEach(function(option) {
    controls[option].removeAttribute('aria-invalid');
    controls[option].removeAttribute('aria-describedby');
  });
  error.hidden = true;
  var refusal = horvandeWithText([horvandeBatchArguments()], function(words) {
    return UTF8ToString(_horvande_batch_check(words));
  });
  if (!refusal) return true;
  refusal = JSON.parse(refusal);
  error.textContent = refusal.message;
  error.hidden = false;
  var control = controls[refusal.option];
  if (control) {
    control.setAttribute('aria-invalid', 'true');
    control.setAttribute('aria-describedby', 'many-option-error');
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
}
