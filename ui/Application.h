// The application object: a QApplication that shows an exception escaping
// an event handler in a message box and keeps the event loop running.
#pragma once

#include <QApplication>
#include <functional>

namespace ui {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the text of an exception; a message box unless replaced.
  void ShowException(const QString& text);
  void SetExceptionReporter(std::function<void(const QString&)> reporter);

 private:
  std::function<void(const QString&)> reporter_;
};

}  // namespace ui
