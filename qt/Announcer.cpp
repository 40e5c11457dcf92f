#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleObject>

namespace {

// The announcer as assistive technology sees it: a notification named by
// the text, with no children and no place on screen.
class NotificationAccessible final : public QAccessibleObject {
 public:
  explicit NotificationAccessible(Announcer* announcer)
      : QAccessibleObject(announcer), announcer_(announcer) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(announcer_->parent());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? announcer_->Text() : QString();
  }

 private:
  Announcer* announcer_;
};

QAccessibleInterface* NotificationFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(Announcer::staticMetaObject.className()))
    return new NotificationAccessible(static_cast<Announcer*>(object));
  return nullptr;
}

}  // namespace

Announcer::Announcer(QObject* window) : QObject(window) {
  static const bool kFactoryInstalled = [] {
    QAccessible::installFactory(NotificationFactory);
    return true;
  }();
  static_cast<void>(kFactoryInstalled);
}

void Announcer::Announce(const QString& text) {
  text_ = text;
  // Shown anew each time: the bus hears that a notification named by the
  // new text has appeared.
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
  emit Announced(text);
}
