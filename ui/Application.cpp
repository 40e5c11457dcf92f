/*
 * Catches standard exceptions thrown while Qt delivers an event and passes their text to the
 * installed reporter or, without one, to a message box.
 */
#include "Application.h"

#include <QMessageBox>
#include <exception>
#include <utility>

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  // Qt cannot carry an exception through its event loop; stop it here.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(QString::fromLocal8Bit(error.what()));
  }
  return false;
}

void Application::ShowException(const QString& text) {
  if (reporter_) {
    reporter_(text);
    return;
  }
  QMessageBox::critical(activeWindow(), applicationDisplayName(), text);
}

void Application::SetExceptionReporter(std::function<void(const QString&)> reporter) {
  // An empty function brings the message box back, since ShowException tests reporter_ before it
  // calls it.
  reporter_ = std::move(reporter);
}

}  // namespace ui
