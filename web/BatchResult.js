// The many-values part's result: its first lines in their box, a piece a
// frame, and the whole saved, or written into a file as it comes.

// Puts the result's first lines in its box a piece a frame, then calls
// `then`. Laid out at once, a thousand lines held the page's main thread for
// 70 ms and more after the summary was drawn. A piece is at most a hundred
// lines or 16 Ki characters, and a longer line shows only its start, then
// "…": Chromium lays out one long line at about half a millisecond a
// kilobyte, and a 1 MiB line held the page for 400 ms. Save has it whole.
// One piece a frame, not a task: WebKit lays out the whole box again for
// each piece, 4 to 5 ms a hundred lines in it, and pieces a task apart went
// in several before one frame, which then took 60 ms.
var horvandeBatchLinesAtOnce = 100;

// Calls `run` before the next frame, or, where there are no frames (a page
// in the background), a moment later.
function horvandeBatchNextFrame(run) {
  var ran = false;
  function once() {
    if (ran) return;
    ran = true;
    run();
  }
  requestAnimationFrame(once);
  setTimeout(once, 100);
}

var horvandeBatchCharactersAtOnce = 16384;

function horvandeBatchShow(text, then) {
  var output = horvandeBatchElement('output');
  var showing = {};
  horvandeBatch.showing = showing;
  var at = 0;
  function next() {
    if (horvandeBatch.showing !== showing) return;  // a new run has begun
    var piece = '';
    for (var line = 0; line < horvandeBatchLinesAtOnce && at < text.length; line++) {
      var lineFeed = text.indexOf('\n', at);
      var end = lineFeed < 0 ? text.length : lineFeed + 1;
      if (end - at > horvandeBatchCharactersAtOnce) {
        if (piece) break;  // the long line starts the next piece
        var cut = at + horvandeBatchCharactersAtOnce;
        if (/[\uD800-\uDBFF]/.test(text[cut - 1])) cut--;  // not between a pair's halves
        piece = text.slice(at, cut) + '…' + (lineFeed < 0 ? '' : '\n');
      } else if (piece.length + end - at > horvandeBatchCharactersAtOnce) {
        break;
      } else {
        piece += text.slice(at, end);
      }
      at = end;
    }
    // At the box's end: the box keeps a CR LF as one line feed.
    output.setRangeText(piece, output.textLength, output.textLength);
    if (at < text.length) return horvandeBatchNextFrame(next);
    horvandeBatch.showing = null;
    then();
  }
  next();
}

function horvandeBatchSave() {
  if (!horvandeBatch.result) return;
  var link = document.createElement('a');
  link.href = URL.createObjectURL(horvandeBatch.result);
  link.download = 'horvande-converted.txt';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() {
    URL.revokeObjectURL(link.href);
  }, 60000);
}

// Copy: the whole result where the browser lets the page write the
// clipboard, or else what the result's box shows, selected there as a
// person would and copied; said beside the button and announced, whichever
// it was, or that the browser let the page copy nothing.
function horvandeBatchCopy() {
  var whole = horvandeBatch.result;
  var clipboard = navigator.clipboard;
  if (!whole || !clipboard) return horvandeBatchCopyShown(whole ? 'copiedShown' : 'copiedShownOnly');
  if (whole.size > horvandeBatch.copyMost) return horvandeBatchCopyShown('copiedShownLarge');
  // A clipboard item is handed its text as a Blob, at once, where the
  // press still counts as the person's: WebKit lets the page write only
  // then. writeText needs the text itself, read from the Blob first.
  var text = new Blob([whole], {type: 'text/plain'});
  var written = typeof ClipboardItem === 'function' && clipboard.write ?
      clipboard.write([new ClipboardItem({'text/plain': text})]) :
      text.text().then(function(read) {
        return clipboard.writeText(read);
      });
  written.then(
      function() {
        horvandeBatchCopied(horvandeBatchSay('copiedWhole', [horvandeBatchSize(whole.size)]));
      },
      function() {
        horvandeBatchCopyShown('copiedShown');
      });
}

// What the box shows, copied as the person's own selection would be, and
// said by `key`.
function horvandeBatchCopyShown(key) {
  var output = horvandeBatchElement('output');
  var copy = horvandeBatchElement('copy');
  output.select();
  var copied = false;
  try {
    copied = document.execCommand('copy');
  } catch (e) {
  }
  // The focus goes back to the button: the selection stays in the box.
  copy.focus();
  horvandeBatchCopied(horvandeBatchSay(copied ? key : 'copyRefused',
                                       [horvandeBatchSize(horvandeBatch.copyMost)]));
}

function horvandeBatchCopied(text) {
  var said = horvandeBatchElement('copied');
  said.textContent = text;
  said.hidden = false;
  horvandeBatchAnnounce(text);
}

// Asks for the file first, then writes the result into it as it comes.
function horvandeBatchConvertToFile() {
  window.showSaveFilePicker({suggestedName: 'horvande-converted.txt'})
      .then(function(handle) {
        return handle.createWritable();
      })
      .then(
          function(writable) {
            horvandeBatch.writable = writable;
            horvandeBatchStart('file');
          },
          function() {});
}
