#include "Unit1.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QToolTip>
#include <array>
#include <utility>

#include "Calendar.h"
#include "Clock.h"
#include "HandlerGuard.h"
#include "LocalTime.h"
#include "ValueArithmetic.h"
#include "ValueText.h"
#include "WindowFont.h"

namespace {

// Shown in the date-time field for a value before the zone's first moment.
const QString kNoLocalTime = QStringLiteral("(null)");

// Where the window opens, wherever the window system lets a program choose.
constexpr QPoint kDesignedPosition(285, 176);

std::int32_t ReadValue(const QLineEdit& field) { return ui::ReadValue(field.text().toStdString()); }

QString WriteValue(std::int32_t value) { return QString::fromStdString(ui::WriteValue(value)); }

// The window wears the button face, and its labels take the text colour
// that goes with it, so that they stand out in any theme.
void PaintInButtonFace(QWidget& window) {
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ButtonText));
  window.setPalette(palette);
}

// The coloured fields come with the design's window-text colour, black, and
// the classic navy selection; a dark theme would otherwise write near-white
// text on yellow and lime. Their yellow and lime are in the stored layout.
void KeepDesignedColours(QLineEdit& field) {
  const QColor kText(Qt::black);
  const QColor kSelection(0, 0, 128);
  const QColor kSelectedText(Qt::white);
  QPalette palette = field.palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, kText);
    palette.setColor(group, QPalette::Highlight, kSelection);
    palette.setColor(group, QPalette::HighlightedText, kSelectedText);
  }
  field.setPalette(palette);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setupUi(this);
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  move(kDesignedPosition);
  setFont(ui::WindowFont());
  PaintInButtonFace(*this);
  for (QLineEdit* field : {static_cast<QLineEdit*>(Edit1), Edit2, Edit3})
    KeepDesignedColours(*field);

  Edit1->installEventFilter(this);
  ConnectHandlers();
}

void TForm1::ConnectHandlers() {
  using Handler = void (TForm1::*)(QObject*);
  const std::array<std::pair<QAbstractButton*, Handler>, 12> clicks = {{
      {Button1, &TForm1::Button1Click},
      {Button2, &TForm1::Button2Click},
      {Button3, &TForm1::Button3Click},
      {Button4, &TForm1::Button4Click},
      {Button5, &TForm1::Button5Click},
      {Button6, &TForm1::Button6Click},
      {Button7, &TForm1::Button7Click},
      {Button8, &TForm1::Button8Click},
      {Button9, &TForm1::Button9Click},
      {Button10, &TForm1::Button10Click},
      {Button11, &TForm1::Button11Click},
      {Button12, &TForm1::Button12Click},
  }};
  for (const auto& [button, handler] : clicks) {
    connect(button, &QAbstractButton::clicked, this, [this, button = button, handler = handler] {
      ui::RunHandler(this, [&] { (this->*handler)(button); });
    });
  }
  // The switch acts on every change of its mark, not only on mouse clicks.
  connect(CheckBox1, &QCheckBox::toggled, this,
          [this] { ui::RunHandler(this, [this] { CheckBox1Click(CheckBox1); }); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      ui::RunHandler(this, [&] { Edit1KeyDown(Edit1, key->key(), key->modifiers()); });
      return false;  // the field still handles the key itself
    }
    if (event->type() == QEvent::ToolTip) {
      // The value field shows no hint, and must not pass the request on to
      // the window, whose hint every other control shows.
      QToolTip::hideText();
      event->accept();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::Edit1KeyDown(QObject* /*sender*/, int key, Qt::KeyboardModifiers /*shift*/) {
  // Return on the main keyboard and Enter on the keypad both convert.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) Button1Click(nullptr);
}

void TForm1::Button1Click(QObject* /*sender*/) {
  const std::int32_t value = ReadValue(*Edit1);
  const std::optional<timerules::LocalTime> time = timerules::ValueToLocalTime(value);
  const QString text =
      time ? QString::fromStdString(ui::TrimControlsAndSpaces(timerules::LocalTimeText(*time)))
           : kNoLocalTime;
  Edit2->setText(text);
  if (CheckBox1->isChecked()) {
    Edit3->setText(WriteValue(value));
    Edit1->SetProgramText(QString());
  }
}

void TForm1::ReplaceValue(std::int32_t value) {
  Edit1->SetProgramText(WriteValue(value));
  Button1Click(nullptr);
}

void TForm1::StepForward(std::int32_t seconds) {
  ReplaceValue(timerules::WrappingAdd(ReadValue(*Edit1), seconds));
}

void TForm1::StepBack(std::int32_t seconds) {
  const std::int32_t value = timerules::WrappingAdd(ReadValue(*Edit1), -seconds);
  // A step back never leaves a negative value: such a step changes nothing.
  if (value < 0) return;
  ReplaceValue(value);
}

void TForm1::Button2Click(QObject* /*sender*/) { StepForward(timerules::kSecondsPerDay); }
void TForm1::Button3Click(QObject* /*sender*/) { StepForward(timerules::kSecondsPerHour); }
void TForm1::Button5Click(QObject* /*sender*/) { StepForward(timerules::kSecondsPerMinute); }
void TForm1::Button6Click(QObject* /*sender*/) { StepForward(1); }
void TForm1::Button8Click(QObject* /*sender*/) { StepBack(timerules::kSecondsPerDay); }
void TForm1::Button9Click(QObject* /*sender*/) { StepBack(timerules::kSecondsPerHour); }
void TForm1::Button10Click(QObject* /*sender*/) { StepBack(timerules::kSecondsPerMinute); }
void TForm1::Button11Click(QObject* /*sender*/) { StepBack(1); }

void TForm1::Button4Click(QObject* /*sender*/) {
  ReplaceValue(timerules::CutToHour(ReadValue(*Edit1)));
}

void TForm1::Button7Click(QObject* /*sender*/) {
  ReplaceValue(timerules::CutToDayInUtcPlus9(ReadValue(*Edit1)));
}

void TForm1::Button12Click(QObject* /*sender*/) { ReplaceValue(timerules::CurrentValue()); }

void TForm1::CheckBox1Click(QObject* /*sender*/) {
  // In transcribe mode only the value field, Enter and 現在日時 are in use.
  const bool transcribing = CheckBox1->isChecked();
  const std::array<QWidget*, 11> commandControls = {Button2,  Button3,  Button4, Button5,
                                                    Button6,  Button7,  Button8, Button9,
                                                    Button10, Button11, Label4};
  for (QWidget* control : commandControls) {
    control->setVisible(!transcribing);
  }
}
