#include "StartUp.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <memory>

#include "Unit1.h"
#include "Zone.h"

namespace ui {

int RunTool(int& argc, char** argv) {
  timerules::LoadZoneSettings();
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Horvande"));
  // Ties the window to its launcher entry and icon on the desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.horvande.Horvande"));
  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, QGuiApplication::applicationDisplayName(),
                          QString::fromLocal8Bit(error.what()));
    return 0;
  }
  form->show();
  // Handlers stop their own exceptions (RunHandler), so none reaches here.
  QApplication::exec();
  return 0;
}

}  // namespace ui
