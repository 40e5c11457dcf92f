// The window driven as a user drives it: keys into the value field, clicks
// on the switch and the buttons, with a fixed zone and a fixed clock.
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
#include <tuple>
#include <vector>

#include "Contrast.h"
#include "FakePlatform.h"
#include "FormCases.h"
#include "Unit1.h"
#include "ValueEdit.h"
#include "Zone.h"

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// Row names for Qt Test, from the shared tables' literals (NUL-terminated).
const char* Chars(std::string_view literal) { return literal.data(); }

const QString kHint = QStringLiteral("値欄に10桁の10進数を入力してEnterキーで変換されます");

const QStringList kAllControls = {"Edit1",   "Label1",    "Edit2",    "Label2",   "Button1",
                                  "Edit3",   "CheckBox1", "Label3",   "Button2",  "Button3",
                                  "Button4", "Button5",   "Button6",  "Button7",  "Label4",
                                  "Button8", "Button9",   "Button10", "Button11", "Button12"};
// Hidden while transcribing.
const QStringList kCommandControls = {"Button2",  "Button3",  "Button4", "Button5",
                                      "Button6",  "Button7",  "Button8", "Button9",
                                      "Button10", "Button11", "Label4"};

// WCAG's contrast ratio of two colours.
double ContrastRatio(QRgb a, QRgb b) {
  return contrast::Ratio({qRed(a), qGreen(a), qBlue(a)}, {qRed(b), qGreen(b), qBlue(b)});
}

