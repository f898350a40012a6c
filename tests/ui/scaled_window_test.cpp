// Both windows at the scale factor the test runs with (QT_SCALE_FACTOR), in
// the language of the environment (English or Japanese), and under the
// desktop font size that TEST_DESKTOP_FONT_POINTS gives (Qt's 9 points when
// unset): the design grows with a larger font, no two controls overlap, no
// text is cut off, and the pictures stay crisp pixel art.

#include "desktop_font.h"
#include "recording_form.h"
#include <outcome_names.h>

#include <aboutmain.h>
#include <application_setup.h>
#include <console_window.h>
#include <design_size.h>
#include <last_request_label.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(kolvane::Ending)

using namespace kolvane;

namespace {

// The narrowest margin the windows were drawn with: right of the open hand.
constexpr int kRightMargin = 3;

// The controls of a window, each with its place in the window.
QList<std::pair<QString, QRect>> controlsOf(QWidget& window, QWidget& area) {
    QList<std::pair<QString, QRect>> controls;
    const auto children = area.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isVisible() && !child->isWindow()) {
            controls.append(
                {child->objectName(), QRect(child->mapTo(&window, QPoint(0, 0)), child->size())});
        }
    }
    return controls;
}

// The picture as it must look on screen: every pixel of it repeated, none
// blended with its neighbours.
// picture: the name of one of the XPM files the program is built from.
QImage nearestNeighbour(const QString& picture, int size) {
    return QImage(QStringLiteral(KOLVANE_PICTURES "/") + picture)
        .convertToFormat(QImage::Format_ARGB32)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Whether picture stands in shown at some place, pixel for pixel, with
// the plain button face where it is transparent.
bool showsExactly(const QImage& shown, const QImage& face, const QImage& picture) {
    for (int top = 0; top + picture.height() <= shown.height(); ++top) {
        for (int left = 0; left + picture.width() <= shown.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.height(); ++y) {
                for (int x = 0; same && x < picture.width(); ++x) {
                    const QRgb want = picture.pixel(x, y);
                    const QRgb seen = shown.pixel(left + x, top + y);
                    same =
                        qAlpha(want) == 255 ? seen == want : seen == face.pixel(left + x, top + y);
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

// The lowest row of image in which anything is painted over the background,
// which its bottom left pixel shows; -1 if none.
int lowestInkRow(const QImage& image) {
    const QRgb background = image.pixel(0, image.height() - 1);
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                return y;
            }
        }
    }
    return -1;
}

// How many rows of screen pixels of a label's text fall below its bottom
// edge: the label is painted once more with room to spare below it.
int rowsCutOffBelow(QLabel& label) {
    const QSize placed = label.size();
    label.resize(placed.width(), placed.height() * 2);
    const QImage roomy = label.grab().toImage();
    label.resize(placed);
    const int shownRows = qRound(placed.height() * label.devicePixelRatioF());
    return std::max(0, lowestInkRow(roomy) + 1 - shownRows);
}

} // namespace

class ScaledWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noTwoControlsOverlap_data();
    void noTwoControlsOverlap();
    void noTextIsCutOff_data();
    void noTextIsCutOff();
    void buttonPicturesAreCrisp_data();
    void buttonPicturesAreCrisp();
    void windowIconIsCrispAtEverySize();
    void designGrowsWithTheDesktopFont();
    void routerConsoleOpensWithinTheScreen();
    void lastRequestLeavesTheStatusTextWhole_data();
    void lastRequestLeavesTheStatusTextWhole();

private:
    std::unique_ptr<RecordingForm> form_;
    TForm2* about_ = nullptr;
};

void ScaledWindowTest::initTestCase() {
    useTestDesktopFont();
    kolvane::setUpApplication();
    kolvane::installTranslators(QStringLiteral(KOLVANE_BUILT_TRANSLATIONS));
    QApplication::setQuitOnLastWindowClosed(false);
    qInfo("scale factor %g, language %s, desktop font %g pt", qApp->devicePixelRatio(),
          qPrintable(QLocale::system().uiLanguages().value(0)), QApplication::font().pointSizeF());
}

void ScaledWindowTest::init() {
    form_ = std::make_unique<RecordingForm>();
    about_ = &form_->aboutWindow();
    form_->show();
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_));
}

