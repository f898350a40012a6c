// The main window on its own: controls, layout, fonts, keyboard and the
// window's side of the session record, without a router.

#include "layout_checks.h"
#include "recording_form.h"
#include <outcome_names.h>

#include <application_setup.h>
#include <contrast.h>
#include <provider_list.h>
#include <router_session.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace kolvane;

namespace {

// The client area of the design. The status bar's row ends exactly at its edges (216 + 19 = 235
// high, 287 wide), and the resizing tests measure growth from this width, so a changed size means
// changed rows in the geometry tables too.
const QSize kClientSize(287, 235);

// Labels and check boxes may be wider than designed when the stand-in face
// needs more room for their text; everything else is exact.
enum class Sizing { Exact, FitsText };

// Goes through the text property, so one call serves labels and check boxes alike without a cast.
// A widget that has no such property gives an empty string. Used for failure messages.
QString visibleText(const QWidget& widget) {
    return widget.property("text").toString();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and, for a function with a _data
// partner, around each of its rows, so ticks, providers and typed text never pass from one row to
// the next. The style of QApplication does outlive a form: a test that changes it puts the old one
// back at its end.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsAsDesigned();
    void frameIsSizeableWithoutMaximise();
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void resizingMovesOnlyTheListAndItsButtons_data();
    void resizingMovesOnlyTheListAndItsButtons();
    void neverSmallerThanDrawn();
    void fontsAndColours_data();
    void fontsAndColours();
    void hintsOnTheControlsThatHaveThem();
    void tabWalksTheDesignedOrder_data();
    void tabWalksTheDesignedOrder();
    void checkBoxesSetTheirFlags_data();
    void checkBoxesSetTheirFlags();
    void sameAsUserGreysTheAdministratorPassword();
    void passwordsShowStarsAndKeepWhatWasTyped();
    void defaultRouteFieldIsReadOnlyButSelectable();
    void providerItemsShowShiftJisAndKeepTheRouterBytes_data();
    void providerItemsShowShiftJisAndKeepTheRouterBytes();
    void selectingAMissingItemLeavesNoneSelected();
    void openListShowsTheLongestNameWhole_data();
    void openListShowsTheLongestNameWhole();
    void closedListCutsALongNameWithAnEllipsis_data();
    void closedListCutsALongNameWithAnEllipsis();
    void unsendablePasswordOpensNoSession_data();
    void unsendablePasswordOpensNoSession();
    void boxesComeOneAtATimeInOrder();
    void lastRequestShowsTheNameAsTheRouterHasIt();

private:
    // Finds a control by object name and type. QWidget as T matches a control of whatever class,
    // which the table-driven tests use.
    template <class T> T& control(const char* name);
    void showAndActivate();

    // The form under test, built by init() but not shown; tests about focus, layout or painting
    // call showAndActivate() first. Tests that switch the style replace it with one built under
    // that style.
    std::unique_ptr<RecordingForm> form_;
};

template <class T> T& MainWindowTest::control(const char* name) {
    T* found = form_->findChild<T*>(QLatin1String(name));
    // A missing control ends the whole run with its name in the message. The function hands out a
    // reference, so it has no way to report a null to the caller.
    if (found == nullptr) {
        qFatal("no control %s", name);
    }
    return *found;
}

void MainWindowTest::initTestCase() {
    kolvane::setUpApplication();
    // Forms come and go with every test. With Qt's default, closing the last window would ask the
    // application to quit while later tests still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
}

void MainWindowTest::init() {
    form_ = std::make_unique<RecordingForm>();
}

// Runs after a failed test as well, so a form left by an early return is destroyed here. Where the
// test has already reset the pointer this does nothing.
void MainWindowTest::cleanup() {
    form_.reset();
}

// Being visible is not enough for the keyboard tests: QApplication::focusWidget() names a widget
// only while its window is active, so the wait is for activation.
void MainWindowTest::showAndActivate() {
    form_->show();
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MainWindowTest::startsAsDesigned() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Kolvane"));
    QCOMPARE(control<QLabel>("StatusText").text(), QStringLiteral("No Login"));
    QCOMPARE(control<QLineEdit>("Edit1").text(), QStringLiteral("192.168.0.1"));
    for (const char* empty : {"Edit2", "Edit3", "Edit4"}) {
        QVERIFY2(control<QLineEdit>(empty).text().isEmpty(), empty);
    }
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"}) {
        QVERIFY2(!control<QCheckBox>(box).isChecked(), box);
        QVERIFY2(!control<QCheckBox>(box).isTristate(), box);
    }
    QVERIFY(control<QLineEdit>("Edit3").isEnabled());
    QVERIFY(control<QLabel>("Label2").isEnabled());
    QCOMPARE(control<QComboBox>("ComboBox1").count(), 0);
    QVERIFY(!control<QComboBox>("ComboBox1").isEditable());
    QVERIFY(!form_->windowIcon().isNull());

