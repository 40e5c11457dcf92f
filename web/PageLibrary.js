// What the page's C++ (Page.cpp) asks of the document: the window's
// elements, made from the layout table, and their texts and marks.
mergeInto(LibraryManager.library, {
  $horvandePage: {
    kinds: ['edit', 'label', 'button', 'checkbox'],
    // "#rrggbb" of a colour from the table, or "" for none.
    colour: function(rgb) {
      return rgb < 0 ? '' : '#' + ('00000' + rgb.toString(16)).slice(-6);
    },
    form: function() { return document.getElementById('TForm1'); },
    // A description a screen reader reads out, kept out of sight.
    describe: function(element, text) {
      if (text === '') return;
      var description = document.createElement('span');
      description.id = element.id + '-description';
      description.hidden = true;
      description.textContent = text;
      horvandePage.form().appendChild(description);
      element.setAttribute('aria-describedby', description.id);
    },
    place: function(element, x, y, width, height) {
      element.style.left = x + 'px';
      element.style.top = y + 'px';
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    }
  },

  horvande_page_window__deps: ['$horvandePage'],
  horvande_page_window: function(title, hint, description, width, height, faces, faceCount,
                                 fontHeight) {
    var form = horvandePage.form();
    var families = [];
    for (var i = 0; i < faceCount; i++) {
      families.push('"' + UTF8ToString(HEAP32[(faces >> 2) + i]) + '"');
    }
    // Beyond the layout's faces, the browser's own fixed-pitch one: the
    // page fits its digits to the ruler (horvande_page_fit_ruler).
    families.push('monospace');
    form.style.fontFamily = families.join(', ');
    form.style.fontSize = fontHeight + 'px';
    form.style.width = width + 'px';
    form.style.height = height + 'px';
    form.setAttribute('aria-label', UTF8ToString(title));
    // The window's hint shows over every control that does not refuse it.
    form.title = UTF8ToString(hint);
    horvandePage.describe(form, UTF8ToString(description));
  },

  horvande_page_add_control__deps: ['$horvandePage'],
  horvande_page_add_control: function(kind, name, caption, x, y, width, height, tab, shown,
                                      readOnly, colour, textColour, hinted, buddy,
                                      accessibleName, accessibleDescription) {
    var form = horvandePage.form();
    var id = UTF8ToString(name);
    var text = UTF8ToString(caption);
    var label = UTF8ToString(accessibleName);
    var element;
    var box;
    switch (horvandePage.kinds[kind]) {
      case 'edit':
        element = box = document.createElement('input');
        element.type = 'text';
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.setAttribute('autocapitalize', 'off');
        element.readOnly = readOnly;
        if (!readOnly) {
          // Digits and the minus sign on a phone: the full keyboard has
          // both, where some numeric pads have no minus.
          element.inputMode = 'text';
          element.enterKeyHint = 'enter';
        }
        break;
      case 'label':
        var field = UTF8ToString(buddy);
        element = box = document.createElement(field === '' ? 'span' : 'label');
        if (field !== '') element.htmlFor = field;
        element.textContent = text;
        break;
      case 'button':
        element = box = document.createElement('button');
        element.type = 'button';
        element.textContent = text;
        break;
      case 'checkbox':
        // The box and its caption, placed together, as one control.
        box = document.createElement('span');
        box.className = 'checkbox';
        element = document.createElement('input');
        element.type = 'checkbox';
        var caption = document.createElement('label');
        caption.htmlFor = id;
        caption.textContent = text;
        box.appendChild(element);
        box.appendChild(caption);
        break;
    }
    element.id = id;
    box.classList.add(horvandePage.kinds[kind]);
    horvandePage.place(box, x, y, width, height);
    if (!shown) box.hidden = true;
    if (colour >= 0) element.style.backgroundColor = horvandePage.colour(colour);
    if (textColour >= 0) element.style.color = horvandePage.colour(textColour);
    if (!hinted) element.title = '';
    var named = document.querySelector('label[for="' + id + '"]');
    if (label !== '' && (named === null || named.textContent !== label)) {
      element.setAttribute('aria-label', label);
    }
    form.appendChild(box);
    horvandePage.describe(element, UTF8ToString(accessibleDescription));
  },

  // What a command answers, spoken by a screen reader from a live region
  // beside the field it lands in (the window's behaviour decides what and
  // when: horvande_page_announce).
  horvande_page_add_live_region: function(owner) {
    var field = document.getElementById(UTF8ToString(owner));
    var live = document.createElement('span');
    live.id = field.id + '-live';
    live.className = 'live';
    live.setAttribute('role', 'status');
    live.setAttribute('aria-live', 'polite');
    field.insertAdjacentElement('afterend', live);
  },

  // The field whose typing, pasting and Enter the window's rules govern
  // (PageEvents.js).
  horvande_page_mark_entry: function(name) {
    document.getElementById(UTF8ToString(name)).dataset.entry = '';
  },

  // The ruler's digits stand over the value's character positions in
  // whatever face the browser found: both get the spacing that makes a
  // digit as wide as the design's (the ruler's width over its ten digits).
  // Fitted just before the first frame is drawn, where the browser lays the
  // page out anyway, rather than laid out a second time while the window is
  // being made.
  horvande_page_fit_ruler: function(rulerName, fieldName) {
    var ruler = document.getElementById(UTF8ToString(rulerName));
    var field = document.getElementById(UTF8ToString(fieldName));
    requestAnimationFrame(function() {
      var context = document.createElement('canvas').getContext('2d');
      context.font = getComputedStyle(ruler).font;
      var digits = ruler.textContent;
      var spacing = (ruler.offsetWidth - context.measureText(digits).width) / digits.length;
      ruler.style.letterSpacing = field.style.letterSpacing = spacing + 'px';
    });
  },

  horvande_page_text__deps: ['malloc'],
  horvande_page_text: function(name) {
    var text = document.getElementById(UTF8ToString(name)).value;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },

  // The zone the browser itself is set to, by name ("Asia/Tokyo"), or "".
  horvande_page_browser_zone: function() {
    var zone = '';
    try {
      zone = Intl.DateTimeFormat().resolvedOptions().timeZone || '';
    } catch (e) {
    }
    var size = lengthBytesUTF8(zone) + 1;
    var copy = _malloc(size);
    stringToUTF8(zone, copy, size);
    return copy;
  },

  // The line below the window that says which zone the page uses.
  // The zone line, in the person's language `lang` (the window's captions
  // are Japanese whatever it is).
  horvande_page_set_zone: function(text, lang) {
    var line = document.getElementById('zone');
    line.textContent = UTF8ToString(text);
    line.lang = UTF8ToString(lang);
  },

  horvande_page_set_text: function(name, text) {
    var id = UTF8ToString(name);
    var value = UTF8ToString(text);
    document.getElementById(id).value = value;
  },

  // The date's words are English; the transcribe sentence is Japanese.
  horvande_page_announce: function(owner, text, language) {
    var live = document.getElementById(UTF8ToString(owner) + '-live');
    live.lang = UTF8ToString(language);
    live.textContent = UTF8ToString(text);
  },

  horvande_page_checked: function(name) {
    return document.getElementById(UTF8ToString(name)).checked;
  },

  horvande_page_show__deps: ['$horvandePage'],
  horvande_page_show: function(name, shown) {
    document.getElementById(UTF8ToString(name)).hidden = !shown;
  }
});