void ScaledWindowTest::cleanup() {
    about_ = nullptr;
    form_.reset();
}

void ScaledWindowTest::noTwoControlsOverlap_data() {
    QTest::addColumn<bool>("about");
    QTest::addColumn<int>("widening");

    QTest::newRow("main window as drawn") << false << 0;
    QTest::newRow("main window widened") << false << 213;
    QTest::newRow("About window") << true << 0;
}

void ScaledWindowTest::noTwoControlsOverlap() {
    QFETCH(bool, about);
    QFETCH(int, widening);

    QWidget& window = about ? static_cast<QWidget&>(*about_) : *form_;
    const int width = window.width() + widening;
    window.resize(width, window.height());
    QTRY_COMPARE(window.width(), width);
    auto controls = controlsOf(window, about ? window : *form_->centralWidget());
    if (!about) {
        const QWidget& status = *form_->statusBar();
        controls.append({status.objectName(), status.geometry()});
    }
    QVERIFY(controls.size() >= 6);

    for (qsizetype first = 0; first < controls.size(); ++first) {
        const auto& [name, place] = controls.at(first);
        QVERIFY2(window.rect().contains(place), qPrintable(name));
        // The status bar runs along the whole bottom edge; nothing else
        // crowds the right edge.
        if (name != QLatin1String("StatusBar1")) {
            QVERIFY2(place.x() + place.width() <= window.width() - kRightMargin,
                     qPrintable(name + QStringLiteral(" ends at %1").arg(place.right())));
        }
        for (qsizetype second = first + 1; second < controls.size(); ++second) {
            const auto& [otherName, otherPlace] = controls.at(second);
            QVERIFY2(!place.intersects(otherPlace),
                     qPrintable(name + QLatin1String(" overlaps ") + otherName));
        }
    }
}

void ScaledWindowTest::noTextIsCutOff_data() {
    QTest::addColumn<bool>("about");
    QTest::newRow("main window") << false;
    QTest::newRow("About window") << true;
}

void ScaledWindowTest::noTextIsCutOff() {
    QFETCH(bool, about);

    const QWidget& window = about ? static_cast<QWidget&>(*about_) : *form_;
    // The texts that the fitting rule sizes; the rest stand in layouts.
    QList<const QWidget*> texts;
    for (const auto* label : window.findChildren<QLabel*>()) {
        texts.append(label);
    }
    for (const auto* box : window.findChildren<QCheckBox*>()) {
        texts.append(box);
    }
    QVERIFY(texts.size() >= 4);
    for (const QWidget* control : texts) {
        QVERIFY2(control->width() >= control->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 \"%2\" is %3 wide, its text needs %4")
                                .arg(control->objectName(), control->property("text").toString())
                                .arg(control->width())
                                .arg(control->sizeHint().width())));
    }
    // Labels write from their top down, so their text can only be cut at
    // the bottom: by the descent of a g, or a parenthesis reaching deeper.
    for (auto* label : window.findChildren<QLabel*>()) {
        if (label->window() != &window || label->parentWidget()->layout() != nullptr) {
            continue; // the About window's, checked in its own row; or in a layout
        }
        QVERIFY(label->alignment() & Qt::AlignTop);
        const int lost = rowsCutOffBelow(*label);
        QVERIFY2(lost == 0,
                 qPrintable(QStringLiteral("%1 \"%2\" loses %3 rows of pixels at its bottom")
                                .arg(label->objectName(), label->text())
                                .arg(lost)));
    }
}

void ScaledWindowTest::buttonPicturesAreCrisp_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picture");

    QTest::newRow("Connect") << "SpeedButton1"
                             << "telephone.xpm";
    QTest::newRow("Disconnect") << "SpeedButton2"
                                << "cross.xpm";
    QTest::newRow("Get Provider List") << "SpeedButton3"
                                       << "hand.xpm";
}

