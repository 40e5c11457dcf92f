// The window driven as a user drives it: keys into the value field, clicks
// on the switch and the buttons, with a fixed zone and a fixed clock. One
// test class; its cases are defined by concern: the layout and the look
// (WindowLayoutTest.cpp), the commands (WindowCommandsTest.cpp), what a
// person brings into the value field (WindowIncomingTextTest.cpp) and the
// window on a real X server (WindowX11Test.cpp).
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "Contrast.h"
#include "FakePlatform.h"
#include "FormCases.h"
#include "InkProfile.h"
#include "Unit1.h"
#include "ValueEdit.h"
#include "Zone.h"

namespace windowtest {

inline QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// Row names for Qt Test, from the shared tables' literals (NUL-terminated).
inline const char* Chars(std::string_view literal) { return literal.data(); }

inline const QString kHint = QStringLiteral("値欄に10桁の10進数を入力してEnterキーで変換されます");

inline const QStringList kAllControls = {
    "Edit1",  "Label1",  "Edit2",   "Label2",   "Button1",  "Edit3",   "CheckBox1",
    "Label3", "Button2", "Button3", "Button4",  "Button5",  "Button6", "Button7",
    "Label4", "Button8", "Button9", "Button10", "Button11", "Button12"};
// Hidden while transcribing.
inline const QStringList kCommandControls = {"Button2",  "Button3",  "Button4", "Button5",
                                             "Button6",  "Button7",  "Button8", "Button9",
                                             "Button10", "Button11", "Label4"};

// WCAG's contrast ratio of two colours.
inline double ContrastRatio(QRgb a, QRgb b) {
  return contrast::Ratio({qRed(a), qGreen(a), qBlue(a)}, {qRed(b), qGreen(b), qBlue(b)});
}

// A dark palette of the kind dark desktop themes give Fusion.
inline QPalette DarkPalette() {
  QPalette dark;
  const QColor window(0x35, 0x35, 0x35);
  const QColor base(0x2a, 0x2a, 0x2a);
  const QColor text(0xee, 0xee, 0xee);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  return dark;
}

// Puts the application's palette and style back however a test ends: a
// failed QCOMPARE returns from the test at once, and a dark theme left
// behind would colour every later test.
class ThemeGuard {
 public:
  ThemeGuard() : palette_(QApplication::palette()), style_(QApplication::style()->name()) {}
  ~ThemeGuard() {
    QApplication::setPalette(palette_);
    if (QApplication::style()->name() != style_) QApplication::setStyle(style_);
  }
  ThemeGuard(const ThemeGuard&) = delete;
  ThemeGuard& operator=(const ThemeGuard&) = delete;

 private:
  QPalette palette_;
  QString style_;
};

class WindowTest : public QObject {
  Q_OBJECT

 private:
  timerules::FakePlatform platform_;
  std::unique_ptr<TForm1> form_;

  template <typename T = QWidget>
  T* Control(const QString& name) {
    T* control = form_->findChild<T*>(name);
    if (control == nullptr) qFatal("no control %s", qPrintable(name));
    return control;
  }
  QLineEdit* Edit(int n) { return Control<QLineEdit>(QStringLiteral("Edit%1").arg(n)); }
  QPushButton* Button(int n) { return Control<QPushButton>(QStringLiteral("Button%1").arg(n)); }
  QCheckBox* Switch() { return Control<QCheckBox>("CheckBox1"); }

  void UseZone(const char* tz) { platform_.UseZone(tz); }

  // Types into the value field as a user would, replacing what is there.
  void TypeValue(const QString& text) {
    Edit(1)->setFocus();
    Edit(1)->selectAll();
    QTest::keyClick(Edit(1), Qt::Key_Delete);
    QTest::keyClicks(Edit(1), text);
  }

  void PressEnter() { QTest::keyClick(Edit(1), Qt::Key_Return); }

