// Every text of the three windows must stand out from what is behind it by
// at least 4.5:1, and the focus of every control by 3:1, under a light and
// under a dark system palette, at the scale factor and desktop font size
// the test runs with (desktop_font.h). The colours are read from the pixels the
// windows paint at the screen's scale, not from their settings: small glyphs
// drawn with smoothed edges may never reach their own colour.

#include "desktop_font.h"
#include "recording_form.h"
#include <outcome_names.h>

#include <aboutmain.h>
#include <application_setup.h>
#include <contrast.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace kolvane;

namespace {

QPalette lightPalette() {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// A dark theme as desktops ship them: light text on dark grey.
QPalette darkPalette() {
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
        dark.setColor(group, QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
        dark.setColor(group, QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
        dark.setColor(group, QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        dark.setColor(group, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return dark;
}

struct Measured {
    QColor text;
    QColor background;
    double ratio = 0;
};

QString describe(const Measured& measured) {
    return QStringLiteral("text %1 on %2: %3:1")
        .arg(measured.text.name(), measured.background.name())
        .arg(measured.ratio, 0, 'f', 2);
}

// The image's pixels wholly inside area, which is in window coordinates.
QRect devicePixels(const QImage& image, const QRect& area) {
    const qreal scale = image.devicePixelRatio();
    const QPoint topLeft(qCeil(area.left() * scale), qCeil(area.top() * scale));
    const QPoint pastEnd(qFloor((area.right() + 1) * scale), qFloor((area.bottom() + 1) * scale));
    return QRect(topLeft, pastEnd - QPoint(1, 1)) & image.rect();
}

// The background is read from the edge of area, which text does not reach:
// every colour that covers a tenth of the edge counts, since a gradient face
// has many. The text is the colour inside that stands out most from the
// commonest of them (seen often enough not to be a stray pixel), and must
// read against each.
Measured measure(const QImage& image, const QRect& area) {
    const QRect pixels = devicePixels(image, area);
    QHash<QRgb, int> inside;
    QHash<QRgb, int> edge;
    int edgePixels = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb colour = image.pixel(x, y) | 0xff000000;
            ++inside[colour];
            if (x == pixels.left() || x == pixels.right() || y == pixels.top() ||
                y == pixels.bottom()) {
                ++edge[colour];
                ++edgePixels;
            }
        }
    }
    Measured measured;
    int most = 0;
    for (auto it = edge.cbegin(); it != edge.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            measured.background = QColor(it.key());
        }
    }
    double standsOut = 0;
    for (auto it = inside.cbegin(); it != inside.cend(); ++it) {
        const double ratio = contrast::ratio(QColor(it.key()), measured.background);
        if (it.value() >= 2 && ratio > standsOut) {
            standsOut = ratio;
            measured.text = QColor(it.key());
        }
    }
    measured.ratio = standsOut;
    for (auto it = edge.cbegin(); it != edge.cend(); ++it) {
        if (it.value() * 10 >= edgePixels) {
            measured.ratio =
                std::min(measured.ratio, contrast::ratio(measured.text, QColor(it.key())));
        }
    }
    return measured;
}

// The window as the screen shows it: at the screen's scale factor, glyphs
// with the smoothed edges they are drawn with.
QImage rendered(QWidget& window) {
    const qreal scale = window.devicePixelRatioF();
    QImage image((QSizeF(window.size()) * scale).toSize(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::magenta);
    window.render(&image);
    return image;
}

QRect inWindow(const QWidget& widget, const QRect& area) {
    return area.translated(widget.mapTo(widget.window(), QPoint(0, 0)));
}

// Where a control draws its text, in its window.
QRect textArea(QWidget& widget) {
    if (auto* checkBox = qobject_cast<QCheckBox*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(checkBox);
        return inWindow(
            widget, widget.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, checkBox));
    }
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // Inside the face's one-pixel bevel.
        return inWindow(widget, widget.style()
                                    ->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, combo)
                                    .adjusted(0, 1, 0, -1));
    }
    if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        // Within the face: a focused button rings the face with lines of
        // the focus colour, which are not behind the text.
        const QSize text = button->fontMetrics().size(0, button->text()) + QSize(2, 0);
        return inWindow(
            widget, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, text, button->rect()));
    }
    if (qobject_cast<QLineEdit*>(&widget) != nullptr) {
        return inWindow(widget, widget.rect().adjusted(2, 2, -2, -2));
    }
    if (qobject_cast<QStatusBar*>(&widget) != nullptr) {
        // Left of the size grip.
        return inWindow(widget, widget.rect().adjusted(0, 2, -20, -2));
    }
    return inWindow(widget, widget.rect());
}

