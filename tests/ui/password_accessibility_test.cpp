// The password fields on the accessibility bus: whatever is typed, deleted,
// filled in or cleared, no event and no property that a screen reader (or
// any program listening on the bus) receives carries a password character.
// Run by accessibility_bus_test.sh, with the AT-SPI bus up, so that Qt
// sends its accessibility events at all.

#include "recording_form.h"
#include <outcome_names.h>

#include <application_setup.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace kolvane;

namespace {

// One accessibility event, with every text it carries and what the field's
// accessible interface said of itself when it came.
struct HeardEvent {
    QString field;
    QAccessible::Event type;
    QStringList texts;
    // The name the object had then.
    QString name;
};

QList<HeardEvent> heard;

QStringList textsOf(QAccessibleEvent& event) {
    switch (event.type()) {
    case QAccessible::TextInserted:
        return {static_cast<QAccessibleTextInsertEvent&>(event).textInserted()};
    case QAccessible::TextRemoved:
        return {static_cast<QAccessibleTextRemoveEvent&>(event).textRemoved()};
    case QAccessible::TextUpdated: {
        auto& updated = static_cast<QAccessibleTextUpdateEvent&>(event);
        return {updated.textRemoved(), updated.textInserted()};
    }
    case QAccessible::ValueChanged:
        return {static_cast<QAccessibleValueChangeEvent&>(event).value().toString()};
    default:
        return {};
    }
}

QStringList propertiesOf(QAccessibleInterface& node) {
    QStringList texts = {node.text(QAccessible::Value)};
    if (QAccessibleTextInterface* text = node.textInterface()) {
        texts << text->text(0, text->characterCount());
    }
    return texts;
}

// Stands where the bus would be: the window's own handler hands it what it
// lets out.
void hear(QAccessibleEvent* event) {
    QObject* object = event->object();
    QStringList texts = textsOf(*event);
    QString name;
    if (QAccessibleInterface* node = event->accessibleInterface()) {
        texts << propertiesOf(*node);
        name = node->text(QAccessible::Name);
    }
    heard.append(
        {object != nullptr ? object->objectName() : QString(), event->type(), texts, name});
}

// Every way a password's text changes: typed, deleted either way, a
// selection typed over or deleted, filled in whole (as from the keyring)
// and cleared.
void typeInto(QLineEdit& field, const QString& characters) {
    for (const QChar character : characters) {
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

void workThePassword(QLineEdit& field, const QString& password) {
    field.setFocus(Qt::OtherFocusReason);
    typeInto(field, password);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    typeInto(field, password.right(1));
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    field.setText(password);
    field.clear();
}

} // namespace

class PasswordAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noEventCarriesAPasswordCharacter_data();
    void noEventCarriesAPasswordCharacter();
    void theFieldGivesNoCharacterAway_data();
    void theFieldGivesNoCharacterAway();
    void otherFieldsStillSayWhatIsTyped();
    void lastRequestIsHeardWhenItChanges();

private:
    QLineEdit& field(const QString& name) {
        return *form_->findChild<QLineEdit*>(name);
    }

    std::unique_ptr<RecordingForm> form_;
};

void PasswordAccessibilityTest::initTestCase() {
    kolvane::setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the first window, so that the window's handler passes its
    // events on to this one.
    QAccessible::installUpdateHandler(hear);
    QTRY_VERIFY2(QAccessible::isActive(), "the AT-SPI bus is not up: run accessibility_bus_test.sh");
}

void PasswordAccessibilityTest::init() {
    form_ = std::make_unique<RecordingForm>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    heard.clear();
}

void PasswordAccessibilityTest::cleanup() {
    form_.reset();
}

void PasswordAccessibilityTest::noEventCarriesAPasswordCharacter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("user, ASCII") << "Edit2" << "Hunter2";
    QTest::newRow("administrator, ASCII") << "Edit3" << "pQ9-zX";
    QTest::newRow("user, Japanese") << "Edit2" << QStringLiteral("ソラ通信7");
    QTest::newRow("administrator, Japanese") << "Edit3" << QStringLiteral("管理者pw");
}

