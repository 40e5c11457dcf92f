// Every command as a person gives it: Enter, the switch and the buttons.
#include <QAccessible>
#include <QSignalSpy>

#include "WindowTest.h"

namespace windowtest {

// Each row's tag joins zone, typed text and note, so a failing line names the whole case and the
// same number can appear under several zones.
void WindowTest::convert_data() {
  QTest::addColumn<QString>("zone");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  for (const auto& row : window::cases::kConvertCases) {
    QTest::addRow("%s %s: %s", Chars(row.zone), Chars(row.typed), Chars(row.note))
        << Text(row.zone) << Text(row.typed) << Text(row.shown);
  }
}

void WindowTest::convert() {
  QFETCH(QString, zone);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  UseZone(qPrintable(zone));
  TypeValue(typed);
  PressEnter();
  // The typed text stays where it is and the third field stays empty, because the switch is off
  // and Enter only converts.
  QCOMPARE(FieldTexts(), QStringList({typed, shown, ""}));
}

void WindowTest::keypadEnterConvertsAndNoOtherKeyDoes() {
  TypeValue("1000000000");
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Space, Qt::Key_F2, Qt::Key_Up,
                            Qt::Key_Home, Qt::Key_Backspace}) {
    // Refocused on each pass, because Tab moves the focus away and the keys after it must still
    // reach the value field.
    Edit(1)->setFocus();
    QTest::keyClick(Edit(1), key);
    QCOMPARE(Edit(2)->text(), QString());
  }
  // Typed again because Backspace, the last key of the loop, takes a character off the value.
  TypeValue("1000000000");
  QTest::keyClick(Edit(1), Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(Edit(2)->text(), QStringLiteral("Sun Sep 09 10:46:40 2001"));
  // A second value shows that Shift+Enter converts too, and that the date is not left over from
  // the line before. 86399 is 23:59:59 on the first day of 1970 in UTC, and nine hours later it is
  // 08:59:59 on January 2.
  TypeValue("86399");
  QTest::keyClick(Edit(1), Qt::Key_Return, Qt::ShiftModifier);
  QCOMPARE(Edit(2)->text(), QStringLiteral("Fri Jan 02 08:59:59 1970"));
}

void WindowTest::transcribeMovesEachValueToTheThirdField() {
  Click(Switch());
  QVERIFY(Switch()->isChecked());
  // The rows share one window and run in order: a row with nothing typed relies on the row before
  // it having emptied the value field.
  for (const auto& row : window::cases::kTranscribeCases) {
    // An empty row presses Enter on the field the last one emptied.
    if (!row.typed.empty()) TypeValue(Text(row.typed));
    PressEnter();
    QCOMPARE(FieldTexts(), QStringList({"", Text(row.shown), Text(row.transcribed)}));
  }
}

void WindowTest::switchHidesCommandsAndKeepsTexts() {
  TypeValue("1000000000");
  PressEnter();
  // Typed without Enter, so the value and the date shown no longer belong together. Were the
  // switch to convert or clear anything, the texts compared below would differ.
  TypeValue("123");
  const QStringList texts = FieldTexts();
  const auto visibleControls = [this] {
    QStringList visible;
    for (const QString& name : kAllControls) {
      if (Control(name)->isVisible()) visible << name;
    }
    return visible;
  };
  const QStringList atStart = visibleControls();

  Click(Switch());
  // Taken from what was visible at the start, not from the full list, so a control that is hidden
  // from the outset is not expected to appear.
  QStringList expected = atStart;
  for (const QString& name : kCommandControls) expected.removeAll(name);
  QCOMPARE(visibleControls(), expected);
  QCOMPARE(FieldTexts(), texts);

  Click(Switch());
  QCOMPARE(visibleControls(), atStart);
  QCOMPARE(FieldTexts(), texts);
}

void WindowTest::commands_data() {
  QTest::addColumn<QString>("zone");
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("button");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("shown");
  for (const auto& row : window::cases::kCommandCases) {
    QTest::newRow(Chars(row.note))
        << Text(row.zone) << Text(row.start) << row.button << Text(row.value) << Text(row.shown);
  }
}

void WindowTest::commands() {
  QFETCH(QString, zone);
  QFETCH(QString, start);
  QFETCH(int, button);
  QFETCH(QString, value);
  QFETCH(QString, shown);
  UseZone(qPrintable(zone));
  // The start value is set by a command and not by typing, which stops at ten characters; this way
  // an eleven-character start such as -2147483648 can be used as well.
  SetValueByCommand(start);
  Click(Button(button));
  QCOMPARE(FieldTexts(), QStringList({value, shown, ""}));
}

