// Start-up: zone settings, application object, window, event loop.
#include <exception>

#include "Application.h"
#include "Unit1.h"
#include "Zone.h"

int main(int argc, char** argv) {
  timerules::LoadZoneSettings();
  ui::Application application(argc, argv);
  application.setApplicationDisplayName(QStringLiteral("Horvande"));
  // Ties the window to its launcher entry and icon on the desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.horvande.Horvande"));
  try {
    TForm1 form;
    form.show();
    QApplication::exec();
  } catch (const std::exception& error) {
    application.ShowException(QString::fromLocal8Bit(error.what()));
  }
  return 0;
}