    // The boxes and the record's flags agree from the start.
    const kolvane::RouterSession& record = form_->link().console().session();
    QCOMPARE(record.state, kolvane::DialogueState::WaitLogin);
    QCOMPARE(record.sameAsUser, 0);
    QCOMPARE(record.changeDefaultRoute, 0);
    // One here goes with the unticked CheckBox3 above, since that box switches the automatic
    // disconnection off.
    QCOMPARE(record.autoDisconnectOn, 1);
    QVERIFY(!form_->link().socket().isActive());
}

void MainWindowTest::frameIsSizeableWithoutMaximise() {
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form_->size(), kClientSize);
    // A window of fixed size has equal minimum and maximum sizes, so a difference shows that the
    // frame can be dragged.
    QVERIFY(form_->minimumSize() != form_->maximumSize());
    QVERIFY(control<QStatusBar>("StatusBar1").isSizeGripEnabled());
}

void MainWindowTest::controlsStandWhereDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<Sizing>("sizing");

    // Positions are in the window's coordinates, as x, y, width and height. The name is at once
    // the row's tag in the test output and the object name looked up by the test.
    const struct {
        const char* name;
        QRect designed;
        Sizing sizing;
    } rows[] = {
        {"Label6", {252, 0, 30, 12}, Sizing::FitsText},
        {"Address", {72, 16, 42, 12}, Sizing::FitsText},
        {"Label4", {0, 28, 55, 16}, Sizing::FitsText},
        {"Edit1", {72, 28, 89, 20}, Sizing::Exact},
        {"Label1", {72, 52, 24, 12}, Sizing::FitsText},
        {"Label2", {168, 52, 69, 12}, Sizing::FitsText},
        {"Label3", {0, 64, 69, 15}, Sizing::FitsText},
        {"Edit2", {72, 64, 89, 20}, Sizing::Exact},
        {"Edit3", {168, 64, 89, 20}, Sizing::Exact},
        {"SpeedButton3", {264, 64, 20, 20}, Sizing::Exact},
        {"CheckBox1", {168, 84, 89, 17}, Sizing::FitsText},
        {"Label5", {0, 92, 121, 16}, Sizing::FitsText},
        {"ComboBox1", {0, 108, 204, 23}, Sizing::Exact},
        {"SpeedButton1", {206, 110, 20, 20}, Sizing::Exact},
        {"SpeedButton2", {231, 110, 20, 20}, Sizing::Exact},
        {"CheckBox3", {0, 136, 137, 17}, Sizing::FitsText},
        {"CheckBox2", {0, 156, 129, 17}, Sizing::FitsText},
        {"Label7", {0, 176, 103, 15}, Sizing::FitsText},
        {"Edit4", {0, 192, 161, 23}, Sizing::Exact},
        {"StatusBar1", {0, 216, 287, 19}, Sizing::Exact},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.designed << row.sizing;
    }
}