// How plainly focus shows: the contrast between the pixels as painted with
// the focus and as painted without it, reached by a line of changed pixels
// as long as the control is wide. A caret alone falls short of that; a
// frame around the control, or around a check box's text, does not.
double focusContrast(const QImage& unfocused, const QImage& focused, const QWidget& control) {
    QList<double> ratios;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                ratios.append(
                    contrast::ratio(QColor(focused.pixel(x, y)), QColor(unfocused.pixel(x, y))));
            }
        }
    }
    const qreal scale = focused.devicePixelRatio();
    const auto line = qsizetype(control.width() * scale * scale);
    if (ratios.size() < line) {
        return 1.0;
    }
    std::nth_element(ratios.begin(), ratios.begin() + (line - 1), ratios.end(),
                     std::greater<double>());
    return ratios.at(line - 1);
}

} // namespace

Q_DECLARE_METATYPE(QPalette)

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void luminanceFollowsTheSrgbCurve();
    void shadeKeepsHueAndChangesNoMoreThanNeeded_data();
    void shadeKeepsHueAndChangesNoMoreThanNeeded();
    void everyTextReads_data();
    void everyTextReads();
    void selectedTextReads_data();
    void selectedTextReads();
    void openListRowsRead_data();
    void openListRowsRead();
    void picturesStayVisible_data();
    void picturesStayVisible();
    void focusIsVisible_data();
    void focusIsVisible();

private:
    QList<std::pair<QString, QPalette>> themes() const;
    void addPaletteRows();
    void buildUnder();

    std::unique_ptr<RecordingForm> form_;
    TForm2* about_ = nullptr;
    // What the desktop's platform theme gives, when one is named.
    QPalette desktop_;
};

void ContrastTest::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    desktop_ = QApplication::palette();
    useTestDesktopFont();
    if (qEnvironmentVariable("GTK_THEME").endsWith(QLatin1String(":dark"))) {
        QVERIFY2(desktop_.color(QPalette::Window).lightness() < 128,
                 "no dark palette from the platform theme: is qt6-gtk-platformtheme installed?");
    }
    kolvane::setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
}

void ContrastTest::init() {}

void ContrastTest::cleanup() {
    about_ = nullptr;
    form_.reset();
    QApplication::setPalette(lightPalette());
}

void ContrastTest::shadeKeepsHueAndChangesNoMoreThanNeeded_data() {
    QTest::addColumn<QColor>("designed");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("lightnessChange"); // -1 darker, 0 kept, 1 lighter

    const QColor light(0xef, 0xef, 0xef);
    const QColor dark(0x35, 0x35, 0x35);
    QTest::newRow("blue on light, already readable") << QColor(0, 0, 255) << light << 0;
    QTest::newRow("red on light") << QColor(255, 0, 0) << light << -1;
    QTest::newRow("aqua on light") << QColor(0, 255, 255) << light << -1;
    QTest::newRow("blue on dark") << QColor(0, 0, 255) << dark << 1;
    QTest::newRow("green on dark") << QColor(0, 128, 0) << dark << 1;
    QTest::newRow("aqua on dark, already readable") << QColor(0, 255, 255) << dark << 0;
    QTest::newRow("black on dark") << QColor(0, 0, 0) << dark << 1;
    QTest::newRow("teal on white, already readable")
        << QColor(0, 128, 128) << QColor(Qt::white) << 0;
}

// The measure must agree with the textbook sRGB formula for every channel
// value a colour can hold.
void ContrastTest::luminanceFollowsTheSrgbCurve() {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    for (int value = 0; value <= 0xffff; ++value) {
        const QColor grey(QRgba64::fromRgba64(value, value, value, 0xffff));
        const double expected = linear(grey.redF());
        QVERIFY2(std::abs(contrast::luminance(grey) - expected) <= 1e-14 * expected,
                 qPrintable(QString::number(value)));
    }
    QCOMPARE(contrast::ratio(Qt::black, Qt::white), 21.0);
}

