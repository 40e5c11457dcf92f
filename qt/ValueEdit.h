// The value field: an ordinary line edit that the person may fill with at
// most ten characters, by any means (keys, paste, middle click, drop, input
// method), while the program may still write the eleven of "-2147483648".
// What the person brings in enters as window/IncomingText.h says: full-width
// digits as ASCII, a paste without the blanks around it. The input method
// is off in this field. Cursor, selection and undo work as in any line edit.
#pragma once

#include <QClipboard>
#include <QLineEdit>

#include "ValueText.h"

namespace ui {

class ValueEdit : public QLineEdit {
  Q_OBJECT

 public:
  // The longest text the program writes: "-2147483648".
  static constexpr int kLongestValueText = static_cast<int>(valuetext::kLongestValue);

  explicit ValueEdit(QWidget* parent = nullptr);

  // Puts the program's own text into the field, whole.
  void SetProgramText(const QString& text);

  // Tells the input method that this field takes none.
  using QLineEdit::inputMethodQuery;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  class LengthGuard;

  // What of `incoming` (as it enters) fits in place of `replaced`.
  QString InsertionThatFits(const QString& incoming, const QString& replaced) const;
  void PasteWhatFits(QClipboard::Mode mode);
  void UndoOrRedo(bool redo);

  LengthGuard* guard_;
};

}  // namespace ui
