// The window as designed: places, sizes, captions, colours, the tab order,
// the hint, the ruler, contrast on every theme and scale.
#include "WindowTest.h"

namespace windowtest {

void WindowTest::layoutMatchesTheDesign_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("caption");
  for (const auto& row : window::cases::kDesignedLayout) {
    QTest::newRow(Chars(row.name))
        << Text(row.name) << QRect(row.x, row.y, row.width, row.height) << Text(row.caption);
  }
}

void WindowTest::layoutMatchesTheDesign() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, caption);
  QWidget* control = Control(name);
  QCOMPARE(control->geometry(), geometry);
  // Button1 is the one control that exists in the layout but must not be seen.
  QCOMPARE(control->isVisible(), name != "Button1");
  // The casts yield null for other kinds of control, so only the matching check runs.
  // QAbstractButton covers the check box as well as the push buttons. A text field has no caption
  // and must start empty, whatever its row says.
  if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), caption);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) QCOMPARE(button->text(), caption);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) QCOMPARE(edit->text(), QString());
}

void WindowTest::windowIsFixedAndTitled() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("Horvande"));
  QCOMPARE(form_->size(), QSize(343, 163));
  QCOMPARE(form_->minimumSize(), QSize(343, 163));
  QCOMPARE(form_->maximumSize(), QSize(343, 163));
  // With the minimum and maximum size equal, Qt clamps the request and the window keeps its size.
  form_->resize(600, 400);
  QCOMPARE(form_->size(), QSize(343, 163));
  // A Wayland client cannot place its window: the compositor does.
  if (!OnWayland()) QCOMPARE(form_->pos(), QPoint(285, 176));
  QVERIFY(!Switch()->isChecked());
  // Catches a control added to the window but not to kAllControls, which the tests that go through
  // that list would otherwise miss.
  QCOMPARE(form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
           kAllControls.size());
}

void WindowTest::iconIsA32PixelPicture() {
  const QIcon icon = form_->windowIcon();
  QVERIFY(!icon.isNull());
  const QImage image = icon.pixmap(32, 32).toImage();
  // QIcon does not enlarge a smaller picture to the size asked for, so this shows that the icon
  // holds one large enough.
  QCOMPARE(image.size(), QSize(32, 32));
  QSet<QRgb> colours;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) colours.insert(image.pixel(x, y));
  }
  // More than two colours rules out a blank or flat picture; the upper bound keeps it to a palette
  // of sixteen.
  QVERIFY2(colours.size() > 2 && colours.size() <= 16, qPrintable(QString::number(colours.size())));
}

void WindowTest::fieldsHaveTheirColoursAndModes() {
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
void WindowTest::windowTakesTheButtonFace() {
  // Held in an optional so that the guard can be ended before the function returns.
  std::optional<ThemeGuard> theme(std::in_place);
  QPalette palette = QApplication::palette();
  // The two roles get clearly different colours; with equal ones, a window that used the wrong
  // role would pass too.
  palette.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
  palette.setColor(QPalette::Button, QColor(0xd4, 0xd0, 0xc8));
  QApplication::setPalette(palette);
  // Built while the changed palette is in force, and compared only after the guard has ended, so
  // the colour has to be held by the window's own palette.
  const TForm1 form;
  theme.reset();
  QCOMPARE(form.palette().color(QPalette::Window), QColor(0xd4, 0xd0, 0xc8));
}

// Every text in the window stands out from the pixels behind it by at
// least 4.5 : 1 (WCAG's AA level), and the fields keep their colours: in
// the platform's own palette (Qt's light default, or a desktop theme such
// as GTK's Adwaita:dark when the test is run under it) and in a dark one.
void WindowTest::textsStandOutFromTheirBackground_data() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("the platform's palette") << false;
  QTest::newRow("Fusion with a dark palette") << true;
}