// A dark palette of the kind dark desktop themes give Fusion.
QPalette DarkPalette() {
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

}  // namespace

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

  void UseZone(const char* tz) {
    platform_.tz = tz;
    timerules::LoadZoneSettings();
  }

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
  void initTestCase() { timerules::UsePlatform(platform_); }

  void init() {
    platform_.clock = {2002, 8, 27, 10, 38, 14};
    UseZone("JST-9");
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // A Wayland client cannot activate its own window; the compositor does.
    if (!OnWayland()) {
      form_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
  }

  void cleanup() { form_.reset(); }

  void layoutMatchesTheDesign_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    for (const auto& row : window::cases::kDesignedLayout) {
      QTest::newRow(Chars(row.name))
          << Text(row.name) << QRect(row.x, row.y, row.width, row.height) << Text(row.caption);
    }
  }

  void layoutMatchesTheDesign() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QWidget* control = Control(name);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isVisible(), name != "Button1");
    if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), caption);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->text(), caption);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) QCOMPARE(edit->text(), QString());
  }

  void windowIsFixedAndTitled() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Horvande"));
    QCOMPARE(form_->size(), QSize(343, 163));
    QCOMPARE(form_->minimumSize(), QSize(343, 163));
    QCOMPARE(form_->maximumSize(), QSize(343, 163));
    form_->resize(600, 400);
    QCOMPARE(form_->size(), QSize(343, 163));
    // A Wayland client cannot place its window: the compositor does.
    if (!OnWayland()) QCOMPARE(form_->pos(), QPoint(285, 176));
    QVERIFY(!Switch()->isChecked());
    QCOMPARE(form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
             kAllControls.size());
  }

  void iconIsA32PixelPicture() {
    const QIcon icon = form_->windowIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(32, 32).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) colours.insert(image.pixel(x, y));
    }
    QVERIFY2(colours.size() > 2 && colours.size() <= 16,
             qPrintable(QString::number(colours.size())));
  }

  void fieldsHaveTheirColoursAndModes() {
    const QColor yellow(255, 255, 0);
    const QColor lime(0, 255, 0);
    QCOMPARE(Edit(1)->palette().color(QPalette::Base), yellow);
    QCOMPARE(Edit(2)->palette().color(QPalette::Base), lime);
    QCOMPARE(Edit(3)->palette().color(QPalette::Base), lime);
    QVERIFY(!Edit(1)->isReadOnly());
    QVERIFY(Edit(2)->isReadOnly());
    QVERIFY(Edit(3)->isReadOnly());

    // The green fields take no typing, but their text can be selected.
    TypeValue("1000000000");
    PressEnter();
    const QString shown = Edit(2)->text();
    Edit(2)->setFocus();
    QTest::keyClicks(Edit(2), "123");
    QTest::keyClick(Edit(2), Qt::Key_Backspace);
    QCOMPARE(Edit(2)->text(), shown);
    QTest::keyClick(Edit(2), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Edit(2)->selectedText(), shown);
  }

  // The window is drawn in the button face, not the theme's window colour.
  void windowTakesTheButtonFace() {
    const QPalette saved = QApplication::palette();
    QPalette theme = saved;
    theme.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
    theme.setColor(QPalette::Button, QColor(0xd4, 0xd0, 0xc8));
    QApplication::setPalette(theme);
    const TForm1 form;
    QApplication::setPalette(saved);
    QCOMPARE(form.palette().color(QPalette::Window), QColor(0xd4, 0xd0, 0xc8));
  }

  // Every text in the window stands out from the pixels behind it by at
  // least 4.5 : 1 (WCAG's AA level), and the fields keep their colours: in
  // the platform's own palette (Qt's light default, or a desktop theme such
  // as GTK's Adwaita:dark when the test is run under it) and in a dark one.
  void textsStandOutFromTheirBackground_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("the platform's palette") << false;
    QTest::newRow("Fusion with a dark palette") << true;
  }

  void textsStandOutFromTheirBackground() {
    QFETCH(bool, dark);
    const QPalette saved = QApplication::palette();
    const QString savedStyle = QApplication::style()->name();
    if (dark) {
      QApplication::setStyle(QStringLiteral("Fusion"));
      QApplication::setPalette(DarkPalette());
    } else if (qEnvironmentVariable("GTK_THEME").endsWith(QLatin1String(":dark"))) {
      QVERIFY2(QApplication::palette().color(QPalette::Window).lightness() < 128,
               "GTK_THEME asks for a dark theme, but Qt's palette is not dark");
    }
    form_.reset();
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    Click(Switch());
    TypeValue("1000000000");
    PressEnter();
    Click(Switch());
    TypeValue("1234567890");
    Edit(1)->setCursorPosition(0);
    Edit(3)->setFocus();  // no cursor in the value field's picture
    Edit(3)->setSelection(0, 4);

    const QImage picture = form_->grab().toImage();
    const qreal scale = picture.devicePixelRatio();
    const auto contrastIn = [&](QRect area) {
      area = QRect(qRound(area.x() * scale), qRound(area.y() * scale), qRound(area.width() * scale),
                   qRound(area.height() * scale));
      QHash<QRgb, int> counts;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) ++counts[picture.pixel(x, y)];
      }
      QRgb background = 0;
      int most = -1;
      for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
          most = it.value();
          background = it.key();
        }
      }
      double best = 1.0;
      for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        best = std::max(best, ContrastRatio(it.key(), background));
      }
      return std::pair{best, QColor(background)};
    };
    const auto inside = [this](const QString& name, int margin) {
      return Control(name)->geometry().adjusted(margin, margin, -margin, -margin);
    };
    QList<std::pair<QString, QRect>> texts = {
        {"Label1", inside("Label1", 0)},
        {"Label2", inside("Label2", 0)},
        {"Label3", inside("Label3", 0)},
        {"Label4", inside("Label4", 0)},
        {"Edit1", inside("Edit1", 3)},
        {"Edit2", inside("Edit2", 3)},
        {"Edit3 selected", inside("Edit3", 3).adjusted(0, 0, -40, 0)},
    };
    for (const int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
      const QString name = QStringLiteral("Button%1").arg(n);
      texts.append({name, inside(name, 4)});
    }
    const int indicator =
        Switch()->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Switch()) +
        Switch()->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, Switch());
    texts.append({"CheckBox1", Switch()->geometry().adjusted(indicator, 0, 0, 0)});

    QStringList weak;
    for (const auto& [name, area] : texts) {
      const auto [ratio, background] = contrastIn(area);
      qInfo("%-15s %5.1f : 1 on %s", qPrintable(name), ratio, qPrintable(background.name()));
      if (ratio < 4.5) weak << QStringLiteral("%1 %2:1").arg(name).arg(ratio, 0, 'f', 1);
    }
    // The fields' own colours, as drawn.
    const auto backgroundOf = [&](const QString& name) {
      return contrastIn(inside(name, 3)).second;
    };
    const QColor yellow(255, 255, 0);
    const QColor lime(0, 255, 0);
    QCOMPARE(backgroundOf("Edit1"), yellow);
    QCOMPARE(backgroundOf("Edit2"), lime);
    QCOMPARE(contrastIn(inside("Edit3", 3).adjusted(45, 0, 0, 0)).second, lime);

    QApplication::setPalette(saved);
    if (dark) QApplication::setStyle(savedStyle);
    QVERIFY2(weak.isEmpty(), qPrintable(weak.join(", ")));
  }

  void tabWalksTheControlsInOrder_data() {
    QTest::addColumn<bool>("transcribing");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all buttons") << false
                                 << QStringList{"Edit1",   "CheckBox1", "Edit3",    "Edit2",
                                                "Button2", "Button8",   "Button3",  "Button9",
                                                "Button5", "Button10",  "Button6",  "Button11",
                                                "Button7", "Button4",   "Button12", "Edit1"};
    QTest::newRow("transcribing skips the hidden buttons")
        << true << QStringList{"Edit1", "CheckBox1", "Edit3", "Edit2", "Button12", "Edit1"};
  }

  void tabWalksTheControlsInOrder() {
    if (OnWayland() && !form_->isActiveWindow()) {
      QSKIP(
          "keyboard focus needs the compositor to activate the window; a headless Weston "
          "without a seat never does");
    }
    QFETCH(bool, transcribing);
    QFETCH(QStringList, expected);
    Switch()->setChecked(transcribing);
    Edit(1)->setFocus();
    QStringList walked = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, expected);
  }

  // The rest of this group needs a real X server (Xvfb) and its clients.
  void x11MapsTheWindowAtItsPlaceAndSize() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("needs the xcb platform");
    if (UnderWindowManager()) QSKIP("a window manager frames the window: see the next test");
    QTRY_COMPARE(XGeometry(), QRect(285, 176, 343, 163));
  }

  // Under a real window manager (openbox), as people run the tool: the frame
  // stands at the designed place, and the manager refuses a new size.
  void windowManagerKeepsPlaceAndFixedSize() {
    if (!UnderWindowManager()) QSKIP("needs a window manager (HORVANDE_TEST_WM)");
    QTRY_COMPARE(form_->frameGeometry().topLeft(), QPoint(285, 176));
    QTRY_COMPARE(XGeometry().size(), QSize(343, 163));
    const QString id = QString::number(form_->winId());
    RunX("xdotool", {"windowsize", id, "600", "400"});
    // The manager takes requests in order: once the move shows, the resize
    // request before it has been dealt with.
    RunX("xdotool", {"windowmove", id, "100", "120"});
    QTRY_COMPARE(form_->frameGeometry().topLeft(), QPoint(100, 120));
    QCOMPARE(XGeometry().size(), QSize(343, 163));
    QCOMPARE(form_->size(), QSize(343, 163));
  }

  void x11KeysTypeTabAndConvert() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("needs the xcb platform");
    Edit(1)->setFocus();
    RunX("xdotool", {"type", "--delay", "5", "100000000012"});
    RunX("xdotool", {"key", "Return"});
    QTRY_COMPARE(Edit(2)->text(), QStringLiteral("Sun Sep 09 10:46:40 2001"));
    QCOMPARE(Edit(1)->text(), QStringLiteral("1000000000"));
    RunX("xdotool", {"key", "Tab", "Tab"});
    QTRY_COMPARE(QApplication::focusWidget(), Edit(3));
    RunX("xdotool", {"key", "shift+Tab", "shift+Tab"});
    QTRY_COMPARE(QApplication::focusWidget(), Edit(1));
    // A new value, so that only the keypad Enter can show its date.
    RunX("xdotool", {"key", "ctrl+a", "BackSpace"});
    RunX("xdotool", {"type", "86399"});
    RunX("xdotool", {"key", "KP_Enter"});
    QTRY_COMPARE(Edit(2)->text(), QStringLiteral("Fri Jan 02 08:59:59 1970"));
  }

  void x11HoverShowsTheHintButNotOnTheValueField() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("needs the xcb platform");
    const auto hover = [](QWidget* widget, QPoint at) {
      QVERIFY(HideToolTip());
      const QPoint global = widget->mapToGlobal(at);
      RunX("xdotool", {"mousemove", QString::number(global.x()), QString::number(global.y())});
    };
    hover(Button(12), Button(12)->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    QCOMPARE(QToolTip::text(), kHint);
    hover(form_.get(), QPoint(10, 80));  // bare window, left of the date field
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    QCOMPARE(QToolTip::text(), kHint);
    hover(Edit(1), Edit(1)->rect().center());
    QTest::qWait(2000);  // well past the tooltip delay
    QVERIFY(!QToolTip::isVisible());
  }

  // Editing the value field with real keys, the mouse and another client's
  // clipboard, on fields of 5, 10 and the program's 11 characters: the
  // field edits as any line edit does, and the person never makes it
  // longer than ten characters.
  void x11EditingTheValueField_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    const struct {
      const char* start;
      const char* clipboard;
      const char* script;  // xdotool commands, ';' between them
      const char* expected;
      const char* note;
    } kRows[] = {
        {"12345", "", "key Home; type 98", "9812345", "typing after Home stays where it is"},
        {"12345", "", "key Left Left BackSpace", "1245", "Backspace left of the cursor"},
        {"12345", "", "key Left Left Delete", "1235", "Delete right of the cursor"},
        {"12345", "", "key Home Delete; key ctrl+z", "12345", "Ctrl+Z undoes"},
        {"12345", "", "key BackSpace; key ctrl+z; key ctrl+shift+z", "1234", "undo, then redo"},
        {"12345", "", "key Home shift+Right; type 9", "92345", "a selected character replaced"},
        {"12345", "67890123", "key ctrl+v", "1234567890", "a paste keeps the part that fits"},
        {"12345", "67890123", "key Home; key ctrl+v", "6789012345", "a paste in front fits too"},
        {"12345", "4567", "mousemove-end; click 2", "123454567", "middle click pastes"},
        {"12345", "67890123", "mousemove-end; click 2", "1234567890",
         "middle click keeps what fits"},
        {"", "12345678901234", "key ctrl+v", "1234567890", "14 characters pasted, 10 kept"},
        {"1234567890", "", "type 1", "1234567890", "full: typing is refused"},
        {"1234567890", "", "key Home; type 9", "1234567890", "full: also in front"},
        {"1234567890", "", "key Home shift+Right; type 9", "9234567890",
         "full: a selected character can be replaced"},
        {"1234567890", "", "key BackSpace; type 0; key ctrl+z", "123456789", "undo of typing"},
        {"1234567890", "5", "key ctrl+v", "1234567890", "full: a paste adds nothing"},
        {"1234567890", "99999999999", "key ctrl+a; key ctrl+v", "9999999999",
         "select all, paste 11: 10 kept"},
        {"1234567890", "5", "mousemove-end; click 2", "1234567890", "full: middle click too"},
        {"-2147483648", "", "type 9", "-2147483648", "11 from the program: no insertion"},
        {"-2147483648", "", "key Home shift+Right; type 9", "-2147483648",
         "11: replacing a selected character is an insertion too"},
        {"-2147483648", "", "key BackSpace", "-214748364", "11: Backspace works"},
        {"-2147483648", "", "key Home Delete", "2147483648", "11: Delete works"},
        {"-2147483648", "", "key BackSpace; type 8", "-214748364",
         "11: after a deletion, ten is the limit again"},
        {"-2147483648", "", "key BackSpace; key ctrl+z", "-2147483648", "11: undo restores it"},
        {"-2147483648", "5", "key ctrl+v", "-2147483648", "11: a paste adds nothing"},
        {"-2147483648", "99999999999", "key ctrl+a; key ctrl+v", "9999999999",
         "11: select all, paste 11: 10 kept"},
        {"-2147483648", "5", "mousemove-end; click 2", "-2147483648", "11: middle click too"},
    };
    for (const auto& row : kRows) {
      QTest::newRow(row.note) << QString(row.start) << QString(row.clipboard) << QString(row.script)
                              << QString(row.expected);
    }
  }

  void x11EditingTheValueField() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("needs the xcb platform");
    QFETCH(QString, start);
    QFETCH(QString, clipboard);
    QFETCH(QString, script);
    QFETCH(QString, expected);
    const XSelectionOwners owners(clipboard);
    static_cast<ui::ValueEdit*>(Edit(1))->SetProgramText(start);
    QCOMPARE(Edit(1)->text(), start);
    Edit(1)->setFocus();
    QTRY_VERIFY(Edit(1)->hasFocus());
    RunScript(script);
    QVERIFY(XEventsDelivered());
    QCOMPARE(Edit(1)->text(), expected);
  }

  // What a person brings in, through the X server as a person does it: real
  // keys (xdotool types full-width characters as key events with text), and
  // another program's clipboard and primary selection pasted with Ctrl+V
  // and a middle click. The field holds what converts, and Enter shows it.
  void x11IncomingTextConvertsAsItShows_data() {
    AddIncomingRows({"type"}, {"key ctrl+v", "mousemove-end; click 2"});
  }

  void x11IncomingTextConvertsAsItShows() {
    if (QGuiApplication::platformName() != "xcb") QSKIP("needs the xcb platform");
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    const QString& script = path;  // xdotool commands, ';' between them
    UseZone("JST-9");
    TypeValue("");
    const XSelectionOwners owners(script == "type" ? QString() : text);
    Edit(1)->setFocus();
    QTRY_VERIFY(Edit(1)->hasFocus());
    if (script == "type") {
      // One character at a time, each in the field before the next: xdotool
      // maps a spare key for each character it lacks, and a key whose
      // mapping changes again before the window has read it is lost (seen
      // on a loaded machine, with a repeated digit).
      for (const QChar character : text) {
        const QString before = Edit(1)->text();
        RunXWhileHandlingEvents("xdotool", {"type", "--delay", "150", QString(character)});
        // A character the field turns away changes nothing: the compare below tells.
        static_cast<void>(QTest::qWaitFor([&] { return Edit(1)->text() != before; }, 3000));
      }
    } else {
      RunScript(script);
    }
    QVERIFY(XEventsDelivered());
    QCOMPARE(Edit(1)->text(), field);
    RunX("xdotool", {"key", "Return"});
    QVERIFY(XEventsDelivered());
    QCOMPARE(Edit(2)->text(), shown);
  }

  // The context menu's Paste and Undo go the same way as their keys.
  void contextMenuPasteKeepsWhatFits() {
    if (!ClipboardWorks()) QSKIP("no clipboard on this display (headless Wayland has no seat)");
    static_cast<ui::ValueEdit*>(Edit(1))->SetProgramText("-2147483648");
    QTest::keyClick(Edit(1), Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    const auto chooseFromMenu = [this](const char* action) {
      QTimer::singleShot(0, this, [action] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) qFatal("no context menu");
        QAction* chosen = menu->findChild<QAction*>(QString::fromLatin1(action));
        if (chosen == nullptr) qFatal("no %s in the context menu", action);
        chosen->trigger();
        menu->close();
      });
      QContextMenuEvent event(QContextMenuEvent::Keyboard, Edit(1)->rect().center(),
                              Edit(1)->mapToGlobal(Edit(1)->rect().center()));
      QApplication::sendEvent(Edit(1), &event);
    };
    Edit(1)->setSelection(0, 1);
    chooseFromMenu("edit-paste");
    QCOMPARE(Edit(1)->text(), QStringLiteral("1214748364"));
    chooseFromMenu("edit-undo");
    chooseFromMenu("edit-undo");
    QCOMPARE(Edit(1)->text(), QStringLiteral("-2147483648"));
  }

  void hintShowsEverywhereButOnTheValueField() {
    QCOMPARE(form_->toolTip(), kHint);
    const auto hintOver = [](QWidget* widget) {
      if (!HideToolTip()) return QStringLiteral("(the last hint would not go)");
      const QPoint at = widget->rect().center();
      QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
      QApplication::sendEvent(widget, &event);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hintOver(form_.get()), kHint);
    QCOMPARE(hintOver(Button(12)), kHint);
    QCOMPARE(hintOver(Edit(2)), kHint);
    QCOMPARE(hintOver(Control("Label3")), kHint);
    QCOMPARE(hintOver(Edit(1)), QString());
    QToolTip::hideText();
  }

  void convert_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    for (const auto& row : window::cases::kConvertCases) {
      QTest::addRow("%s %s", Chars(row.zone), Chars(row.typed))
          << Text(row.zone) << Text(row.typed) << Text(row.shown);
    }
  }

  void convert() {
    QFETCH(QString, zone);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    UseZone(qPrintable(zone));
    TypeValue(typed);
    PressEnter();
    QCOMPARE(FieldTexts(), QStringList({typed, shown, ""}));
  }

  void keypadEnterConvertsAndNoOtherKeyDoes() {
    TypeValue("1000000000");
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Space, Qt::Key_F2, Qt::Key_Up,
                              Qt::Key_Home, Qt::Key_Backspace}) {
      Edit(1)->setFocus();
      QTest::keyClick(Edit(1), key);
      QCOMPARE(Edit(2)->text(), QString());
    }
    TypeValue("1000000000");
    QTest::keyClick(Edit(1), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Edit(2)->text(), QStringLiteral("Sun Sep 09 10:46:40 2001"));
    TypeValue("86399");
    QTest::keyClick(Edit(1), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(Edit(2)->text(), QStringLiteral("Fri Jan 02 08:59:59 1970"));
  }

  void transcribeMovesEachValueToTheThirdField() {
    Click(Switch());
    QVERIFY(Switch()->isChecked());
    for (const auto& row : window::cases::kTranscribeCases) {
      // An empty row presses Enter on the field the last one emptied.
      if (!row.typed.empty()) TypeValue(Text(row.typed));
      PressEnter();
      QCOMPARE(FieldTexts(), QStringList({"", Text(row.shown), Text(row.transcribed)}));
    }
  }

  void switchHidesCommandsAndKeepsTexts() {
    TypeValue("1000000000");
    PressEnter();
    TypeValue("123");
    const QStringList texts = FieldTexts();
    const auto visibleControls = [this] {
      QStringList visible;
      for (const QString& name : kAllControls) {
        if (Control(name)->isVisible()) visible << name;
      }
      return visible;
    };
    const QStringList atStart = visibleControls();

    Click(Switch());
    QStringList expected = atStart;
    for (const QString& name : kCommandControls) expected.removeAll(name);
    QCOMPARE(visibleControls(), expected);
    QCOMPARE(FieldTexts(), texts);

    Click(Switch());
    QCOMPARE(visibleControls(), atStart);
    QCOMPARE(FieldTexts(), texts);
  }

  // The same through each of Qt's own paths, on any platform: keys that
  // type the characters, an input method's commit, a paste, a drop.
  void incomingTextConvertsAsItShows_data() {
    AddIncomingRows({"keys", "commit"}, {"paste", "drop"});
  }

  void incomingTextConvertsAsItShows() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    UseZone("JST-9");
    TypeValue("");
    if (path == "keys") {
      // Key events that carry the characters, as a keyboard map or xdotool
      // sends them (QTest's own types ASCII only).
      for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Edit(1), &press);
      }
    } else if (path == "commit") {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(Edit(1), &commit);
    } else if (path == "paste") {
      if (!ClipboardWorks()) QSKIP("no clipboard on this display (headless Wayland has no seat)");
      QApplication::clipboard()->setText(text);
      QTest::keyClick(Edit(1), Qt::Key_V, Qt::ControlModifier);
    } else {
      Drop(text);
    }
    QCOMPARE(Edit(1)->text(), field);
    PressEnter();
    QCOMPARE(Edit(2)->text(), shown);
  }

  // A drop lands at the mouse and keeps the part that fits in the room the
  // field has left; the input method stays off in the value field only.
  void dropKeepsWhatFitsAndTheInputMethodIsOff() {
    static_cast<ui::ValueEdit*>(Edit(1))->SetProgramText("12345");
    Drop("67890123");
    QCOMPARE(Edit(1)->text(), QStringLiteral("1234567890"));
    Drop("5");
    QCOMPARE(Edit(1)->text(), QStringLiteral("1234567890"));
    QVERIFY(!Edit(1)->inputMethodQuery(Qt::ImEnabled).toBool());
    QVERIFY(Edit(2)->testAttribute(Qt::WA_InputMethodEnabled) == !Edit(2)->isReadOnly());
  }

  void valueFieldTakesTenTypedOrPastedCharacters() {
    TypeValue("123456789012");
    QCOMPARE(Edit(1)->text(), QStringLiteral("1234567890"));

    // The program itself writes the 11-character smallest value whole, and
    // nothing more can be typed onto it.
    SetValueByCommand("-2147483648");
    Edit(1)->end(false);
    QTest::keyClicks(Edit(1), "9");
    QCOMPARE(Edit(1)->text(), QStringLiteral("-2147483648"));
    // Once shorter again, the typing limit is ten once more.
    QTest::keyClick(Edit(1), Qt::Key_Backspace);
    QTest::keyClick(Edit(1), Qt::Key_Backspace);
    QTest::keyClicks(Edit(1), "789");
    QCOMPARE(Edit(1)->text(), QStringLiteral("-214748367"));

    TypeValue("");
    if (!ClipboardWorks()) QSKIP("no clipboard on this display (headless Wayland has no seat)");
    QApplication::clipboard()->setText(QStringLiteral("12345678901234"));
    QTest::keyClick(Edit(1), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Edit(1)->text(), QStringLiteral("1234567890"));
  }

  // Digit k of the ruler must stand over character k of the value field, as
  // drawn, within one device pixel, at any scale (QT_SCALE_FACTOR): compare
  // where ink falls in the two rows, for the first and the last five digits
  // apart, so that a ruler of another pitch shows too.
  void rulerStandsOverTheValueFieldsCharacters() {
    TypeValue("1234567890");
    Edit(1)->setCursorPosition(0);
    Edit(1)->clearFocus();  // no cursor in the picture
    const QImage picture = form_->grab().toImage();
    const qreal scale = picture.devicePixelRatio();
    const auto inDevicePixels = [scale](const QRect& r) {
      return QRect(
          QPoint(qRound(r.left() * scale), qRound(r.top() * scale)),
          QPoint(qRound((r.right() + 1) * scale) - 1, qRound((r.bottom() + 1) * scale) - 1));
    };
    const QRect ruler = inDevicePixels(Control("Label3")->geometry());
    const QRect field = inDevicePixels(Edit(1)->geometry().adjusted(3, 3, -3, -3));
    const auto inkColumns = [&picture](int top, int bottom, int left, int right) {
      QVector<int> ink;
      for (int x = left; x <= right; ++x) {
        int dark = 0;
        for (int y = top; y <= bottom; ++y) dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
        ink << dark;
      }
      return ink;
    };
    const auto bestShift = [](const QVector<int>& above, const QVector<int>& below, int reach) {
      int best = 0;
      long bestScore = 0;
      for (int shift = -reach; shift <= reach; ++shift) {
        long score = 0;
        for (int x = 0; x < above.size(); ++x) {
          const int y = x + shift;
          if (y >= 0 && y < below.size()) score += long(above[x]) * below[y];
        }
        if (score > bestScore) {
          bestScore = score;
          best = shift;
        }
      }
      return bestScore > 0 ? best : INT_MAX;
    };
    const int reach = qCeil(4 * scale);
    const int middle = field.left() + qRound(5 * 7 * scale) + 3;  // between 5 and 6
    for (const auto& [left, right, what] : {std::tuple{field.left(), middle, "digits 1-5"},
                                            std::tuple{middle, field.right(), "digits 6-0"}}) {
      const int shift = bestShift(inkColumns(ruler.top(), ruler.bottom(), left, right),
                                  inkColumns(field.top(), field.bottom(), left, right), reach);
      QVERIFY2(shift != INT_MAX, qPrintable(QStringLiteral("%1: no ink found").arg(what)));
      QVERIFY2(qAbs(shift) <= 1, qPrintable(QStringLiteral("%1: %2 device px apart at scale %3")
                                                .arg(what)
                                                .arg(shift)
                                                .arg(scale)));
    }
  }

  // Every caption fits its control at any scale: text wider than its
  // control is cut off where it is drawn.
  void captionsFitTheirControls() {
    for (QWidget* control : form_->findChildren<QWidget*>()) {
      QString caption;
      qreal room = control->width();
      if (auto* label = qobject_cast<QLabel*>(control)) {
        caption = label->text();
      } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        caption = box->text();
        room -= box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
      } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        caption = button->text();
        room -= 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
      }
      if (caption.isEmpty()) continue;
      const qreal width = QFontMetricsF(control->font()).horizontalAdvance(caption);
      QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 \"%2\": %3 px of text in %4 px")
                                             .arg(control->objectName(), caption)
                                             .arg(width)
                                             .arg(room)));
    }
  }

  void commands_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    for (const auto& row : window::cases::kCommandCases) {
      QTest::newRow(Chars(row.note))
          << Text(row.zone) << Text(row.start) << row.button << Text(row.value) << Text(row.shown);
    }
  }

  void commands() {
    QFETCH(QString, zone);
    QFETCH(QString, start);
    QFETCH(int, button);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    UseZone(qPrintable(zone));
    SetValueByCommand(start);
    Click(Button(button));
    QCOMPARE(FieldTexts(), QStringList({value, shown, ""}));
  }

  void backStepToANegativeValueChangesNothing_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("button");
    for (const auto& row : window::cases::kRefusedBackSteps) {
      QTest::newRow(Chars(row.note)) << Text(row.start) << row.button;
    }
  }

  void backStepToANegativeValueChangesNothing() {
    QFETCH(QString, start);
    QFETCH(int, button);
    TypeValue("1000000000");
    PressEnter();
    TypeValue(start);
    const QStringList before = FieldTexts();
    Click(Button(button));
    QCOMPARE(FieldTexts(), before);
  }

  void transcribingLeavesOnlyCurrentTimeAndEnter() {
    TypeValue("1000000000");
    Click(Switch());
    // Where the step and cut buttons stood, a click meets the bare window.
    for (const int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
      const QPoint at = Button(n)->geometry().center();
      QCOMPARE(form_->childAt(at), nullptr);
      QTest::mouseClick(form_.get(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(FieldTexts(), QStringList({"1000000000", "", ""}));

    Click(Button(12));
    QCOMPARE(FieldTexts(), QStringList({"", "Tue Aug 27 10:38:14 2002", "1030412294"}));
    TypeValue("1000000000");
    PressEnter();
    QCOMPARE(FieldTexts(), QStringList({"", "Sun Sep 09 10:46:40 2001", "1000000000"}));
  }

  void currentTimeOutsideTheRangeIsMinusOne() {
    platform_.clock = {2040, 1, 1, 0, 0, 0};
    Click(Button(12));
    QCOMPARE(FieldTexts(), QStringList({"-1", "Thu Jan 01 08:59:59 1970", ""}));
  }
};

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "WindowTest.moc"
