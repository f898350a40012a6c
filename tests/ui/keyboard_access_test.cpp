// The main window from the keyboard alone, and both windows as a screen
// reader sees them.

#include "recording_form.h"

#include <aboutmain.h>
#include <application_setup.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace kolvane;

namespace {

// Names of the controls that can hold the keyboard focus, used as rows by both tests that press
// keys. Edit4 belongs here although Tab does not stop at it, since it still takes focus when
// asked; the three speed buttons never take focus and so are left out.
const QStringList kFocusable = {"Edit1",     "Edit2",     "Edit3", "CheckBox1",
                                "ComboBox1", "CheckBox2", "Edit4", "CheckBox3"};

// Builds the text a failed check prints for a node. An accessible node need not have a QObject
// behind it, as with parts a widget only paints, so a null object gives "?" and the role number is
// then the only clue.
QString describe(QAccessibleInterface& node) {
    const QObject* object = node.object();
    return QStringLiteral("%1 (role %2)")
        .arg(object != nullptr ? object->objectName() + QLatin1Char(' ') +
                                     QLatin1String(object->metaObject()->className())
                               : QStringLiteral("?"))
        .arg(node.role());
}

// Whether a screen reader user can act on it: type into it or press it.
bool takesInput(QAccessibleInterface& node) {
    if (node.state().editable || node.role() == QAccessible::EditableText) {
        return true;
    }
    QAccessibleActionInterface* actions = node.actionInterface();
    if (actions == nullptr) {
        return false;
    }
    // One matching action is enough. Press covers buttons and links, toggle the check boxes, and
    // show-menu a list that drops down; set-focus catches what merely accepts the keyboard.
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction()) ||
           names.contains(QAccessibleActionInterface::toggleAction()) ||
           names.contains(QAccessibleActionInterface::showMenuAction()) ||
           names.contains(QAccessibleActionInterface::setFocusAction());
}

// Running totals of a walk. The caller passes the same object for several windows, so the count
// and the list add up over all of them.
struct Walk {
    int takingInput = 0;
    QStringList unnamed;
};

void walk(QAccessibleInterface& node, Walk& found) {
    // An invisible node ends the walk for its whole branch, children included, so a window has to
    // be shown before it is walked or it adds nothing to the totals.
    if (node.state().invisible) {
        return;
    }
    if (takesInput(node)) {
        ++found.takingInput;
        // A name made only of spaces counts as missing, because a screen reader would have nothing
        // to say for it.
        if (node.text(QAccessible::Name).trimmed().isEmpty()) {
            found.unnamed.append(describe(node));
        }
    }
    for (int index = 0; index < node.childCount(); ++index) {
        // A child index may have no interface behind it; such a gap is passed over and the
        // remaining children are still visited.
        if (QAccessibleInterface* child = node.child(index)) {
            walk(*child, found);
        }
    }
}

} // namespace

// Drives a fresh RecordingForm for each data row. init() shows and activates the form, a test
// sends keys to the focused control or asks the accessibility tree, and the outcome is read from
// button signals, the About window and the list of boxes the form recorded. With the address
// emptied, one press of a button leaves exactly one recorded box, which is how the tests tell a
// press from none.
class KeyboardAccessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonKeysWorkFromEveryControl_data();
    void buttonKeysWorkFromEveryControl();
    void f1OpensAboutFromEveryControl_data();
    void f1OpensAboutFromEveryControl();
    void controlsAreNamedAsTheirHeadingsAndHints_data();
    void controlsAreNamedAsTheirHeadingsAndHints();
    void noControlOfEitherWindowIsUnnamed();
    void aboutLinkCanBePressedByAScreenReader();

private:
    void focus(const QString& name);

    std::unique_ptr<RecordingForm> form_;
    // Points at the window form_ hands out and is valid only while that form lives: init() sets it
    // for each case and cleanup() clears it before the form goes.
    TForm2* about_ = nullptr;
};

void KeyboardAccessTest::initTestCase() {
    kolvane::setUpApplication();
    // Every case ends with its window gone, and the application must not take that as a request to
    // quit while other cases are still to run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void KeyboardAccessTest::init() {
    form_ = std::make_unique<RecordingForm>();
    about_ = &form_->aboutWindow();
    // An empty address makes every press that opens a session fail at once.
    form_->findChild<QLineEdit*>(QStringLiteral("Edit1"))->clear();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    // Shortcuts and focus work only in the active window, so a test may not start before
    // activation has arrived.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void KeyboardAccessTest::cleanup() {
    about_ = nullptr;
    form_.reset();
}

void KeyboardAccessTest::focus(const QString& name) {
    auto* control = form_->findChild<QWidget*>(name);
    control->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control);
}