void WindowTest::textsStandOutFromTheirBackground() {
  QFETCH(bool, dark);
  const ThemeGuard theme;
  if (dark) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(DarkPalette());
  } else if (qEnvironmentVariable("GTK_THEME").endsWith(QLatin1String(":dark"))) {
    // Without this check, a run meant for a dark theme could pass on a light palette and prove
    // nothing.
    QVERIFY2(QApplication::palette().color(QPalette::Window).lightness() < 128,
             "GTK_THEME asks for a dark theme, but Qt's palette is not dark");
  }
  // The old window was built under the earlier style and palette. It is destroyed first because
  // the assignment alone would build the new window while the old one still existed.
  form_.reset();
  form_ = std::make_unique<TForm1>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  // Fills all three fields for the picture: with the switch on, Enter moves the value to the third
  // field and shows its date in the second. The switch then goes off again so that the hidden
  // buttons return, and a new value is typed into the first.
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
  // Takes an area in window coordinates and returns the strongest contrast found in it, with its
  // background. The picture is in device pixels, so the area is scaled first: at scale 2, x = 10
  // becomes 20.
  const auto contrastIn = [&](QRect area) {
    area = QRect(qRound(area.x() * scale), qRound(area.y() * scale), qRound(area.width() * scale),
                 qRound(area.height() * scale));
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) ++counts[picture.pixel(x, y)];
    }
    // The most frequent colour is taken as the background, which holds as long as the text covers
    // less of the area than the ground behind it.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
      if (it.value() > most) {
        most = it.value();
        background = it.key();
      }
    }
    // The strongest contrast counts, not the average, because smoothed edges blend text and
    // background into weaker shades. The start of 1.0 is a colour's ratio to itself, so an area
    // without any visible text comes out as weak.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
      best = std::max(best, ContrastRatio(it.key(), background));
    }
    return std::pair{best, QColor(background)};
  };
  // The margin leaves out the control's frame, whose dark lines could otherwise pass for readable
  // text.
  const auto inside = [this](const QString& name, int margin) {
    return Control(name)->geometry().adjusted(margin, margin, -margin, -margin);
  };
  // The third field is cut by 40 on the right so that the selection, at its left end, makes up
  // more of the area and its colour can win as the background.
  QList<std::pair<QString, QRect>> texts = {
      {"Label1", inside("Label1", 0)},
      {"Label2", inside("Label2", 0)},
      {"Label3", inside("Label3", 0)},
      {"Label4", inside("Label4", 0)},
      {"Edit1", inside("Edit1", 3)},
      {"Edit2", inside("Edit2", 3)},
      {"Edit3 selected", inside("Edit3", 3).adjusted(0, 0, -40, 0)},
  };
  // Button1 is left out because it is never shown.
  for (const int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    const QString name = QStringLiteral("Button%1").arg(n);
    texts.append({name, inside(name, 4)});
  }
  // The check box's square and the gap after it are skipped, since the square's outline could hide
  // a weak caption.
  const int indicator =
      Switch()->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Switch()) +
      Switch()->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, Switch());
  texts.append({"CheckBox1", Switch()->geometry().adjusted(indicator, 0, 0, 0)});

  // Weak texts are collected and judged at the end, so one run reports the ratio of each text and
  // not just the first that fails.
  QStringList weak;
  for (const auto& [name, area] : texts) {
    const auto [ratio, background] = contrastIn(area);
    qInfo("%-15s %5.1f : 1 on %s", qPrintable(name), ratio, qPrintable(background.name()));
    if (ratio < 4.5) weak << QStringLiteral("%1 %2:1").arg(name).arg(ratio, 0, 'f', 1);
  }
  // The fields' own colours, as drawn.
  const auto backgroundOf = [&](const QString& name) { return contrastIn(inside(name, 3)).second; };
  const QColor yellow(255, 255, 0);
  const QColor lime(0, 255, 0);
  QCOMPARE(backgroundOf("Edit1"), yellow);
  QCOMPARE(backgroundOf("Edit2"), lime);
  // Starts 45 further in, past the four selected characters, to see the field's own colour and not
  // that of the selection.
  QCOMPARE(contrastIn(inside("Edit3", 3).adjusted(45, 0, 0, 0)).second, lime);
  QVERIFY2(weak.isEmpty(), qPrintable(weak.join(", ")));
}

void WindowTest::tabWalksTheControlsInOrder_data() {
  QTest::addColumn<bool>("transcribing");
  QTest::addColumn<QStringList>("expected");
  // The order follows the design, not the button numbers. Edit1 stands at both ends because the
  // last Tab must come round to the start.
  QTest::newRow("all buttons") << false
                               << QStringList{"Edit1",   "CheckBox1", "Edit3",    "Edit2",
                                              "Button2", "Button8",   "Button3",  "Button9",
                                              "Button5", "Button10",  "Button6",  "Button11",
                                              "Button7", "Button4",   "Button12", "Edit1"};
  QTest::newRow("transcribing skips the hidden buttons")
      << true << QStringList{"Edit1", "CheckBox1", "Edit3", "Edit2", "Button12", "Edit1"};
}