void ContrastTest::shadeKeepsHueAndChangesNoMoreThanNeeded() {
    QFETCH(QColor, designed);
    QFETCH(QColor, background);
    QFETCH(int, lightnessChange);

    const QColor shade = contrast::readableShade(designed, background);
    QVERIFY2(contrast::ratio(shade, background) >= 4.5, qPrintable(shade.name()));
    QCOMPARE(shade.hslHue(), designed.hslHue());
    const int change = shade.lightness() - designed.lightness();
    QCOMPARE((change > 0) - (change < 0), lightnessChange);
    // One step less and it would not read.
    if (change != 0) {
        const QColor lessChanged = QColor::fromHsl(shade.hslHue(), shade.hslSaturation(),
                                                   shade.lightness() - lightnessChange);
        QVERIFY2(contrast::ratio(lessChanged, background) < 4.5, qPrintable(lessChanged.name()));
    }
}

// Light and dark; run with a platform theme (gtk3 with
// GTK_THEME=Adwaita:dark, say), also the palette it gives.
QList<std::pair<QString, QPalette>> ContrastTest::themes() const {
    QList<std::pair<QString, QPalette>> themes = {{QStringLiteral("light"), lightPalette()},
                                                  {QStringLiteral("dark"), darkPalette()}};
    const QString theme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME");
    if (!theme.isEmpty()) {
        themes.append({theme + QLatin1Char(' ') + qEnvironmentVariable("GTK_THEME"), desktop_});
    }
    return themes;
}

void ContrastTest::addPaletteRows() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QPalette>("builtUnder");
    for (const auto& [name, palette] : themes()) {
        QTest::newRow(qPrintable(name)) << palette << palette;
    }
    // The theme changes while the program runs.
    QTest::newRow("light, then dark") << darkPalette() << lightPalette();
    QTest::newRow("dark, then light") << lightPalette() << darkPalette();
}

void ContrastTest::buildUnder() {
    QFETCH(QPalette, palette);
    QFETCH(QPalette, builtUnder);

    QApplication::setPalette(builtUnder);
    form_ = std::make_unique<RecordingForm>();
    about_ = &form_->aboutWindow();
    form_->addProvider("HanaNet");
    form_->addProvider("\x83\x5c\x83\x89\x92\xca\x90\x4d");
    form_->setDefaultRouteText("HanaNet");
    // The status bar's label, which is empty until a request ends.
    form_->showOutcome(kolvane::testing::outcomeOf(Request::Connect, Ending::CommandsSent, 1));
    for (const char* password : {"Edit2", "Edit3"}) {
        form_->findChild<QLineEdit*>(QLatin1String(password))->setText(QStringLiteral("pw"));
    }
    form_->show();
    form_->showConsoleWindow();
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_));
    QVERIFY(QTest::qWaitForWindowExposed(&form_->consoleWindow()));
    // The windows hear of a new palette through posted events.
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
    for (const QWidget* window : {static_cast<QWidget*>(form_.get()), static_cast<QWidget*>(about_),
                                  static_cast<QWidget*>(&form_->consoleWindow())}) {
        QCOMPARE(window->palette().color(QPalette::Window), palette.color(QPalette::Window));
    }
}

void ContrastTest::everyTextReads_data() {
    addPaletteRows();
}

void ContrastTest::everyTextReads() {
    buildUnder();
    QFETCH(QPalette, palette);
    QStringList unreadable;
    for (QWidget* window : {static_cast<QWidget*>(form_.get()), static_cast<QWidget*>(about_),
                            static_cast<QWidget*>(&form_->consoleWindow())}) {
        const QImage image = rendered(*window);
        // What is painted follows the theme now in force.
        QCOMPARE(measure(image, window->rect()).background, palette.color(QPalette::Window));
        QString lowest;
        double lowestRatio = 21;
        const auto controls = window->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            const bool hasText =
                qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control) ||
                qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control) ||
                qobject_cast<QPushButton*>(control) || qobject_cast<QStatusBar*>(control);
            if (!hasText || !control->isVisible() || control->window() != window) {
                continue;
            }
            const Measured measured = measure(image, textArea(*control));
            const QString found = control->objectName() + QLatin1Char(' ') + describe(measured);
            if (measured.ratio < lowestRatio) {
                lowestRatio = measured.ratio;
                lowest = found;
            }
            if (measured.ratio < contrast::kTextMinimum) {
                unreadable << found;
            }
        }
        qInfo("lowest in %s: %s", window->metaObject()->className(), qPrintable(lowest));
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
}

void ContrastTest::selectedTextReads_data() {
    addPaletteRows();
}

