// The window on a real X server, driven by other X clients as a person
// drives it: real keys, the pointer, another program's clipboard, a window
// manager. Skipped where the platform is not X11.
#include "WindowTest.h"

namespace windowtest {

// The rest of this group needs a real X server (Xvfb) and its clients.
void WindowTest::x11MapsTheWindowAtItsPlaceAndSize() {
  if (QGuiApplication::platformName() != "xcb") QSKIP("needs the xcb platform");
  if (UnderWindowManager()) QSKIP("a window manager frames the window: see the next test");
  QTRY_COMPARE(XGeometry(), QRect(285, 176, 343, 163));
}

// Under a real window manager (openbox), as people run the tool: the frame
// stands at the designed place, and the manager refuses a new size.
void WindowTest::windowManagerKeepsPlaceAndFixedSize() {
  if (!UnderWindowManager()) QSKIP("needs a window manager (HORVANDE_TEST_WM)");
  QTRY_COMPARE(form_->frameGeometry().topLeft(), QPoint(285, 176));
  QTRY_COMPARE(XGeometry().size(), QSize(343, 163));
  const QString id = QString::number(form_->winId());
  RunX("xdotool", {"windowsize", id, "600", "400"});
  // The manager takes requests in order: once the move shows, the resize
  // request before it has been dealt with.
  RunX("xdotool", {"windowmove", id, "100", "120"});
  QTRY_COMPARE(form_->frameGeometry().topLeft(), QPoint(100, 120));
  QCOMPARE(XGeometry().size(), QSize(343, 163));
  QCOMPARE(form_->size(), QSize(343, 163));
}

void WindowTest::x11KeysTypeTabAndConvert() {
  if (QGuiApplication::platformName() != "xcb") QSKIP("needs the xcb platform");
  Edit(1)->setFocus();
  RunX("xdotool", {"type", "--delay", "5", "100000000012"});
  RunX("xdotool", {"key", "Return"});
  QTRY_COMPARE(Edit(2)->text(), QStringLiteral("Sun Sep 09 10:46:40 2001"));
  QCOMPARE(Edit(1)->text(), QStringLiteral("1000000000"));
  RunX("xdotool", {"key", "Tab", "Tab"});
  QTRY_COMPARE(QApplication::focusWidget(), Edit(3));
  RunX("xdotool", {"key", "shift+Tab", "shift+Tab"});
  QTRY_COMPARE(QApplication::focusWidget(), Edit(1));
  // A new value, so that only the keypad Enter can show its date.
  RunX("xdotool", {"key", "ctrl+a", "BackSpace"});
  RunX("xdotool", {"type", "86399"});
  RunX("xdotool", {"key", "KP_Enter"});
  QTRY_COMPARE(Edit(2)->text(), QStringLiteral("Fri Jan 02 08:59:59 1970"));
}

void WindowTest::x11HoverShowsTheHintButNotOnTheValueField() {
  if (QGuiApplication::platformName() != "xcb") QSKIP("needs the xcb platform");
  const auto hover = [](QWidget* widget, QPoint at) {
    QVERIFY(HideToolTip());
    const QPoint global = widget->mapToGlobal(at);
    RunX("xdotool", {"mousemove", QString::number(global.x()), QString::number(global.y())});
  };
  hover(Button(12), Button(12)->rect().center());
  QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
  QCOMPARE(QToolTip::text(), kHint);
  hover(form_.get(), QPoint(10, 80));  // bare window, left of the date field
  QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
  QCOMPARE(QToolTip::text(), kHint);
  hover(Edit(1), Edit(1)->rect().center());
  QTest::qWait(2000);  // well past the tooltip delay
  QVERIFY(!QToolTip::isVisible());
}

// Editing the value field with real keys, the mouse and another client's
// clipboard, on fields of 5, 10 and the program's 11 characters: the
// field edits as any line edit does, and the person never makes it
// longer than ten characters.
void WindowTest::x11EditingTheValueField_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("script");
  QTest::addColumn<QString>("expected");
  const struct {
    const char* start;
    const char* clipboard;
    const char* script;  // xdotool commands, ';' between them
    const char* expected;
    const char* note;
  } kRows[] = {
      {"12345", "", "key Home; type 98", "9812345", "typing after Home stays where it is"},
      {"12345", "", "key Left Left BackSpace", "1245", "Backspace left of the cursor"},
      {"12345", "", "key Left Left Delete", "1235", "Delete right of the cursor"},
      {"12345", "", "key Home Delete; key ctrl+z", "12345", "Ctrl+Z undoes"},
      {"12345", "", "key BackSpace; key ctrl+z; key ctrl+shift+z", "1234", "undo, then redo"},
      {"12345", "", "key Home shift+Right; type 9", "92345", "a selected character replaced"},
      {"12345", "67890123", "key ctrl+v", "1234567890", "a paste keeps the part that fits"},
      {"12345", "67890123", "key Home; key ctrl+v", "6789012345", "a paste in front fits too"},
      {"12345", "4567", "mousemove-end; click 2", "123454567", "middle click pastes"},
      {"12345", "67890123", "mousemove-end; click 2", "1234567890", "middle click keeps what fits"},
      {"", "12345678901234", "key ctrl+v", "1234567890", "14 characters pasted, 10 kept"},
      {"1234567890", "", "type 1", "1234567890", "full: typing is refused"},
      {"1234567890", "", "key Home; type 9", "1234567890", "full: also in front"},
      {"1234567890", "", "key Home shift+Right; type 9", "9234567890",
       "full: a selected character can be replaced"},
      {"1234567890", "", "key BackSpace; type 0; key ctrl+z", "123456789", "undo of typing"},
      {"1234567890", "5", "key ctrl+v", "1234567890", "full: a paste adds nothing"},
      {"1234567890", "99999999999", "key ctrl+a; key ctrl+v", "9999999999",
       "select all, paste 11: 10 kept"},
      {"1234567890", "5", "mousemove-end; click 2", "1234567890", "full: middle click too"},
      {"-2147483648", "", "type 9", "-2147483648", "11 from the program: no insertion"},
      {"-2147483648", "", "key Home shift+Right; type 9", "-2147483648",
       "11: replacing a selected character is an insertion too"},
      {"-2147483648", "", "key BackSpace", "-214748364", "11: Backspace works"},
      {"-2147483648", "", "key Home Delete", "2147483648", "11: Delete works"},
      {"-2147483648", "", "key BackSpace; type 8", "-214748364",
       "11: after a deletion, ten is the limit again"},
      {"-2147483648", "", "key BackSpace; key ctrl+z", "-2147483648", "11: undo restores it"},
      {"-2147483648", "5", "key ctrl+v", "-2147483648", "11: a paste adds nothing"},
      {"-2147483648", "99999999999", "key ctrl+a; key ctrl+v", "9999999999",
       "11: select all, paste 11: 10 kept"},
      {"-2147483648", "5", "mousemove-end; click 2", "-2147483648", "11: middle click too"},
  };
  for (const auto& row : kRows) {
    QTest::newRow(row.note) << QString(row.start) << QString(row.clipboard) << QString(row.script)
                            << QString(row.expected);
  }
}

