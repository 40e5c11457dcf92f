// What the page's C++ (Page.cpp) asks of the document: the window's
// elements' texts and marks. The elements themselves are in the page as it
// comes, made from the layout at build time (form_markup.py).
mergeInto(LibraryManager.library, {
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

  // The line below the window that says which zone the page uses, in the
  // person's language `lang` (the window's captions are Japanese whatever
  // it is).
  horvande_page_set_zone: function(text, lang) {
    var line = document.getElementById('zone');
    line.textContent = UTF8ToString(text);
    line.lang = UTF8ToString(lang);
  },

  horvande_page_set_text: function(name, text) {
    var id = UTF8ToString(name);
    var value = UTF8ToString(text);
    document.getElementById(id).value = value;
    // For what below the window follows its fields (BatchOptions.js).
    document.dispatchEvent(new CustomEvent('horvande-window-text', {detail: id}));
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

  horvande_page_show: function(name, shown) {
    document.getElementById(UTF8ToString(name)).hidden = !shown;
  }
});