void MainWindowTest::controlsStandWhereDesigned() {
    QFETCH(QString, name);
    QFETCH(QRect, designed);
    QFETCH(Sizing, sizing);

    showAndActivate();
    const QWidget& widget = control<QWidget>(name.toLatin1().constData());
    // geometry() would be relative to the control's parent; mapping the top left corner to the
    // form gives the coordinates the table uses.
    const QRect placed(widget.mapTo(form_.get(), QPoint(0, 0)), widget.size());

    if (sizing == Sizing::Exact) {
        QCOMPARE(placed, designed);
        return;
    }
    // QRect's right edge is left + width - 1, so CheckBox1, drawn at 168 and 89 wide, ends at 256.
    // Placed at 160 and 97 wide it still ends at 256 and passes; 100 wide it would end at 259 with
    // neither side kept, and fail.
    QVERIFY2(grownAround(placed, designed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(placed.x())
                                                           .arg(placed.y())
                                                           .arg(placed.width())
                                                           .arg(placed.height())));
    // Nothing of the text is cut off.
    QVERIFY2(placed.width() >= widget.sizeHint().width(), qPrintable(visibleText(widget)));
    // grownAround() sets no upper limit on height, so a label may also become taller. A check box
    // may grow in width only.
    if (qobject_cast<const QCheckBox*>(&widget) != nullptr) {
        QCOMPARE(placed.height(), designed.height());
    }
}

void MainWindowTest::resizingMovesOnlyTheListAndItsButtons_data() {
    QTest::addColumn<QSize>("size");

    // This row has a growth of 0 and checks the formulas against the drawn positions themselves.
    QTest::newRow("as drawn") << kClientSize;
    QTest::newRow("a little wider") << QSize(300, 240);
    QTest::newRow("wider and taller") << QSize(400, 300);
    QTest::newRow("dragged to 800 wide") << QSize(800, 560);
}

void MainWindowTest::resizingMovesOnlyTheListAndItsButtons() {
    QFETCH(QSize, size);

    showAndActivate();
    // The geometries are taken after showing, when the layout has settled, and before the resize.
    // Only direct children of the central widget count: parts inside a control, such as those of
    // the list, may move with it.
    QMap<QString, QRect> before;
    const auto children =
        form_->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children) {
        before.insert(child->objectName(), child->geometry());
    }
    const QStringList moving = {"ComboBox1", "SpeedButton1", "SpeedButton2"};

    form_->resize(size);
    QTRY_COMPARE(form_->size(), size);
    // At 400 wide the growth is 113: Connect moves from 206 to 319 and the list becomes 317 wide,
    // so the gap of 2 pixels between them stays. Height moves the status bar alone, which at 300
    // high starts at 281.
    const int growth = size.width() - kClientSize.width();
    // Connect and Disconnect keep their distance from the right edge; the
    // list stretches up to them and never runs under them.
    QTRY_COMPARE(control<QToolButton>("SpeedButton1").geometry(), QRect(206 + growth, 110, 20, 20));
    QCOMPARE(control<QToolButton>("SpeedButton2").geometry(), QRect(231 + growth, 110, 20, 20));
    QCOMPARE(control<QComboBox>("ComboBox1").geometry(), QRect(0, 108, 204 + growth, 23));
    QCOMPARE(control<QStatusBar>("StatusBar1").geometry(),
             QRect(0, size.height() - 19, size.width(), 19));
    // Everything not named in the moving list must be where it was, in position and in size. A new
    // control that is meant to follow the right edge has to be added to that list.
    for (const QWidget* child : children) {
        if (!moving.contains(child->objectName())) {
            QCOMPARE(child->geometry(), before.value(child->objectName()));
        }
    }
}

void MainWindowTest::neverSmallerThanDrawn() {
    showAndActivate();
    QCOMPARE(form_->minimumSize(), kClientSize);
    // The request is below the minimum in both directions, and QWidget::resize() raises it to the
    // minimum at once, so no waiting is needed before the compare.
    form_->resize(120, 80);
    QCOMPARE(form_->size(), kClientSize);
    QCOMPARE(control<QComboBox>("ComboBox1").geometry(), QRect(0, 108, 204, 23));
    QCOMPARE(control<QStatusBar>("StatusBar1").geometry(), QRect(0, 216, 287, 19));
}

void MainWindowTest::fontsAndColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");

    const QColor black(0, 0, 0);
    const QColor blue(0, 0, 255);
    // The colour is the designed one, before any adjustment to the theme; the test decides which
    // of the two it may expect to find in the palette.
    const struct {
        const char* name;
        int pixelSize;
        bool bold;
        QColor colour;
    } rows[] = {
        {"Label6", 12, false, black},
        {"Address", 12, false, black},
        {"Label4", 16, true, blue},
        {"Edit1", 12, false, black},
        {"Label1", 12, false, black},
        {"Label2", 12, false, black},
        {"Label3", 15, true, blue},
        {"CheckBox1", 12, false, black},
        {"Label5", 16, true, QColor(255, 0, 0)},
        {"ComboBox1", 15, true, blue},
        {"CheckBox3", 12, false, black},
        {"CheckBox2", 12, false, black},
        {"Label7", 15, true, QColor(0, 128, 0)},
        {"Edit4", 15, false, QColor(0, 128, 128)},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.pixelSize << row.bold
                                << row.colour;
    }
}