void WindowTest::x11EditingTheValueField() {
  if (QGuiApplication::platformName() != "xcb") QSKIP("needs the xcb platform");
  QFETCH(QString, start);
  QFETCH(QString, clipboard);
  QFETCH(QString, script);
  QFETCH(QString, expected);
  const XSelectionOwners owners(clipboard);
  static_cast<ui::ValueEdit*>(Edit(1))->SetProgramText(start);
  QCOMPARE(Edit(1)->text(), start);
  Edit(1)->setFocus();
  QTRY_VERIFY(Edit(1)->hasFocus());
  RunScript(script);
  QVERIFY(XEventsDelivered());
  QCOMPARE(Edit(1)->text(), expected);
}

// What a person brings in, through the X server as a person does it: real
// keys (xdotool types full-width characters as key events with text), and
// another program's clipboard and primary selection pasted with Ctrl+V
// and a middle click. The field holds what converts, and Enter shows it.
void WindowTest::x11IncomingTextConvertsAsItShows_data() {
  AddIncomingRows({"type"}, {"key ctrl+v", "mousemove-end; click 2"});
}

void WindowTest::x11IncomingTextConvertsAsItShows() {
  if (QGuiApplication::platformName() != "xcb") QSKIP("needs the xcb platform");
  QFETCH(QString, path);
  QFETCH(QString, text);
  QFETCH(QString, field);
  QFETCH(QString, shown);
  const QString& script = path;  // xdotool commands, ';' between them
  UseZone("JST-9");
  TypeValue("");
  const XSelectionOwners owners(script == "type" ? QString() : text);
  Edit(1)->setFocus();
  QTRY_VERIFY(Edit(1)->hasFocus());
  if (script == "type") {
    // One character at a time, each key in the field before the next.
    for (const QChar character : text) {
      QVERIFY2(TypeCharacterAndWait(character), qPrintable(QString("lost: ") + character));
    }
  } else {
    RunScript(script);
  }
  QVERIFY(XEventsDelivered());
  QCOMPARE(Edit(1)->text(), field);
  RunX("xdotool", {"key", "Return"});
  QVERIFY(XEventsDelivered());
  QCOMPARE(Edit(2)->text(), shown);
}

}  // namespace windowtest