void WindowTest::backStepToANegativeValueChangesNothing_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("button");
  for (const auto& row : window::cases::kRefusedBackSteps) {
    QTest::newRow(Chars(row.note)) << Text(row.start) << row.button;
  }
}

void WindowTest::backStepToANegativeValueChangesNothing() {
  QFETCH(QString, start);
  QFETCH(int, button);
  TypeValue("1000000000");
  // Converting first puts a date in the second field. The start typed next is not converted, so a
  // refused step that still refreshed the date would show in the comparison.
  PressEnter();
  TypeValue(start);
  const QStringList before = FieldTexts();
  Click(Button(button));
  QCOMPARE(FieldTexts(), before);
}

void WindowTest::transcribingLeavesOnlyCurrentTimeAndEnter() {
  TypeValue("1000000000");
  Click(Switch());
  // Where the step and cut buttons stood, a click meets the bare window.
  for (const int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
    // A hidden button keeps its geometry, so its old centre can still be asked for. childAt passes
    // over hidden widgets, and a null answer means that nothing has taken the button's place.
    const QPoint at = Button(n)->geometry().center();
    QCOMPARE(form_->childAt(at), nullptr);
    QTest::mouseClick(form_.get(), Qt::LeftButton, {}, at);
  }
  QCOMPARE(FieldTexts(), QStringList({"1000000000", "", ""}));

  Click(Button(12));
  // The current time goes straight to the third field, and the 1000000000 still standing in the
  // value field is dropped, not transcribed. 1030412294 is 01:38:14 in UTC, shown nine hours later
  // as 10:38:14.
  QCOMPARE(FieldTexts(), QStringList({"", "Tue Aug 27 10:38:14 2002", "1030412294"}));
  TypeValue("1000000000");
  PressEnter();
  QCOMPARE(FieldTexts(), QStringList({"", "Sun Sep 09 10:46:40 2001", "1000000000"}));
}

void WindowTest::currentTimeOutsideTheRangeIsMinusOne() {
  // The year 2040 lies past January 2038, where a signed 32-bit count of seconds ends. The answer
  // is then -1, shown as the second before 1970 began in UTC: 08:59:59 at nine hours ahead.
  platform_.clock = {2040, 1, 1, 0, 0, 0};
  Click(Button(12));
  QCOMPARE(FieldTexts(), QStringList({"-1", "Thu Jan 01 08:59:59 1970", ""}));
}

// The walk a screen-reader user takes, with keys and clicks: each command
// that changes the answer announces it once, through the window's
// notification, and the focus stays where the person put it. (The real
// screen reader hears it in tests/a11y.)
void WindowTest::eachAnswerIsAnnouncedAsANotification() {
  auto* announcer = form_->findChild<Announcer*>();
  QVERIFY(announcer != nullptr);
  // A notification in a status area of the window, as Orca speaks it.
  QAccessibleInterface* status = QAccessible::queryAccessibleInterface(announcer);
  QVERIFY(status != nullptr);
  QCOMPARE(status->role(), QAccessible::StatusBar);
  QCOMPARE(status->parent()->object(), form_.get());
  QCOMPARE(status->childCount(), 1);
  QAccessibleInterface* notification = status->child(0);
  QCOMPARE(notification->role(), QAccessible::Notification);
  QCOMPARE(notification->parent()->object(), announcer);
  QCOMPARE(status->indexOfChild(notification), 0);
  QSignalSpy heard(announcer, &Announcer::Announced);
  for (const auto& step : window::cases::kSpokenWalk) {
    // Cleared before the typing, so an announcement caused by typing alone counts against the step
    // as well.
    heard.clear();
    if (!step.entered.empty()) TypeValue(Text(step.entered));
    QWidget* focus = nullptr;
    // In the walk, 0 stands for the switch and 1 for Enter in the value field; other numbers name
    // the button to click. Button1 stays hidden, so its number is free for this use.
    if (step.button == 0) {
      Click(Switch());
      focus = Switch();
    } else if (step.button == 1) {
      Edit(1)->setFocus();
      PressEnter();
      focus = Edit(1);
    } else {
      Click(Button(step.button));
      focus = Button(step.button);
    }
    // A headless Weston never gives the window keyboard focus at all.
    if (!OnWayland()) QCOMPARE(QApplication::focusWidget(), focus);
    if (step.said.empty()) {
      QVERIFY2(heard.isEmpty(), Chars(step.note));
      continue;
    }
    QVERIFY2(heard.size() == 1, Chars(step.note));
    QCOMPARE(heard[0][0].toString(), Text(step.said));
    // The notification's accessible name must carry the same words as the signal, since that is
    // where assistive software reads the text.
    QCOMPARE(notification->text(QAccessible::Name), Text(step.said));
  }
}

}  // namespace windowtest