  // Runs xdotool commands, ';' between them. "mousemove-end" moves the
  // pointer right of the text inside the value field, where a click puts
  // the cursor at the end.
  void RunScript(const QString& script) {
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
      QStringList arguments = step.split(' ', Qt::SkipEmptyParts);
      if (arguments.first() == "mousemove-end") {
        const QPoint at = Edit(1)->mapToGlobal(QPoint(Edit(1)->width() - 4, 10));
        arguments = {"mousemove", QString::number(at.x()), QString::number(at.y())};
      }
      RunX("xdotool", arguments);
    }
  }

  // The shared worked examples of incoming text, each row under every path
  // given for its kind (typed or pasted).
  static void AddIncomingRows(const QStringList& typedPaths, const QStringList& pastedPaths) {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    for (const auto& row : window::cases::kIncomingCases) {
      for (const QString& path : row.pasted ? pastedPaths : typedPaths) {
        QTest::addRow("%s: %s", qPrintable(path), Chars(row.note))
            << path << Text(row.text) << Text(row.field) << Text(row.shown);
      }
    }
  }

  // Text dragged from another program and dropped at the end of the value
  // field: the drag enters, moves and drops, as the platform sends it.
  void Drop(const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint end(Edit(1)->width() - 4, Edit(1)->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit(1), &enter);
    QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit(1), &move);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit(1), &drop);
  }

  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Runs an X client (xdotool, xclip) against the same display.
  static QString RunX(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0) {
      qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
  }

  // The same, with this program's events handled while the client runs:
  // xdotool types a character the keyboard map lacks by mapping a spare key
  // for a moment, and the key must be read while that mapping stands.
  static void RunXWhileHandlingEvents(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000) ||
        process.exitCode() != 0) {
      qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    }
  }

  // Types one character with xdotool and waits until its key press has
  // reached the value field, whether the field then takes the character or
  // turns it away. xdotool maps a spare key for a character the keyboard
  // lacks, and on a loaded machine the key can be lost when that mapping
  // changes before the window reads it (seen with a repeated full-width
  // digit); a key that never arrived is typed again.
  bool TypeCharacterAndWait(QChar character) {
    struct Arrival : QObject {
      QString text;
      bool arrived = false;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->text().contains(text)) {
          arrived = true;
        }
        return false;
      }
    } arrival;
    arrival.text = QString(character);
    Edit(1)->installEventFilter(&arrival);
    constexpr int kTries = 3;
    for (int i = 0; i < kTries && !arrival.arrived; ++i) {
      RunXWhileHandlingEvents("xdotool", {"type", "--delay", "150", QString(character)});
      static_cast<void>(QTest::qWaitFor([&arrival] { return arrival.arrived; }, 3000));
    }
    Edit(1)->removeEventFilter(&arrival);
    return arrival.arrived;
  }

  static bool HideToolTip() {
    QToolTip::hideText();
    return QTest::qWaitFor([] { return !QToolTip::isVisible(); });
  }

  // The client area's place and size on the screen, as the X server has it.
  QRect XGeometry() {
    const QString info = RunX("xwininfo", {"-id", QString::number(form_->winId())});
    QMap<QString, int> values;
    for (const QString& line : info.split('\n', Qt::SkipEmptyParts)) {
      const QStringList pair = line.split(':');
      if (pair.size() == 2) values[pair[0].trimmed()] = pair[1].trimmed().toInt();
    }
    return {values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
            values["Height"]};
  }

  static bool OnWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

  // On Wayland the clipboard is the compositor's, offered only to a client
  // with input focus; a headless Weston without a seat offers none.
  static bool ClipboardWorks() {
    const QString probe = QStringLiteral("horvande clipboard probe");
    QApplication::clipboard()->setText(probe);
    return QTest::qWaitFor([&] { return QApplication::clipboard()->text() == probe; }, 1000);
  }

  static bool UnderWindowManager() { return qEnvironmentVariableIsSet("HORVANDE_TEST_WM"); }

  // Waits until every X event sent so far has reached the value field: F12
  // means nothing to the field, and the server delivers events in order.
  bool XEventsDelivered() {
    struct Marker : QObject {
      bool seen = false;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
          seen = true;
        }
        return false;
      }
    } marker;
    Edit(1)->installEventFilter(&marker);
    RunX("xdotool", {"key", "F12"});
    const bool delivered = QTest::qWaitFor([&marker] { return marker.seen; }, 5000);
    Edit(1)->removeEventFilter(&marker);
    return delivered;
  }

  // Another client owning the X clipboard and primary selection, as a
  // program the person copied from would.
  struct XSelectionOwners {
    std::vector<std::unique_ptr<QProcess>> owners;
    explicit XSelectionOwners(const QString& text) {
      if (text.isEmpty()) return;
      for (const char* selection : {"clipboard", "primary"}) {
        auto owner = std::make_unique<QProcess>();
        owner->start("xclip", {"-quiet", "-selection", selection});
        owner->waitForStarted();
        owner->write(text.toUtf8());
        owner->closeWriteChannel();
        owners.push_back(std::move(owner));
      }
      QTest::qWait(300);  // until xclip has taken ownership
    }
    ~XSelectionOwners() {
      for (auto& owner : owners) {
        owner->kill();
        owner->waitForFinished(2000);
      }
    }
  };

  QStringList FieldTexts() { return {Edit(1)->text(), Edit(2)->text(), Edit(3)->text()}; }

  // Puts the program's own text into the value field (a command's result),
  // which may be longer than what can be typed.
  void SetValueByCommand(const QString& text) {
    if (text.size() <= 10) {
      TypeValue(text);
    } else {
      // "2147483647" and +秒 is the one way to reach "-2147483648".
      QCOMPARE(text, QStringLiteral("-2147483648"));
      TypeValue("2147483647");
      Click(Button(6));
    }
    QCOMPARE(Edit(1)->text(), text);
  }

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void layoutMatchesTheDesign_data();
  void layoutMatchesTheDesign();
  void windowIsFixedAndTitled();
  void iconIsA32PixelPicture();
  void fieldsHaveTheirColoursAndModes();
  void windowTakesTheButtonFace();
  void textsStandOutFromTheirBackground_data();
  void textsStandOutFromTheirBackground();
  void tabWalksTheControlsInOrder_data();
  void tabWalksTheControlsInOrder();
  void x11MapsTheWindowAtItsPlaceAndSize();
  void windowManagerKeepsPlaceAndFixedSize();
  void x11KeysTypeTabAndConvert();
  void x11HoverShowsTheHintButNotOnTheValueField();
  void x11EditingTheValueField_data();
  void x11EditingTheValueField();
  void x11IncomingTextConvertsAsItShows_data();
  void x11IncomingTextConvertsAsItShows();
  void contextMenuPasteKeepsWhatFits();
  void hintShowsEverywhereButOnTheValueField();
  void convert_data();
  void convert();
  void keypadEnterConvertsAndNoOtherKeyDoes();
  void transcribeMovesEachValueToTheThirdField();
  void switchHidesCommandsAndKeepsTexts();
  void incomingTextConvertsAsItShows_data();
  void incomingTextConvertsAsItShows();
  void dropKeepsWhatFitsAndTheInputMethodIsOff();
  void valueFieldTakesTenTypedOrPastedCharacters();
  void rulerStandsOverTheValueFieldsCharacters();
  void captionsFitTheirControls();
  void commands_data();
  void commands();
  void backStepToANegativeValueChangesNothing_data();
  void backStepToANegativeValueChangesNothing();
  void transcribingLeavesOnlyCurrentTimeAndEnter();
  void currentTimeOutsideTheRangeIsMinusOne();
  void eachAnswerIsAnnouncedAsANotification();
};

}  // namespace windowtest