void PasswordAccessibilityTest::noEventCarriesAPasswordCharacter() {
    QFETCH(QString, name);
    QFETCH(QString, password);

    workThePassword(field(name), password);

    qsizetype announced = 0;
    for (const HeardEvent& event : std::as_const(heard)) {
        for (const QString& text : event.texts) {
            for (const QChar character : text) {
                QVERIFY2(!password.contains(character),
                         qPrintable(QStringLiteral("event %1 of %2 carried \"%3\"")
                                        .arg(event.type, 0, 16)
                                        .arg(event.field, text)));
            }
        }
        if (event.field == name && event.type == QAccessible::TextInserted) {
            const QString& inserted = event.texts.first();
            QCOMPARE(inserted, QString(inserted.size(), u'*'));
            announced += inserted.size();
        }
    }
    // What was put in is still announced, as asterisks: the password typed,
    // one character typed over the selection, the password filled in.
    QCOMPARE(announced, 2 * password.size() + 1);
}

void PasswordAccessibilityTest::theFieldGivesNoCharacterAway_data() {
    noEventCarriesAPasswordCharacter_data();
}

void PasswordAccessibilityTest::theFieldGivesNoCharacterAway() {
    QFETCH(QString, name);
    QFETCH(QString, password);

    QLineEdit& edit = field(name);
    edit.setText(password);
    edit.setCursorPosition(2);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(node != nullptr);
    QCOMPARE(node->role(), QAccessible::EditableText);
    QVERIFY(node->state().passwordEdit);
    QVERIFY(node->state().editable);
    const QString stars(password.size(), u'*');
    QCOMPARE(node->text(QAccessible::Value), stars);

    QAccessibleTextInterface* text = node->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), password.size());
    QCOMPARE(text->cursorPosition(), 2);
    // Read whole, or walked by character, word, line...: at most asterisks.
    const auto onlyStars = [](const QString& read) { return read.count(u'*') == read.size(); };
    QVERIFY2(onlyStars(text->text(0, text->characterCount())), "read whole");
    for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
        for (int offset = 0; offset < password.size(); ++offset) {
            int start = 0;
            int end = 0;
            for (const QString& read : {text->textAtOffset(offset, boundary, &start, &end),
                                        text->textBeforeOffset(offset, boundary, &start, &end),
                                        text->textAfterOffset(offset, boundary, &start, &end)}) {
                QVERIFY2(onlyStars(read),
                         qPrintable(QStringLiteral("read \"%1\" at %2").arg(read).arg(offset)));
            }
        }
    }
    // The selection and the caret can still be followed and moved.
    edit.selectAll();
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, int(password.size())));
}

void PasswordAccessibilityTest::otherFieldsStillSayWhatIsTyped() {
    QLineEdit& address = field(QStringLiteral("Edit1"));
    address.clear();
    address.setFocus(Qt::OtherFocusReason);
    heard.clear();
    typeInto(address, QStringLiteral("10.0.0.9"));
    QStringList inserted;
    for (const HeardEvent& event : std::as_const(heard)) {
        if (event.field == QLatin1String("Edit1") && event.type == QAccessible::TextInserted) {
            inserted << event.texts.first();
        }
    }
    QCOMPARE(inserted.join(QString()), QStringLiteral("10.0.0.9"));
}

// The status bar's last request label: its name changes with its text, as
// a screen reader follows a status bar.
void PasswordAccessibilityTest::lastRequestIsHeardWhenItChanges() {
    auto& label = *form_->findChild<QLabel*>(QStringLiteral("LastRequest"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&label)->role(), QAccessible::StaticText);
    form_->addProvider("HanaNet");
    heard.clear();

    form_->showOutcome(kolvane::testing::outcomeOf(Request::Disconnect, Ending::CommandsSent, 0));
    form_->showOutcome(kolvane::testing::outcomeOf(Request::Connect, Ending::Stopped, -1));

    QStringList names;
    for (const HeardEvent& event : std::as_const(heard)) {
        if (event.field == QLatin1String("LastRequest") && event.type == QAccessible::NameChanged) {
            names << event.name;
        }
    }
    QCOMPARE(names.size(), 2);
    QVERIFY2(names.at(0).startsWith(QLatin1String("Last request: disconnect HanaNet ")),
             qPrintable(names.at(0)));
    QCOMPARE(names.at(1), "Last request: " + label.text());
    QVERIFY2(label.text().startsWith(QLatin1String("connect not sent ")), qPrintable(label.text()));
}

QTEST_MAIN(PasswordAccessibilityTest)
#include "password_accessibility_test.moc"