void ScaledWindowTest::buttonPicturesAreCrisp() {
    QFETCH(QString, button);
    QFETCH(QString, picture);

    auto& shownButton = *form_->findChild<QToolButton*>(button);
    // Under a light theme the black lines stay black.
    QCOMPARE(shownButton.palette().color(QPalette::ButtonText), QColor(Qt::black));
    const QImage shown = shownButton.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QIcon icon = shownButton.icon();
    shownButton.setIcon(QIcon());
    const QImage face = shownButton.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    shownButton.setIcon(icon);

    const qreal scale = shownButton.devicePixelRatioF();
    const int size = qRound(shownButton.iconSize().width() * scale);
    QVERIFY2(
        showsExactly(shown, face, nearestNeighbour(picture, size)),
        qPrintable(QStringLiteral("no %1 x %1 picture found at scale %2").arg(size).arg(scale)));
}

void ScaledWindowTest::windowIconIsCrispAtEverySize() {
    const QIcon icon = form_->windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    // The window manager picks among these.
    QVERIFY2(sizes.contains(QSize(32, 32)) && sizes.contains(QSize(64, 64)) &&
                 sizes.contains(QSize(96, 96)),
             qPrintable(QString::number(sizes.size())));
    for (const int size : {32, 48, 64, 96}) {
        const QImage drawn =
            icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn, nearestNeighbour(QStringLiteral("kolvane.xpm"), size));
    }
}

// 9 points is 12 pixels on the 96 dpi screen the windows were drawn for; a
// larger desktop font grows text and places alike, a smaller one nothing,
// and neither window grows beyond its room on the screen.
void ScaledWindowTest::designGrowsWithTheDesktopFont() {
    const qreal desktopPixels = QApplication::font().pointSizeF() * 96 / 72;
    const qreal fontScale = std::max<qreal>(1, desktopPixels / 12);
    const QSize room = roomForWindow(*form_);
    for (QWidget* window : {static_cast<QWidget*>(form_.get()), static_cast<QWidget*>(about_)}) {
        QVERIFY2(window->width() <= room.width() && window->height() <= room.height(),
                 qPrintable(window->objectName()));
    }
    const auto grown = [fontScale](int length) { return int(std::lround(length * fontScale)); };
    QCOMPARE(about_->size(), QSize(grown(233), grown(54)));
    if (grown(287) > room.width() || grown(235) > room.height()) {
        // It grew as far as its room let it.
        QVERIFY(form_->width() >= room.width() - 1 || form_->height() >= room.height() - 1);
        return;
    }
    QCOMPARE(form_->size(), QSize(grown(287), grown(235)));
    QCOMPARE(form_->minimumSize(), form_->size());
    QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("Address"))->font().pixelSize(), grown(12));
    // Edges grow, so that controls that touched still touch.
    QCOMPARE(
        form_->findChild<QWidget*>(QStringLiteral("Edit1"))->geometry(),
        QRect(QPoint(grown(72), grown(28)), QPoint(grown(72 + 89), grown(28 + 20)) - QPoint(1, 1)));
    QCOMPARE(form_->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->iconSize(),
             QSize(grown(16), grown(16)));
}

// At 200 % the screen is 640 x 400: too small for the console as drawn and
// the room left for a title bar and panels.
void ScaledWindowTest::routerConsoleOpensWithinTheScreen() {
    form_->showConsoleWindow();
    ConsoleWindow& console = form_->consoleWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    const QRect available = console.screen()->availableGeometry();
    const auto where = [&](const QRect& place) {
        return qPrintable(QStringLiteral("%1,%2 %3x%4 on a screen of %5x%6")
                              .arg(place.x())
                              .arg(place.y())
                              .arg(place.width())
                              .arg(place.height())
                              .arg(available.width())
                              .arg(available.height()));
    };
    QVERIFY2(available.contains(console.frameGeometry()), where(console.frameGeometry()));
    for (const QPushButton* button : console.findChildren<QPushButton*>()) {
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(available.contains(place), where(place));
    }
}

void ScaledWindowTest::lastRequestLeavesTheStatusTextWhole_data() {
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("provider");
    QTest::addColumn<Ending>("outcome");
    QTest::addColumn<int>("widening");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("nameAloneCut");

    // A session ends on "No Login"; the longer texts pass while the next
    // one runs.
    const QByteArray longName = "SoraTsushin_ISDN64_AccessPoint_Tokyo";
    QTest::newRow("long name, session over")
        << QByteArray("No Login") << longName << Ending::ClosedBeforeCommands << 0 << true << true;
    QTest::newRow("long name, longest status")
        << QByteArray("Send Admin Password") << longName << Ending::ClosedBeforeCommands << 0
        << true << false;
    QTest::newRow("long name, window widened afterwards")
        << QByteArray("No Login") << longName << Ending::ClosedBeforeCommands << 613 << false
        << false;
    QTest::newRow("short name") << QByteArray("No Login") << QByteArray("HanaNet")
                                << Ending::CommandsSent << 0 << false << false;
}

