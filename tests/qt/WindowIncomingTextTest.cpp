// What a person brings into the value field: typed, pasted, dropped or
// committed by an input method, as Qt delivers it.
#include "WindowTest.h"

namespace windowtest {

// The context menu's Paste and Undo go the same way as their keys.
void WindowTest::contextMenuPasteKeepsWhatFits() {
  if (!ClipboardWorks()) QSKIP("no clipboard on this display (headless Wayland has no seat)");
  static_cast<ui::ValueEdit*>(Edit(1))->SetProgramText("-2147483648");
  QTest::keyClick(Edit(1), Qt::Key_Backspace);
  QApplication::clipboard()->setText(QStringLiteral("12345"));
  const auto chooseFromMenu = [this](const char* action) {
    QTimer::singleShot(0, this, [action] {
      QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) qFatal("no context menu");
      QAction* chosen = menu->findChild<QAction*>(QString::fromLatin1(action));
      if (chosen == nullptr) qFatal("no %s in the context menu", action);
      chosen->trigger();
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, Edit(1)->rect().center(),
                            Edit(1)->mapToGlobal(Edit(1)->rect().center()));
    QApplication::sendEvent(Edit(1), &event);
  };
  Edit(1)->setSelection(0, 1);
  chooseFromMenu("edit-paste");
  QCOMPARE(Edit(1)->text(), QStringLiteral("1214748364"));
  chooseFromMenu("edit-undo");
  chooseFromMenu("edit-undo");
  QCOMPARE(Edit(1)->text(), QStringLiteral("-2147483648"));
}

// The same through each of Qt's own paths, on any platform: keys that
// type the characters, an input method's commit, a paste, a drop.
void WindowTest::incomingTextConvertsAsItShows_data() {
  AddIncomingRows({"keys", "commit"}, {"paste", "drop"});
}

void WindowTest::incomingTextConvertsAsItShows() {
  QFETCH(QString, path);
  QFETCH(QString, text);
  QFETCH(QString, field);
  QFETCH(QString, shown);
  UseZone("JST-9");
  TypeValue("");
  if (path == "keys") {
    // Key events that carry the characters, as a keyboard map or xdotool
    // sends them (QTest's own types ASCII only).
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(Edit(1), &press);
    }
  } else if (path == "commit") {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(Edit(1), &commit);
  } else if (path == "paste") {
    if (!ClipboardWorks()) QSKIP("no clipboard on this display (headless Wayland has no seat)");
    QApplication::clipboard()->setText(text);
    QTest::keyClick(Edit(1), Qt::Key_V, Qt::ControlModifier);
  } else {
    Drop(text);
  }
  QCOMPARE(Edit(1)->text(), field);
  PressEnter();
  QCOMPARE(Edit(2)->text(), shown);
}

// A drop lands at the mouse and keeps the part that fits in the room the
// field has left; the input method stays off in the value field only.
void WindowTest::dropKeepsWhatFitsAndTheInputMethodIsOff() {
  static_cast<ui::ValueEdit*>(Edit(1))->SetProgramText("12345");
  Drop("67890123");
  QCOMPARE(Edit(1)->text(), QStringLiteral("1234567890"));
  Drop("5");
  QCOMPARE(Edit(1)->text(), QStringLiteral("1234567890"));
  QVERIFY(!Edit(1)->inputMethodQuery(Qt::ImEnabled).toBool());
  QVERIFY(Edit(2)->testAttribute(Qt::WA_InputMethodEnabled) == !Edit(2)->isReadOnly());
}

void WindowTest::valueFieldTakesTenTypedOrPastedCharacters() {
  TypeValue("123456789012");
  QCOMPARE(Edit(1)->text(), QStringLiteral("1234567890"));

  // The program itself writes the 11-character smallest value whole, and
  // nothing more can be typed onto it.
  SetValueByCommand("-2147483648");
  Edit(1)->end(false);
  QTest::keyClicks(Edit(1), "9");
  QCOMPARE(Edit(1)->text(), QStringLiteral("-2147483648"));
  // Once shorter again, the typing limit is ten once more.
  QTest::keyClick(Edit(1), Qt::Key_Backspace);
  QTest::keyClick(Edit(1), Qt::Key_Backspace);
  QTest::keyClicks(Edit(1), "789");
  QCOMPARE(Edit(1)->text(), QStringLiteral("-214748367"));

  TypeValue("");
  if (!ClipboardWorks()) QSKIP("no clipboard on this display (headless Wayland has no seat)");
  QApplication::clipboard()->setText(QStringLiteral("12345678901234"));
  QTest::keyClick(Edit(1), Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(Edit(1)->text(), QStringLiteral("1234567890"));
}

}  // namespace windowtest
