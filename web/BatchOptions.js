// The many-values part's choices, as the command line's options: the
// words handed to the run, which choices go with which, and the check of
// the field list and separator before anything runs.

// The command line's arguments for the options chosen, one a line.
function horvandeBatchArguments() {
  var form = horvandeBatchElement('options');
  var pick = form.querySelector('input[name=many-pick]:checked').value;
  var toValue = form.querySelector('input[name=many-direction]:checked').value === 'toValue';
  var list = [];
  if (toValue) list.push('--to-value');
  if (pick === 'inText') list.push('--in-text');
  if (pick === 'fields') {
    list.push('--fields=' + horvandeBatchElement('list').value.trim());
    var separator = horvandeBatchElement('separator').value;
    if (separator !== '') list.push('--delimiter=' + separator);
  }
  if (pick !== 'lines' && horvandeBatchElement('annotate').checked) list.push('--annotate');
  var unit = horvandeBatchElement('unit').value;
  if (unit !== 's' && (pick !== 'lines' || toValue)) list.push('--unit=' + unit);
  var iso = horvandeBatchElement('iso');
  if (!toValue && !iso.disabled && iso.checked) list.push('--iso');
  // Leaves picked text that has no answer as it was, and says why; for
  // whole lines of values it would empty the lines the window reads anyway.
  if (pick !== 'lines' || toValue) list.push('--strict');
  return list.join('\n');
}

// Whether the options chosen can run: the field list and the separator as
// the command line checks them. Where one cannot, says so beside it, turns
// the focus to it and announces that nothing was converted.
function horvandeBatchOptionsHold() {
  var error = horvandeBatchElement('option-error');
  var list = horvandeBatchElement('list');
  var separator = horvandeBatchElement('separator');
  [list, separator].forEach(function(field) {
    field.removeAttribute('aria-invalid');
    field.removeAttribute('aria-describedby');
  });
  error.hidden = true;
  var pick = horvandeBatchElement('options').querySelector('input[name=many-pick]:checked').value;
  if (pick !== 'fields') return true;
  var checks = [
    [list, '--fields=' + list.value.trim()],
    [separator, '--fields=1\n--delimiter=' + separator.value]
  ];
  for (var i = 0; i < checks.length; i++) {
    if (checks[i][0] === separator && separator.value === '') break;
    var message = horvandeWithText([checks[i][1]], function(text) {
      return UTF8ToString(_horvande_batch_check(text));
    });
    if (!message) continue;
    error.textContent = message;
    error.hidden = false;
    checks[i][0].setAttribute('aria-invalid', 'true');
    checks[i][0].setAttribute('aria-describedby', 'many-option-error');
    checks[i][0].focus();
    horvandeBatchAnnounce(horvandeBatchSay('refused', [message]));
    return false;
  }
  return true;
}

// Fields' list and separator only with fields, and the answer beside what
// was picked only where something is picked. A whole line of values is
// read as the window reads it, in seconds; dates are written, ISO's form
// among them, only on the way to dates.
function horvandeBatchFollowPick() {
  var form = horvandeBatchElement('options');
  var pick = form.querySelector('input[name=many-pick]:checked').value;
  var toValue = form.querySelector('input[name=many-direction]:checked').value === 'toValue';
  horvandeBatchElement('list').disabled = pick !== 'fields';
  horvandeBatchElement('separator').disabled = pick !== 'fields';
  horvandeBatchElement('annotate').disabled = pick === 'lines';
  horvandeBatchElement('unit').disabled = pick === 'lines' && !toValue;
  // ISO's form holds no zone a day or more from UTC: the note beside the
  // option says so, and the option stays off.
  horvandeBatchElement('iso').disabled = toValue || !horvandeBatchElement('iso-note').hidden;
}