void MainWindowTest::fontsAndColours() {
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);

    showAndActivate();
    QWidget& widget = control<QWidget>(name.toLatin1().constData());
    const QFont font = widget.font();
    // The face asked for is the face drawn: an absent one would send Qt
    // through fontconfig's fallbacks for every style.
    QCOMPARE(QFontInfo(font).family(), font.family());
    // pixelSize() returns -1 for a font whose size was set in points, so this also proves that the
    // size is given in pixels and does not follow the screen's resolution.
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QVERIFY(!font.italic());
    // Whatever face stands in, it must be able to show Japanese names.
    QVERIFY2(
        QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Japanese),
        qPrintable(QFontInfo(font).family()));
    // Edits and the list paint their text with the Text role on Base, labels and check boxes with
    // WindowText on Window. Comparing the wrong pair would measure a contrast nobody sees.
    const bool onBase = qobject_cast<QLineEdit*>(&widget) != nullptr ||
                        qobject_cast<QComboBox*>(&widget) != nullptr;
    const QPalette& palette = widget.palette();
    const QColor painted = palette.color(onBase ? QPalette::Text : QPalette::WindowText);
    const QColor background = palette.color(onBase ? QPalette::Base : QPalette::Window);
    // The colour drawn where it reads on the theme's background, otherwise
    // a shade of it that does.
    if (contrast::ratio(colour, background) >= contrast::kTextAim) {
        QCOMPARE(painted, colour);
    } else {
        // Lighter and darker shades of a colour share its hue. Black has none and hslHue() gives
        // -1 for it, so on a dark theme another grey or white passes, while a tinted colour does
        // not.
        QCOMPARE(painted.hslHue(), colour.hslHue());
        QVERIFY2(contrast::ratio(painted, background) >= contrast::kTextMinimum,
                 qPrintable(painted.name()));
    }
}

void MainWindowTest::hintsOnTheControlsThatHaveThem() {
    const struct {
        const char* name;
        const char* hint;
    } rows[] = {
        {"Edit1", "IP Address"},
        {"Edit2", "User Password"},
        {"Edit3", "Admin Password"},
        {"ComboBox1", "Provider Name"},
        {"SpeedButton1", "Connect"},
        {"SpeedButton2", "Disconnect"},
        {"SpeedButton3", "Get Provider List"},
    };
    for (const auto& row : rows) {
        QCOMPARE(control<QWidget>(row.name).toolTip(), QString::fromLatin1(row.hint));
    }
    // Without focus the three buttons stay out of the Tab walk, which is why
    // tabWalksTheDesignedOrder() lists none of them. With autoRaise off the frame is drawn at all
    // times, not just under the mouse.
    for (const char* button : {"SpeedButton1", "SpeedButton2", "SpeedButton3"}) {
        const auto& speedButton = control<QToolButton>(button);
        QCOMPARE(speedButton.focusPolicy(), Qt::NoFocus);
        QVERIFY(!speedButton.autoRaise());
        QVERIFY(!speedButton.icon().isNull());
    }
}

void MainWindowTest::tabWalksTheDesignedOrder_data() {
    QTest::addColumn<bool>("sameAsUser");
    QTest::addColumn<QStringList>("walk");

    QTest::newRow("own administrator password")
        << false << QStringList{"Edit2",     "Edit3",     "CheckBox1", "ComboBox1",
                                "CheckBox2", "CheckBox3", "Edit1"};
    // Ticking the box disables Edit3, and Qt passes over disabled widgets, so the walk is one stop
    // shorter.
    QTest::newRow("same as user") << true << QStringList{"Edit2",     "CheckBox1", "ComboBox1",
                                                         "CheckBox2", "CheckBox3", "Edit1"};
}

