// Has a screen reader say a text without moving the focus. Qt 6.4 has no
// announcement of its own on Linux, so the text is shown to assistive
// technology as a notification in the window's status area: accessible
// objects only, never drawn and never in the tab chain. Telling the
// accessibility bus that the notification has just been shown is what Orca
// speaks, whatever has the focus; in a status area it says the text alone,
// without announcing the role each time.
#pragma once

#include <QObject>
#include <QString>

class Announcer final : public QObject {
  Q_OBJECT

 public:
  // `window` is the status area's accessible parent.
  explicit Announcer(QObject* window);

  void Announce(const QString& text);
  // The text last announced: the notification's accessible name.
  const QString& Text() const { return text_; }

 signals:
  // After each announcement, for whoever listens in the program.
  void Announced(const QString& text);

 private:
  QString text_;
  QObject* notification_;  // stands for the notification on the bus
};
