// The test run: a fixed clock and zone for every case, a fresh window each.
#include "WindowTest.h"

namespace windowtest {

void WindowTest::initTestCase() { timerules::UsePlatform(platform_); }

void WindowTest::init() {
  platform_.clock = window::cases::kFixedClock;
  UseZone("JST-9");
  form_ = std::make_unique<TForm1>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  // A Wayland client cannot activate its own window; the compositor does.
  if (!OnWayland()) {
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
}

void WindowTest::cleanup() { form_.reset(); }

}  // namespace windowtest

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  windowtest::WindowTest test;
  return QTest::qExec(&test, argc, argv);
}