// The walk starts from Edit1 and both expected lists end with it, so the test also proves that the
// chain closes on itself and that no further control, Edit4 for one, takes a stop in between.
void MainWindowTest::tabWalksTheDesignedOrder() {
    QFETCH(bool, sameAsUser);
    QFETCH(QStringList, walk);

    showAndActivate();
    control<QCheckBox>("CheckBox1").setChecked(sameAsUser);
    control<QLineEdit>("Edit1").setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &control<QLineEdit>("Edit1"));

    QStringList walked;
    for (qsizetype step = 0; step < walk.size(); ++step) {
        // The key goes to whichever widget has the focus now, so each step starts where the one
        // before it ended. One wrong stop therefore shifts the rest of the recorded list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(walked, walk);
}

void MainWindowTest::checkBoxesSetTheirFlags_data() {
    QTest::addColumn<QString>("box");
    // A pointer to member lets one test body read a different flag of the session record for each
    // row. The flags are ints that hold 0 or 1.
    QTest::addColumn<int kolvane::RouterSession::*>("flag");
    QTest::addColumn<int>("whenChecked");

    QTest::newRow("Same as user") << "CheckBox1" << &kolvane::RouterSession::sameAsUser << 1;
    QTest::newRow("Change Default route")
        << "CheckBox2" << &kolvane::RouterSession::changeDefaultRoute << 1;
    // The box names the opposite of the flag.
    QTest::newRow("Auto DisConnect OFF")
        << "CheckBox3" << &kolvane::RouterSession::autoDisconnectOn << 0;
}

void MainWindowTest::checkBoxesSetTheirFlags() {
    QFETCH(QString, box);
    QFETCH(int kolvane::RouterSession::*, flag);
    QFETCH(int, whenChecked);

    showAndActivate();
    auto& checkBox = control<QCheckBox>(box.toLatin1().constData());
    // A reference, not a copy: the flag is read from the live record after each click.
    const kolvane::RouterSession& record = form_->link().console().session();
    // The box starts unticked, so three clicks give ticked, unticked, ticked. The third shows that
    // the flag can be set again after it was cleared.
    for (const bool checked : {true, false, true}) {
        QTest::mouseClick(&checkBox, Qt::LeftButton);
        QCOMPARE(checkBox.isChecked(), checked);
        // For CheckBox3 whenChecked is 0: ticked expects 0, unticked expects 1 - 0 = 1. For the
        // other two boxes the same expression gives 1 and 0.
        QCOMPARE(record.*flag, checked ? whenChecked : 1 - whenChecked);
    }
    // A click sends nothing and opens nothing.
    QVERIFY(!form_->link().socket().isActive());
    QCOMPARE(control<QLabel>("StatusText").text(), QStringLiteral("No Login"));
}

void MainWindowTest::sameAsUserGreysTheAdministratorPassword() {
    showAndActivate();
    auto& edit3 = control<QLineEdit>("Edit3");
    // Typed before the box is ticked, so that the compares below can show that greying the field,
    // and freeing it again, leaves its text alone.
    QTest::keyClicks(&edit3, "secret");
    auto& sameAsUser = control<QCheckBox>("CheckBox1");

    QTest::mouseClick(&sameAsUser, Qt::LeftButton);
    QVERIFY(!edit3.isEnabled());
    QVERIFY(!control<QLabel>("Label2").isEnabled());
    QCOMPARE(edit3.text(), QStringLiteral("secret"));

    QTest::mouseClick(&sameAsUser, Qt::LeftButton);
    QVERIFY(edit3.isEnabled());
    QVERIFY(control<QLabel>("Label2").isEnabled());
    QCOMPARE(edit3.text(), QStringLiteral("secret"));
}

void MainWindowTest::passwordsShowStarsAndKeepWhatWasTyped() {
    showAndActivate();
    for (const char* name : {"Edit2", "Edit3"}) {
        auto& edit = control<QLineEdit>(name);
        edit.setFocus();
        QTest::keyClicks(&edit, "pw");
        // Key events as an input method delivers Japanese text.
        for (const QString& character : {QStringLiteral("日"), QStringLiteral("本")}) {
            // QTest::keyClicks() makes its key codes from Latin characters, so the kanji are sent
            // as an unknown key that carries the character as its text.
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, character, Qt::NoModifier);
        }
        QCOMPARE(edit.text(), QStringLiteral("pw日本"));
        // One star for each character, not for each byte: four characters are shown here, though
        // they become six bytes in Shift JIS.
        QCOMPARE(edit.displayText(), QStringLiteral("****"));
    }
    // The core gets the characters typed, as Shift JIS.
    QCOMPARE(form_->userPassword(), std::string("pw\x93\xfa\x96\x7b"));
    QCOMPARE(form_->adminPassword(), std::string("pw\x93\xfa\x96\x7b"));
}