void WindowTest::tabWalksTheControlsInOrder() {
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
  // Starts at 1 because the first name is already in the list: sixteen expected names take fifteen
  // Tabs. Each Tab goes to whichever control holds the focus by then.
  for (int i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(walked, expected);
}

void WindowTest::hintShowsEverywhereButOnTheValueField() {
  QCOMPARE(form_->toolTip(), kHint);
  const auto hintOver = [](QWidget* widget) {
    // A hint still on show from the last control would be taken for this one's. If it will not go,
    // the text returned equals neither the hint nor an empty string, so the comparison fails and
    // says why.
    if (!HideToolTip()) return QStringLiteral("(the last hint would not go)");
    const QPoint at = widget->rect().center();
    // The event is sent directly, which avoids waiting for the mouse to rest. Qt passes a tooltip
    // event that a child ignores up to its parent, so the window's one hint can serve its
    // controls.
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  QCOMPARE(hintOver(form_.get()), kHint);
  QCOMPARE(hintOver(Button(12)), kHint);
  QCOMPARE(hintOver(Edit(2)), kHint);
  QCOMPARE(hintOver(Control("Label3")), kHint);
  // The value field must keep the event from reaching the window, or the window's hint would show
  // here as well.
  QCOMPARE(hintOver(Edit(1)), QString());
  QToolTip::hideText();
}

// Digit k of the ruler must stand over character k of the value field, as
// drawn, within one device pixel, at any scale (QT_SCALE_FACTOR): compare
// where ink falls in the two rows, for the first and the last five digits
// apart, so that a ruler of another pitch shows too.
void WindowTest::rulerStandsOverTheValueFieldsCharacters() {
  TypeValue("1234567890");
  Edit(1)->setCursorPosition(0);
  Edit(1)->clearFocus();  // no cursor in the picture
  const QImage picture = form_->grab().toImage();
  const qreal scale = picture.devicePixelRatio();
  const auto inDevicePixels = [scale](const QRect& r) {
    // QRect's right and bottom name the last pixel inside, so the edge just past them is scaled
    // and one taken off. A right of 19 at scale 2 gives 39; scaling 19 itself would give 38 and
    // lose a column.
    return QRect(QPoint(qRound(r.left() * scale), qRound(r.top() * scale)),
                 QPoint(qRound((r.right() + 1) * scale) - 1, qRound((r.bottom() + 1) * scale) - 1));
  };
  const QRect ruler = inDevicePixels(Control("Label3")->geometry());
  const QRect field = inDevicePixels(Edit(1)->geometry().adjusted(3, 3, -3, -3));
  // Counts the dark pixels in each column, which gives a profile of where the strokes stand. The
  // field's yellow has a grey value of about 215, far above the limit of 100, so only the digits
  // count as ink.
  const auto inkColumns = [&picture](int top, int bottom, int left, int right) {
    QVector<int> ink;
    for (int x = left; x <= right; ++x) {
      int dark = 0;
      for (int y = top; y <= bottom; ++y) dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
      ink << dark;
    }
    return ink;
  };
  // Four pixels either way is less than the 7 between two characters, so a digit is not matched
  // with its neighbour.
  const int reach = qCeil(4 * scale);
  // Five characters of 7 pixels put the border 35 past the field's left edge at scale 1, and the
  // added 3 make it 38.
  const int middle = field.left() + qRound(5 * 7 * scale) + 3;  // between 5 and 6
  for (const auto& [left, right, what] : {std::tuple{field.left(), middle, "digits 1-5"},
                                          std::tuple{middle, field.right(), "digits 6-0"}}) {
    // Both rows are read over the same columns, so a shift between the profiles is directly the
    // distance between the digits.
    const QVector<int> above = inkColumns(ruler.top(), ruler.bottom(), left, right);
    const QVector<int> below = inkColumns(field.top(), field.bottom(), left, right);
    const int shift = inkprofile::BestShift(above, below, reach);
    // INT_MAX is the answer when there is no ink to compare. It is checked first, so that an empty
    // picture is reported as such and not as a huge distance.
    QVERIFY2(shift != INT_MAX, qPrintable(QStringLiteral("%1: no ink found").arg(what)));
    QVERIFY2(
        qAbs(shift) <= 1,
        qPrintable(
            QStringLiteral("%1: %2 device px apart at scale %3").arg(what).arg(shift).arg(scale)));
  }
}

// Every caption fits its control at any scale: text wider than its
// control is cut off where it is drawn.
void WindowTest::captionsFitTheirControls() {
  // Hidden controls are measured too, since the search does not depend on visibility.
  for (QWidget* control : form_->findChildren<QWidget*>()) {
    QString caption;
    qreal room = control->width();
    if (auto* label = qobject_cast<QLabel*>(control)) {
      caption = label->text();
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
      caption = box->text();
      // The square and the gap beside it take their width from the caption's room.
      room -= box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
              box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      caption = button->text();
      // The frame is taken off twice, once for each side.
      room -= 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    // Passes over text fields and other widgets for which no caption was read.
    if (caption.isEmpty()) continue;
    // Measured in fractions of a pixel, because rounding could hide a caption that is slightly too
    // wide at an uneven scale.
    const qreal width = QFontMetricsF(control->font()).horizontalAdvance(caption);
    QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 \"%2\": %3 px of text in %4 px")
                                           .arg(control->objectName(), caption)
                                           .arg(width)
                                           .arg(room)));
  }
}

}  // namespace windowtest
