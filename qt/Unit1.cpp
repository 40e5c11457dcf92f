#include "Unit1.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QToolTip>

#include "HandlerGuard.h"
#include "Layout.h"
#include "WindowFont.h"

namespace {

// The window wears the button face, and its labels take the text colour
// that goes with it, so that they stand out in any theme.
void PaintInButtonFace(QWidget& window) {
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ButtonText));
  window.setPalette(palette);
}

// The coloured fields keep the classic navy selection over their yellow and
// lime and their black text, which the stored layout gives them; a dark
// theme's selection would otherwise be unreadable there.
void KeepDesignedColours(QLineEdit& field) {
  const QColor kSelection(0, 0, 128);
  const QColor kSelectedText(Qt::white);
  QPalette palette = field.palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Highlight, kSelection);
    palette.setColor(group, QPalette::HighlightedText, kSelectedText);
  }
  field.setPalette(palette);
}

}  // namespace

template <typename Control>
Control* TForm1::Named(std::string_view name) const {
  auto* control =
      findChild<Control*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                          Qt::FindDirectChildrenOnly);
  Q_ASSERT(control != nullptr);
  return control;
}

TForm1::TForm1(QWidget* parent) : QWidget(parent), announcer_(new Announcer(this)) {
  setupUi(this);
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // Where the window opens, wherever the window system lets a program choose.
  move(ui::kWindowRect.x, ui::kWindowRect.y);
  setFont(ui::WindowFont());
  PaintInButtonFace(*this);
  for (const window::Field field :
       {window::Field::kValue, window::Field::kDateTime, window::Field::kTranscribed})
    KeepDesignedColours(*FieldControl(field));

  ValueField()->installEventFilter(this);
  for (const auto& control : ui::kControls) {
    if (!control.hinted) Named<QWidget>(control.name)->installEventFilter(this);
  }
  ConnectHandlers();
}

void TForm1::ConnectHandlers() {
  for (const auto& control : ui::kControls) {
    if (control.kind != window::ControlKind::kButton) continue;
    auto* button = Named<QAbstractButton>(control.name);
    const int number = control.number;
    connect(button, &QAbstractButton::clicked, this,
            [this, button, number] { ui::RunHandler(this, [&] { ButtonClick(number, button); }); });
  }
  // The switch acts on every change of its mark, not only on mouse clicks.
  QAbstractButton* box = Switch();
  connect(box, &QAbstractButton::toggled, this,
          [this, box] { ui::RunHandler(this, [&] { CheckBox1Click(box); }); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The type first: finding the value field by name is not for every event.
  if (event->type() == QEvent::KeyPress && watched == ValueField()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    ui::RunHandler(this, [&] { Edit1KeyDown(watched, key->key(), key->modifiers()); });
    return false;  // the field still handles the key itself
  }
  if (event->type() == QEvent::ToolTip) {
    // Only the controls the layout keeps without a hint are watched for it
    // (the value field): they show none, and must not pass the request on
    // to the window, whose hint every other control shows.
    QToolTip::hideText();
    event->accept();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::Edit1KeyDown(QObject* /*sender*/, int key, Qt::KeyboardModifiers /*shift*/) {
  // Return on the main keyboard and Enter on the keypad both convert.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) Button1Click(nullptr);
}

QLineEdit* TForm1::FieldControl(window::Field field) const {
  return Named<QLineEdit>(window::FieldControl(field));
}

ui::ValueEdit* TForm1::ValueField() const {
  return Named<ui::ValueEdit>(window::FieldControl(window::Field::kValue));
}

QAbstractButton* TForm1::Switch() const { return Named<QAbstractButton>(window::kSwitchControl); }

std::string TForm1::Text(window::Field field) const {
  return FieldControl(field)->text().toStdString();
}

void TForm1::SetText(window::Field field, const std::string& text) {
  const QString qtext = QString::fromStdString(text);
  // The program's own write goes past the value field's typing limit.
  if (field == window::Field::kValue) {
    ValueField()->SetProgramText(qtext);
  } else {
    FieldControl(field)->setText(qtext);
  }
}

bool TForm1::Transcribing() const { return Switch()->isChecked(); }

void TForm1::ShowControl(std::string_view name, bool shown) {
  Named<QWidget>(name)->setVisible(shown);
}

void TForm1::Announce(const window::Announcement& announcement) {
  announcer_->Announce(QString::fromStdString(announcement.text));
}