void MainWindowTest::defaultRouteFieldIsReadOnlyButSelectable() {
    showAndActivate();
    auto& edit4 = control<QLineEdit>("Edit4");
    form_->setDefaultRouteText("SoraLink");
    // Tab must pass the field by, yet setFocus() below still works, because it does not depend on
    // the focus policy.
    QCOMPARE(edit4.focusPolicy() & Qt::TabFocus, 0);

    edit4.setFocus();
    QTest::keyClicks(&edit4, "typed");
    QCOMPARE(edit4.text(), QStringLiteral("SoraLink"));

    // A double click selects the word under the pointer. The name is a single word and 10 pixels
    // from the left lies within it, so the whole text is expected.
    QTest::mouseDClick(&edit4, Qt::LeftButton, {}, QPoint(10, edit4.height() / 2));
    QCOMPARE(edit4.selectedText(), QStringLiteral("SoraLink"));
}

void MainWindowTest::providerItemsShowShiftJisAndKeepTheRouterBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ASCII") << QByteArray("HanaNet") << QStringLiteral("HanaNet");
    QTest::newRow("kana and kanji")
        << QByteArray("\x83\x5c\x83\x89\x92\xca\x90\x4d") << QStringLiteral("ソラ通信");
    QTest::newRow("half-width katakana")
        << QByteArray("\xba\xd9\xcc\xde") << QStringLiteral("ｺﾙﾌﾞ");
    QTest::newRow("no name") << QByteArray() << QString();
    // A lead byte without its second byte cannot be shown, but the router's
    // bytes must come back unchanged all the same.
    QTest::newRow("cut character") << QByteArray("Net\x82") << QStringLiteral("Net\uFFFD");
}

void MainWindowTest::providerItemsShowShiftJisAndKeepTheRouterBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);

    // A first item puts the tested one at index 1, so a lookup that always answered with the first
    // item would be noticed. The count below also shows that an empty name still gets its own
    // entry.
    form_->addProvider("first");
    form_->addProvider(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));

    auto& list = control<QComboBox>("ComboBox1");
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.itemText(1), shown);
    // The bytes cannot be made again from the text shown: the replacement character that stands
    // for the lone lead byte has no way back to 0x82. The form has to keep them beside the text.
    QCOMPARE(QByteArray::fromStdString(form_->providerText(1)), bytes);
    // Indexes just outside the two items, on either side, give an empty name.
    QCOMPARE(form_->providerText(2), std::string());
    QCOMPARE(form_->providerText(-1), std::string());

    form_->setDefaultRouteText(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    QCOMPARE(control<QLineEdit>("Edit4").text(), shown);
}

void MainWindowTest::selectingAMissingItemLeavesNoneSelected() {
    for (const char* name : {"HanaNet", "KumoISP"}) {
        form_->addProvider(name);
    }
    // Nothing was selected by the test yet: a combo box makes the first item added to an empty
    // list its current one.
    QCOMPARE(form_->selectedProvider(), 0);
    form_->selectProvider(1);
    QCOMPARE(form_->selectedProvider(), 1);
    QCOMPARE(control<QComboBox>("ComboBox1").currentText(), QStringLiteral("KumoISP"));
    // With two items there is no index 5. The selection must become -1 and not stay on item 1, or
    // a later request could go to a provider nobody chose.
    form_->selectProvider(5);
    QCOMPARE(form_->selectedProvider(), -1);
}

void MainWindowTest::closedListCutsALongNameWithAnEllipsis_data() {
    QTest::addColumn<QString>("style");
    for (const char* style : {"Fusion", "Windows"}) {
        QTest::newRow(style) << style;
    }
}

