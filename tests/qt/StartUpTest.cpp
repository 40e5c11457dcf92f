// The tool's own start-up, driven from inside. HORVANDE_TEST_SCENARIO picks
// what to try:
//   handler-exception  現在日時 meets a clock that fails: the message box must
//                      show the message, the window must go on converting,
//                      and the tool must still end with exit code 0;
//   menu-language      the value field's context menu must offer Undo in the
//                      text of HORVANDE_TEST_UNDO (the locale's language).
// Any check that fails aborts, so CTest sees a non-zero exit.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FakePlatform.h"
#include "StartUp.h"
#include "Unit1.h"

namespace {

const char kFailure[] = "the clock cannot be read";

timerules::FakePlatform& Platform() {
  static timerules::FakePlatform platform;
  return platform;
}

void Require(bool holds, const char* what) {
  if (!holds) qFatal("FAILED: %s", what);
}

TForm1* TheWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<TForm1*>(widget)) return form;
  }
  return nullptr;
}

void ThrowingHandler(TForm1* form) {
  auto* value = form->findChild<QLineEdit*>("Edit1");
  auto* date = form->findChild<QLineEdit*>("Edit2");

  bool boxSeen = false;
  // The box is modal: look for it from inside its own event loop.
  QTimer::singleShot(0, form, [&boxSeen] {
    const auto box = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
    Require(QTest::qWaitFor([&] { return box() != nullptr; }), "a message box appears");
    Require(box()->text() == QLatin1String(kFailure), "the box shows the exception's message");
    boxSeen = true;
    box()->accept();
  });
  QTest::mouseClick(form->findChild<QPushButton*>("Button12"), Qt::LeftButton);
  Require(boxSeen, "the handler's exception reached the box");

  value->setFocus();
  QTest::keyClicks(value, "1000000000");
  QTest::keyClick(value, Qt::Key_Return);
  Require(date->text() == QLatin1String("Sun Sep 09 10:46:40 2001"),
          "the window still converts after the exception");
}

void MenuLanguage(TForm1* form) {
  auto* value = form->findChild<QLineEdit*>("Edit1");
  const QString expected = qEnvironmentVariable("HORVANDE_TEST_UNDO");
  // An empty expectation would match any menu at all.
  Require(!expected.isEmpty(), "HORVANDE_TEST_UNDO names the menu's first item");
  QString offered;
  QTimer::singleShot(0, form, [&offered] {
    QMenu* menu = nullptr;
    Require(QTest::qWaitFor([&] {
              menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
              return menu != nullptr;
            }),
            "the context menu opens");
    offered = menu->actions().value(0)->text();
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Keyboard, value->rect().center(),
                          value->mapToGlobal(value->rect().center()));
  QApplication::sendEvent(value, &event);
  if (!offered.startsWith(expected)) {
    qFatal("FAILED: the menu offers \"%s\", not \"%s\"", qPrintable(offered), qPrintable(expected));
  }
}

void DriveTheWindow() {
  Require(QTest::qWaitFor([] { return TheWindow() != nullptr; }), "the window opens");
  TForm1* form = TheWindow();
  const QString scenario = qEnvironmentVariable("HORVANDE_TEST_SCENARIO");
  if (scenario == QLatin1String("handler-exception")) {
    ThrowingHandler(form);
  } else if (scenario == QLatin1String("menu-language")) {
    MenuLanguage(form);
  } else {
    qFatal("FAILED: unknown HORVANDE_TEST_SCENARIO \"%s\"", qPrintable(scenario));
  }
  form->close();
}

void ScheduleTheDrive() { QTimer::singleShot(0, DriveTheWindow); }
Q_COREAPP_STARTUP_FUNCTION(ScheduleTheDrive)

}  // namespace

int main(int argc, char** argv) {
  Platform().tz = "JST-9";
  Platform().clockFailure = kFailure;
  timerules::UsePlatform(Platform());
  return ui::RunTool(argc, argv);
}
