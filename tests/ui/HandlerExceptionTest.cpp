// The tool's own start-up with a handler that throws: 現在日時 meets a clock
// that fails. The message box must show the message, the window must go on
// converting afterwards, and the tool must still end with exit code 0. Any
// check that fails aborts, so CTest sees a non-zero exit.
#include <QApplication>
#include <QLineEdit>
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

void DriveTheWindow() {
  Require(QTest::qWaitFor([] { return TheWindow() != nullptr; }), "the window opens");
  TForm1* form = TheWindow();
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