void MainWindowTest::closedListCutsALongNameWithAnEllipsis() {
    QFETCH(QString, style);

    // The style belongs to the whole application, so its name is kept for the end of the test. The
    // form from init() is then replaced, so that the one tested is built under the style of the
    // row.
    const QString usual = QApplication::style()->name();
    QApplication::setStyle(style);
    form_ = std::make_unique<RecordingForm>();
    showAndActivate();
    form_->addProvider("Net1");
    form_->addProvider("SoraTsushin_ISDN64_Accounting");
    auto& list = control<ProviderList>("ComboBox1");
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&list);
    // Asks the accessible node anew at each call, because the description is expected to change
    // along with the tool tip.
    const auto described = [&] { return node->text(QAccessible::Description); };
    const QString hint = QStringLiteral("Provider Name");
    QCOMPARE(list.shownName(), QStringLiteral("Net1"));
    QCOMPARE(list.toolTip(), hint);

    list.setCurrentIndex(1);
    const QString full = list.currentText();
    const QString shown = list.shownName();
    // The cut name is a true beginning of the full one plus the ellipsis: chopping the last
    // character must leave a prefix. The full name then has to be reachable through the tool tip
    // and the accessible description.
    QVERIFY2(shown.endsWith(u'…') && full.startsWith(shown.chopped(1)), qPrintable(shown));
    QCOMPARE(list.toolTip(), full);
    QCOMPARE(described(), full);
    // What is painted is the cut name: the same pixels as an item that says
    // just that.
    const QImage painted = list.grab().toImage();
    // The item now holds the cut name itself, ellipsis included. It has to fit without a second
    // cut, as the next compare checks, or the two pictures would differ for that reason alone.
    list.setItemText(1, shown);
    QCOMPARE(list.shownName(), shown);
    QCOMPARE(list.grab().toImage(), painted);

    // Widened until the name fits, it shows whole and the hint comes back.
    list.setItemText(1, full);
    QCOMPARE(list.toolTip(), full);
    // The list stretches by as much as the window does, so it gains 400 pixels. The retry leaves
    // time for the layout to reach it.
    form_->resize(form_->width() + 400, form_->height());
    QTRY_COMPARE(list.shownName(), full);
    QCOMPARE(list.toolTip(), hint);
    QCOMPARE(described(), hint);
    form_.reset();
    QApplication::setStyle(usual);
}

void MainWindowTest::unsendablePasswordOpensNoSession_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("named");

    QTest::newRow("euro sign in the user password") << "Edit2"
                                                    << "pass€"
                                                    << "€";
    // The emoji is a surrogate pair, two QChars in UTF-16. The box must name the whole character,
    // not half of it.
    QTest::newRow("emoji in the administrator password") << "Edit3"
                                                         << "a😀b"
                                                         << "😀";
    QTest::newRow("accented letter") << "Edit2"
                                     << "café"
                                     << "é";
}

void MainWindowTest::unsendablePasswordOpensNoSession() {
    QFETCH(QString, field);
    QFETCH(QString, password);
    QFETCH(QString, named);

    control<QLineEdit>(field.toLatin1().constData()).setText(password);
    form_->SpeedButton3Click();

    // The refusal comes within the click itself, before a connection is tried, so the box is
    // expected without waiting.
    QCOMPARE(form_->boxes.size(), 1);
    const ShownBox& box = form_->boxes.first();
    QCOMPARE(box.caption, QStringLiteral("Kolvane"));
    QVERIFY2(box.text.contains(named), qPrintable(box.text));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!form_->link().socket().isActive());
    QCOMPARE(control<QLabel>("StatusText").text(), QStringLiteral("No Login"));
}

void MainWindowTest::openListShowsTheLongestNameWhole_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("providers");

    // Up to ten fit without a scroll bar; the longest name comes last.
    // Fusion opens the list as a menu, Windows as a plain list box.
    for (const char* style : {"Fusion", "Windows"}) {
        QTest::addRow("%s, three", style) << style << 3;
        QTest::addRow("%s, thirty, with a scroll bar", style) << style << 30;
    }
}