void ScaledWindowTest::lastRequestLeavesTheStatusTextWhole() {
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, provider);
    QFETCH(Ending, outcome);
    QFETCH(int, widening);
    QFETCH(bool, cut);
    QFETCH(bool, nameAloneCut);

    // The label follows the status text through the bar's layout, which
    // runs on posted events, one resize setting off the next.
    const auto laidOut = [] {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
        }
    };
    form_->addProvider(provider.toStdString());
    form_->setStatusText(status.toStdString());
    form_->showOutcome(kolvane::testing::outcomeOf(Request::Connect, outcome, 0));
    laidOut();
    // Widened afterwards, the window gives the label the room it gains.
    const int width = form_->width() + widening;
    form_->resize(width, form_->height());
    QTRY_COMPARE(form_->width(), width);
    laidOut();

    const QStatusBar& bar = *form_->statusBar();
    auto& label = *form_->findChild<LastRequestLabel*>("LastRequest");
    // The status text is whole, and a space at least keeps the two texts
    // apart.
    const auto& statusText = *bar.findChild<QLabel*>("StatusText");
    const QFontMetrics metrics = statusText.fontMetrics();
    QVERIFY(bar.rect().contains(statusText.geometry()));
    // The bar grows with the text: no line of it is cut at the bottom.
    QVERIFY2(statusText.height() >= statusText.sizeHint().height(),
             qPrintable(QStringLiteral("%1 high for a text of %2")
                            .arg(statusText.height())
                            .arg(statusText.sizeHint().height())));
    const int statusEnd = statusText.x() + statusText.contentsRect().left() +
                          metrics.horizontalAdvance(statusText.text()) +
                          metrics.horizontalAdvance(u' ');
    QVERIFY2(statusEnd <= label.x() + label.contentsRect().left(),
             qPrintable(QStringLiteral("status text ends at %1, the label starts at %2")
                            .arg(statusEnd)
                            .arg(label.x())));
    QVERIFY(bar.rect().contains(label.geometry()));
    QVERIFY(!label.geometry().intersects(bar.findChild<QSizeGrip*>()->geometry()));

    const QString shown = label.shownText();
    QVERIFY2(label.fontMetrics().horizontalAdvance(shown) <= label.contentsRect().width(),
             qPrintable(shown));
    QCOMPARE(shown != label.text(), cut);
    QCOMPARE(label.toolTip(), cut ? label.text() : QString());
    QCOMPARE(shown.contains(u'…'), cut);
    // Where the translation puts the name: the words before it and after it.
    const QString name = QString::fromLatin1(provider);
    const qsizetype at = label.text().indexOf(name);
    QVERIFY(at >= 0);
    const QString before = label.text().left(at);
    const QString after = label.text().mid(at + name.size());
    if (cut) {
        // The name gives way first: what stands before it stays whole, and
        // something of what became of the request still follows it.
        QVERIFY2(shown.startsWith(before), qPrintable(shown));
        const qsizetype ellipsis = shown.indexOf(u'…');
        QVERIFY2(ellipsis >= before.size() && ellipsis + 1 < shown.size(), qPrintable(shown));
    }
    // A window that the screen keeps below its design's size has less room.
    const bool asDesigned = form_->width() >= std::lround(287 * desktopFontScale()) + widening;
    if (nameAloneCut && asDesigned) {
        QVERIFY2(shown.endsWith(after), qPrintable(shown));
    }
    // What is painted is the cut text: the same pixels as the label showing
    // just that, at the same width.
    label.setFixedWidth(label.width());
    const QImage painted = label.grab().toImage();
    label.setText(shown);
    QCOMPARE(label.grab().toImage(), painted);
}

QTEST_MAIN(ScaledWindowTest)
#include "scaled_window_test.moc"