void KeyboardAccessTest::buttonKeysWorkFromEveryControl_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("button");

    const struct {
        QKeyCombination key;
        const char* button;
    } keys[] = {
        {Qt::ALT | Qt::Key_G, "SpeedButton3"},
        {Qt::ALT | Qt::Key_C, "SpeedButton1"},
        {Qt::ALT | Qt::Key_D, "SpeedButton2"},
    };
    // Each of the eight controls is paired with each of the three keys, giving 24 rows with names
    // such as "Alt+G in Edit1".
    for (const QString& focused : kFocusable) {
        for (const auto& key : keys) {
            QTest::addRow("%s in %s", qPrintable(QKeySequence(key.key).toString()),
                          qPrintable(focused))
                << focused << key.key << key.button;
        }
    }
}

void KeyboardAccessTest::buttonKeysWorkFromEveryControl() {
    QFETCH(QString, focused);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, button);

    // All three buttons are watched, not only the expected one, so that a key reaching the wrong
    // button shows up. The spies sit behind shared pointers because a QSignalSpy cannot be copied
    // into a map.
    QMap<QString, std::shared_ptr<QSignalSpy>> presses;
    for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3"}) {
        presses.insert(
            name, std::make_shared<QSignalSpy>(form_->findChild<QToolButton*>(QLatin1String(name)),
                                               &QToolButton::clicked));
    }
    focus(focused);
    // The key goes to the focused control rather than to the window, so the test also fails if
    // that control keeps the combination for itself.
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    QTRY_COMPARE(presses.value(button)->count(), 1);
    // Alt+C must leave SpeedButton1 at 1 and the other two at 0.
    for (auto it = presses.cbegin(); it != presses.cend(); ++it) {
        QCOMPARE(it.value()->count(), it.key() == button ? 1 : 0);
    }
    // The press ran the button's handler: the empty address was refused.
    QCOMPARE(form_->boxes.size(), 1);
}

void KeyboardAccessTest::f1OpensAboutFromEveryControl_data() {
    QTest::addColumn<QString>("focused");
    for (const QString& focused : kFocusable) {
        QTest::newRow(qPrintable(focused)) << focused;
    }
}

void KeyboardAccessTest::f1OpensAboutFromEveryControl() {
    QFETCH(QString, focused);

    focus(focused);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QTRY_VERIFY(about_->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), about_);
    // While it is open the main window's keys do nothing.
    QVERIFY(QTest::qWaitForWindowActive(about_));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // An absence cannot be polled for, so a late press gets 200 ms to show itself. It would leave
    // a box, the address being empty.
    QTest::qWait(200);
    QVERIFY(form_->boxes.isEmpty());
}

void KeyboardAccessTest::controlsAreNamedAsTheirHeadingsAndHints_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");

    const struct {
        const char* control;
        const char* name;
        const char* key;
    } rows[] = {
        {"Edit1", "Address", ""},
        {"Edit2", "User", ""},
        {"Edit3", "Administrator", ""},
        {"Edit4", "Default Route", ""},
        {"ComboBox1", "Select Provider", ""},
        {"SpeedButton3", "Get Provider List", "Alt+G"},
        {"SpeedButton1", "Connect", "Alt+C"},
        {"SpeedButton2", "Disconnect", "Alt+D"},
        {"Label6", "About", ""},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.control) << row.control << row.name << row.key;
    }
}

void KeyboardAccessTest::controlsAreNamedAsTheirHeadingsAndHints() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, key);

    QWidget* widget = form_->findChild<QWidget*>(control);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(node != nullptr);
    QCOMPARE(node->text(QAccessible::Name), name);
    // Rows with an empty key skip this part. For the rest the list must hold that one binding and
    // no second one.
    if (!key.isEmpty()) {
        QAccessibleActionInterface* actions = node->actionInterface();
        QVERIFY(actions != nullptr);
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{key});
    }
    // The hints stay as they were, read out as descriptions.
    if (!widget->toolTip().isEmpty()) {
        QCOMPARE(node->text(QAccessible::Description), widget->toolTip());
    }
}

void KeyboardAccessTest::noControlOfEitherWindowIsUnnamed() {
    // The walk skips invisible nodes, so About must be on screen to be covered.
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_));
    Walk found;
    for (QWidget* window : {static_cast<QWidget*>(form_.get()), static_cast<QWidget*>(about_)}) {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        QVERIFY(root != nullptr);
        walk(*root, found);
    }
    // At least the four edits, three boxes, the list, three buttons, the
    // About link and OK.
    QVERIFY2(found.takingInput >= 13, qPrintable(QString::number(found.takingInput)));
    QVERIFY2(found.unnamed.isEmpty(), qPrintable(found.unnamed.join(QLatin1String(", "))));
}

void KeyboardAccessTest::aboutLinkCanBePressedByAScreenReader() {
    QAccessibleInterface* link =
        QAccessible::queryAccessibleInterface(form_->findChild<QWidget*>(QStringLiteral("Label6")));
    QCOMPARE(link->role(), QAccessible::Link);
    // The press comes through the accessibility interface alone, without any mouse or key event,
    // as assistive software would send it.
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(about_->isVisible());
}

QTEST_MAIN(KeyboardAccessTest)
#include "keyboard_access_test.moc"
