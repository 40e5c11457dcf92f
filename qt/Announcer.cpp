#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <memory>

namespace {

// An object of the window as assistive technology alone sees it: no place
// on screen, a role, and a name from the announcer.
class SpokenObject : public QAccessibleObject {
 public:
  SpokenObject(QObject* object, QAccessible::Role role) : QAccessibleObject(object), role_(role) {}
  ~SpokenObject() override = default;
  SpokenObject(const SpokenObject&) = delete;
  SpokenObject& operator=(const SpokenObject&) = delete;

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override { return {}; }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QString text(QAccessible::Text /*kind*/) const override { return {}; }

 private:
  QAccessible::Role role_;
};

// The status area, holding the one notification.
class StatusArea final : public SpokenObject {
 public:
  StatusArea(Announcer* announcer, QObject* notification)
      : SpokenObject(announcer, QAccessible::StatusBar), notification_(notification) {}

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(notification_) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == notification_ ? 0 : -1;
  }

 private:
  QObject* notification_;
};

// The notification, named by the text last announced.
class Notification final : public SpokenObject {
 public:
  Notification(QObject* notification, const Announcer* announcer)
      : SpokenObject(notification, QAccessible::Notification), announcer_(announcer) {}

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? announcer_->Text() : QString();
  }

 private:
  const Announcer* announcer_;
};

// Hands an interface to Qt's cache, which owns it from then on and drops it
// with its object; the analyser cannot follow that hand-over.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void Register(std::unique_ptr<SpokenObject> interface) {
  QAccessible::registerAccessibleInterface(interface.release());
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

}  // namespace

Announcer::Announcer(QObject* window) : QObject(window), notification_(new QObject(this)) {
  Register(std::make_unique<StatusArea>(this, notification_));
  Register(std::make_unique<Notification>(notification_, this));
}

void Announcer::Announce(const QString& text) {
  text_ = text;
  // Shown anew each time: the bus hears that a notification named by the
  // new text has appeared.
  QAccessibleEvent shown(notification_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
  emit Announced(text);
}
