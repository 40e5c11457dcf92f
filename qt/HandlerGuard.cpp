/*
 * Runs a handler and shows a std::exception it throws in an error box, instead of passing it to
 * the caller.
 */
#include "HandlerGuard.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace ui {

void RunHandler(QWidget* window, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    QMessageBox::critical(window, QGuiApplication::applicationDisplayName(),
                          QString::fromLocal8Bit(error.what()));
  }
}

}  // namespace ui
