// Has a screen reader say a text without moving the focus. Qt 6.4 has no
// announcement of its own on Linux, so the text is shown to assistive
// technology as a notification: an accessible object of the window with the
// notification role, never drawn and never in the tab chain, which tells
// the accessibility bus that it has just been shown. Orca speaks a
// notification as it appears, whatever has the focus.
#pragma once

#include <QObject>
#include <QString>

class Announcer final : public QObject {
  Q_OBJECT

 public:
  // `window` is the notification's accessible parent.
  explicit Announcer(QObject* window);

  void Announce(const QString& text);
  // The text last announced: the notification's accessible name.
  const QString& Text() const { return text_; }

 signals:
  // After each announcement, for whoever listens in the program.
  void Announced(const QString& text);

 private:
  QString text_;
};