void ContrastTest::selectedTextReads() {
    buildUnder();
    about_->close();
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    auto& address = *form_->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    address.setFocus();
    address.selectAll();
    const QPalette painted = address.palette();
    const QColor highlight = painted.color(QPalette::Active, QPalette::Highlight);
    const QColor highlighted = painted.color(QPalette::Active, QPalette::HighlightedText);
    // The selection is painted in these very colours.
    const QImage image = rendered(*form_);
    const QRect area = devicePixels(image, textArea(address));
    int onHighlight = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            onHighlight += image.pixel(x, y) == highlight.rgb();
        }
    }
    QVERIFY(onHighlight > area.width());
    QVERIFY2(contrast::ratio(highlighted, highlight) >= contrast::kTextMinimum,
             qPrintable(highlighted.name() + QLatin1String(" on ") + highlight.name()));
}

void ContrastTest::openListRowsRead_data() {
    addPaletteRows();
}

void ContrastTest::openListRowsRead() {
    buildUnder();
    about_->close();
    auto& list = *form_->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    list.setCurrentIndex(1);
    list.showPopup();
    QAbstractItemView& view = *list.view();
    QVERIFY(QTest::qWaitForWindowExposed(view.window()));
    const QImage image = rendered(*view.window());

    for (int row = 0; row < list.count(); ++row) {
        // Inside the outline that marks the chosen row.
        const QRect rowArea = view.visualRect(view.model()->index(row, 0)).adjusted(2, 2, -2, -2);
        const QRect area(view.viewport()->mapTo(view.window(), rowArea.topLeft()), rowArea.size());
        const Measured measured = measure(image, area);
        qInfo("row %d %s", row, qPrintable(describe(measured)));
        QVERIFY2(measured.ratio >= contrast::kTextMinimum, qPrintable(describe(measured)));
        if (row == list.currentIndex()) {
            // The chosen row is written in the theme's colour for selected
            // text, not in the list's own colour.
            QCOMPARE(measured.text, view.palette().color(QPalette::HighlightedText));
        }
    }
    list.hidePopup();
}

void ContrastTest::picturesStayVisible_data() {
    addPaletteRows();
}

void ContrastTest::picturesStayVisible() {
    buildUnder();
    const QImage image = rendered(*form_);
    for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3"}) {
        auto& button = *form_->findChild<QToolButton*>(QLatin1String(name));
        // The picture with a ring of the button's face around it.
        const QRect picture =
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, button.iconSize(), button.rect())
                .adjusted(-1, -1, 1, 1);
        const Measured measured = measure(image, inWindow(button, picture));
        qInfo("%s %s", name, qPrintable(describe(measured)));
        QVERIFY2(measured.ratio >= contrast::kGraphicsMinimum,
                 qPrintable(name + QLatin1Char(' ') + describe(measured)));
    }
}

void ContrastTest::focusIsVisible_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QPalette>("builtUnder");
    QTest::addColumn<QString>("control");

    // Every control that the keyboard reaches, in each window.
    const char* const controls[] = {"Edit1",     "Edit2",   "CheckBox1",   "ComboBox1",
                                    "CheckBox2", "Button1", "ConsoleText", "CopyButton"};
    for (const auto& [name, palette] : themes()) {
        for (const char* control : controls) {
            QTest::addRow("%s, %s", qPrintable(name), control)
                << palette << palette << QString::fromLatin1(control);
        }
    }
}

// Focus given as a window gives it when it opens, not through the Tab key:
// it must show all the same.
void ContrastTest::focusIsVisible() {
    buildUnder();
    QFETCH(QString, control);
    auto& focusable = *form_->findChild<QWidget*>(control);
    QWidget& window = *focusable.window();
    if (&window != about_) {
        about_->close();
    }
    // The About window and the console open a second time as they did the
    // first.
    if (&window != form_.get()) {
        window.close();
        window.show();
    }
    window.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    // The caret shows steadily, so that both pictures hold it alike.
    QApplication::setCursorFlashTime(0);

    if (QWidget* focus = window.focusWidget()) {
        focus->clearFocus();
    }
    QVERIFY(QApplication::focusWidget() == nullptr);
    const QImage unfocused = rendered(window);
    focusable.setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(focusable.hasFocus());
    const QImage focused = rendered(window);

    const double shown = focusContrast(unfocused, focused, focusable);
    qInfo("%s focus %.2f:1", qPrintable(control), shown);
    QVERIFY2(shown >= contrast::kGraphicsMinimum,
             qPrintable(control + QStringLiteral(" focus shows at %1:1").arg(shown, 0, 'f', 2)));
}

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