void MainWindowTest::openListShowsTheLongestNameWhole() {
    QFETCH(QString, style);
    QFETCH(int, providers);

    const QString usual = QApplication::style()->name();
    QApplication::setStyle(style);
    form_ = std::make_unique<RecordingForm>();
    showAndActivate();
    // Counts from 1 and stops one short, leaving room for the long name: three providers are Net1,
    // Net2 and the long one.
    for (int provider = 1; provider < providers; ++provider) {
        form_->addProvider("Net" + std::to_string(provider));
    }
    // 39 bytes, the longest name the router keeps: 19 kanji and a letter.
    const QByteArray longest = QByteArray("\x92\xca\x90\x4d").repeated(9) + "\x92\xca" + "X";
    // Nine times two kanji are 36 bytes, one more kanji makes 38 and the letter 39.
    form_->addProvider(longest.toStdString());

    auto& list = control<QComboBox>("ComboBox1");
    list.showPopup();
    QAbstractItemView& view = *list.view();
    QVERIFY(QTest::qWaitForWindowExposed(view.window()));
    const QString name = list.itemText(list.count() - 1);
    const int needed = view.fontMetrics().horizontalAdvance(name);
    // The viewport leaves out the scroll bar, so in the rows with thirty names this fails if the
    // bar takes its room from the text.
    QVERIFY2(view.viewport()->width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(view.viewport()->width()).arg(needed)));
    // The name is wider than the closed list, so the popup has to open wider than the control it
    // belongs to.
    QVERIFY(view.window()->width() > list.width());
    list.hidePopup();
    // The form goes before the usual style returns, so it is never restyled while it stands.
    form_.reset();
    QApplication::setStyle(usual);
}

// The window's own boxes, not the recording ones: each waits behind the one
// open, a box already waiting is not queued twice, and the open box keeps
// the window from taking input.
void MainWindowTest::boxesComeOneAtATimeInOrder() {
    // A form of its own, since the one from init() records boxes and does not open them. That one
    // stays hidden during this test.
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    using kolvane::testing::outcomeOf;
    // Five calls make three boxes: the socket error opens, the missing list waits, its repeat is
    // dropped, the stopped request makes none, and the refusal waits last.
    form.showOutcome(outcomeOf(Request::List, Ending::SocketError, -1, "first"));
    form.showOutcome(outcomeOf(Request::List, Ending::NoProviderInListing, -1));
    form.showOutcome(outcomeOf(Request::List, Ending::NoProviderInListing, -1));
    // Only faults are boxes.
    form.showOutcome(outcomeOf(Request::Connect, Ending::Stopped, -1));
    form.showRefusal(QStringLiteral("third"));

    QStringList seen;
    // Each pass handles the one modal box now open and closes it, which lets the next come up. The
    // loop ends when no modal message box is left, so a box too few or too many shows in the final
    // compare.
    while (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        int open = 0;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            // Boxes that wait may exist already, but must not be visible; the sum counts the
            // visible ones.
            open += qobject_cast<const QMessageBox*>(window) != nullptr && window->isVisible();
        }
        QCOMPARE(open, 1);
        // One box per fault, with the error icon and the cause beneath.
        QCOMPARE(box->icon(), QMessageBox::Critical);
        seen.append(box->windowTitle() + ": " + box->text() + " / " + box->informativeText());
        box->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!box->isVisible());
    }
    // A box without a cause has empty informative text, which leaves the second entry ending in a
    // slash and a space.
    QCOMPARE(seen, (QStringList{"Kolvane: Cannot connect RTA50i / first",
                                "Error: Cannot get Provider List / ",
                                "Kolvane: Cannot connect RTA50i / third"}));
}

// The name is the router's text: a placeholder in it is no placeholder.
void MainWindowTest::lastRequestShowsTheNameAsTheRouterHasIt() {
    // If the name were put into a text and QString::arg() called on the result again, the %1 or %2
    // in the name would be replaced by the next value.
    form_->addProvider("Net%1%2");
    form_->showOutcome(kolvane::testing::outcomeOf(Request::Connect, Ending::CommandsSent, 0));
    const QString shown = control<QLabel>("LastRequest").text();
    // The space at the end of the expected text shows that the name ends where it should, with the
    // time of the request still to follow.
    QVERIFY2(shown.startsWith(QLatin1String("connect Net%1%2 ")), qPrintable(shown));
}

// Makes the QApplication and runs the private slots in the order they are declared. The class with
// Q_OBJECT stands in this source file and not in a header, so the moc output has to be included
// after it.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
