#include "ValueEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>
#include <functional>
#include <memory>

#include "IncomingText.h"

namespace ui {
namespace {

QString Typed(const QString& text) {
  return QString::fromStdString(window::TypedText(text.toStdString()));
}

QString Pasted(const QString& text) {
  return QString::fromStdString(window::PastedText(text.toStdString()));
}

}  // namespace

// The last word on length: whatever path an edit took, a text the person
// made longer than the typing limit is refused and the line edit rolls the
// edit back (keeping its undo history). Texts the program writes, and the
// undo and redo of edits on them, may be longer.
class ValueEdit::LengthGuard : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& /*position*/) const override {
    return restoring_ || window::CharacterCount(input.toStdString()) <= window::kTypingLimit
               ? Acceptable
               : Invalid;
  }

  // Lets longer texts through while `change` runs.
  template <typename Change>
  void Restoring(Change&& change) {
    const bool outer = restoring_;
    restoring_ = true;
    change();
    restoring_ = outer;
  }

 private:
  bool restoring_ = false;
};

ValueEdit::ValueEdit(QWidget* parent) : QLineEdit(parent), guard_(new LengthGuard(this)) {
  // The line edit's own cap only has to admit the program's texts; the
  // person's limit is kept by the guard and by cutting pastes to fit.
  setMaxLength(kLongestValueText);
  setValidator(guard_);
  // A number field composes no kana: with the input method off here, as in
  // Windows' own numeric fields, keys type ASCII digits whatever mode the
  // input method is in elsewhere. Its hints alone changed nothing under ibus
  // or fcitx5 with Qt 6.4.
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant ValueEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  // QLineEdit answers this itself, whatever the attribute says.
  if (query == Qt::ImEnabled) return false;
  return QLineEdit::inputMethodQuery(query);
}

void ValueEdit::SetProgramText(const QString& text) {
  guard_->Restoring([&] { setText(text); });
}

QString ValueEdit::InsertionThatFits(const QString& incoming, const QString& replaced) const {
  return QString::fromStdString(window::InsertionThatFits(
      incoming.toStdString(), text().toStdString(), replaced.toStdString()));
}

void ValueEdit::PasteWhatFits(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString clip = Pasted(QGuiApplication::clipboard()->text(mode));
  if (clip.isEmpty() && !hasSelectedText()) return;
  // A native field keeps the part of a paste that fits, not nothing.
  insert(InsertionThatFits(clip, selectedText()));
}

void ValueEdit::UndoOrRedo(bool redo) {
  guard_->Restoring([&] { redo ? QLineEdit::redo() : QLineEdit::undo(); });
}

void ValueEdit::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Paste) {
    PasteWhatFits(QClipboard::Clipboard);
    event->accept();
    return;
  }
  if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
    guard_->Restoring([&] { QLineEdit::keyPressEvent(event); });
    return;
  }
  // A key that types a full-width digit or sign types its ASCII one.
  const QString typed = Typed(event->text());
  if (typed != event->text()) {
    QKeyEvent ascii(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), typed,
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&ascii);
    event->setAccepted(ascii.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void ValueEdit::mouseReleaseEvent(QMouseEvent* event) {
  // X11's middle-click paste of the primary selection.
  if (event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    PasteWhatFits(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

namespace {

// Qt's standard context menu tells its actions apart only by their texts,
// which end in their shortcut whatever the language: "貼り付け(&P)\tCtrl+V".
QAction* StandardAction(const QMenu& menu, QKeySequence::StandardKey key) {
  const QString shortcut = QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
  for (QAction* action : menu.actions()) {
    if (action->text().endsWith(shortcut)) return action;
  }
  return nullptr;
}

}  // namespace

void ValueEdit::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu());
  // The standard menu, with its Paste cut to fit and its Undo and Redo
  // allowed to bring back a longer text the program wrote.
  const auto reroute = [this, &menu](QKeySequence::StandardKey key, const char* name,
                                     std::function<void()> run) {
    QAction* action = StandardAction(*menu, key);
    if (action == nullptr) return;
    action->setObjectName(QString::fromLatin1(name));
    action->disconnect(this);
    connect(action, &QAction::triggered, this, std::move(run));
  };
  reroute(QKeySequence::Paste, "edit-paste", [this] { PasteWhatFits(QClipboard::Clipboard); });
  reroute(QKeySequence::Undo, "edit-undo", [this] { UndoOrRedo(false); });
  reroute(QKeySequence::Redo, "edit-redo", [this] { UndoOrRedo(true); });
  menu->exec(event->globalPos());
}

void ValueEdit::dropEvent(QDropEvent* event) {
  // A move within the field changes no length; the guard sees to it.
  if (event->source() == this || !event->mimeData()->hasText()) {
    QLineEdit::dropEvent(event);
    return;
  }
  // A drop lands at the mouse and leaves any selection in place.
  QMimeData fitting;
  fitting.setText(InsertionThatFits(Pasted(event->mimeData()->text()), QString()));
  QDropEvent cut(event->position(), event->possibleActions(), &fitting, event->buttons(),
                 event->modifiers(), event->type());
  QLineEdit::dropEvent(&cut);
  event->setDropAction(cut.dropAction());
  event->setAccepted(cut.isAccepted());
}

void ValueEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Should an input method still reach the field, its digits are ASCII.
  const QString typed = Typed(event->commitString());
  // It replaces the selection and the stretch of text it names beside it.
  const QString replaced = selectedText() + text().mid(cursorPosition() + event->replacementStart(),
                                                       event->replacementLength());
  const QString commit = InsertionThatFits(typed, replaced);
  if (commit == event->commitString()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent cut(event->preeditString(), event->attributes());
  cut.setCommitString(commit, event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&cut);
  event->setAccepted(cut.isAccepted());
}

}  // namespace ui
