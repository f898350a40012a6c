// The main window and the desktop keyring. With KOLVANE_TEST_KEYRING set
// (keyring_test.sh runs it so, on a private Secret Service) the stored
// passwords fill the empty fields; without it there is no Secret Service,
// and the window starts as it always has, without waiting.

#include "recording_form.h"

#include <application_setup.h>
#include <router_keyring.h>
#include <stored_passwords.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

using namespace kolvane;

namespace {

KeyringAnswer waitFor(const std::function<void(KeyringDone)>& start) {
    std::optional<KeyringAnswer> answer;
    start([&](const KeyringAnswer& given) { answer = given; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 20000))
        return {KeyringAnswer::Outcome::Failed, QStringLiteral("no answer"), {}};
    return *answer;
}

QLineEdit& field(TForm1& form, const char* name) {
    return *form.findChild<QLineEdit*>(name);
}

// Lets every keyring job started so far finish: the keyring answers in turn.
void settle(const QString& address) {
    waitFor([&](KeyringDone done) { router_keyring::read(address, std::move(done)); });
}

} // namespace

class KeyringWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }
    void init();
    void fillsTheEmptyFields_data();
    void fillsTheEmptyFields();
    void noSecretServiceChangesNothing();

private:
    bool keyring_ = false;
    const QString stored_ = QStringLiteral("10.9.8.7:2300");
};

void KeyringWindowTest::init() {
    keyring_ = qEnvironmentVariableIsSet("KOLVANE_TEST_KEYRING");
}

void KeyringWindowTest::fillsTheEmptyFields_data() {
    QTest::addColumn<QString>("shownAddress");
    QTest::addColumn<QString>("typedUser");
    QTest::addColumn<QString>("changedAddress");
    QTest::addColumn<QString>("wantUser");
    QTest::addColumn<QString>("wantAdmin");
    const QString address = QStringLiteral("10.9.8.7:2300");
    QTest::newRow("both filled") << address << ""
                                 << ""
                                 << "ユーザ-pw"
                                 << "adm-pw";
    QTest::newRow("the address with a space before it") << " 10.9.8.7:2300"
                                                        << ""
                                                        << ""
                                                        << "ユーザ-pw"
                                                        << "adm-pw";
    QTest::newRow("what the user typed stays") << address << "typed"
                                               << ""
                                               << "typed"
                                               << "adm-pw";
    QTest::newRow("another router's fields stay empty") << "10.9.8.6"
                                                        << ""
                                                        << ""
                                                        << ""
                                                        << "";
    QTest::newRow("an address changed meanwhile") << address << ""
                                                  << "10.9.8.6"
                                                  << ""
                                                  << "";
}

void KeyringWindowTest::fillsTheEmptyFields() {
    if (!keyring_)
        QSKIP("needs the private Secret Service of keyring_test.sh");
    QFETCH(QString, shownAddress);
    QFETCH(QString, typedUser);
    QFETCH(QString, changedAddress);
    QFETCH(QString, wantUser);
    QFETCH(QString, wantAdmin);
    const KeyringAnswer stored = waitFor([&](KeyringDone done) {
        router_keyring::store(stored_, {QStringLiteral("ユーザ-pw"), QStringLiteral("adm-pw")},
                              std::move(done));
    });
    QCOMPARE(stored.outcome, KeyringAnswer::Outcome::Done);

    RecordingForm form;
    field(form, "Edit1").setText(shownAddress);
    field(form, "Edit2").setText(typedUser);
    fillPasswordsFromKeyring(form);
    if (!changedAddress.isEmpty())
        field(form, "Edit1").setText(changedAddress);
    settle(stored_);
    QCOMPARE(field(form, "Edit2").text(), wantUser);
    QCOMPARE(field(form, "Edit3").text(), wantAdmin);
}

void KeyringWindowTest::noSecretServiceChangesNothing() {
    if (keyring_)
        QSKIP("a Secret Service is running");
    RecordingForm form;
    QElapsedTimer clock;
    clock.start();
    fillPasswordsFromKeyring(form);
    // The look-up answers later; the window is usable at once.
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
    const KeyringAnswer answer = waitFor([&](KeyringDone done) {
        router_keyring::read(QStringLiteral("192.168.0.1"), std::move(done));
    });
    QCOMPARE(answer.outcome, KeyringAnswer::Outcome::Failed);
    QVERIFY(field(form, "Edit2").text().isEmpty());
    QVERIFY(field(form, "Edit3").text().isEmpty());
    QCOMPARE(form.findChild<QStatusBar*>("StatusBar1")->currentMessage(),
             QStringLiteral("No Login"));
    QVERIFY(form.boxes.isEmpty());
}

QTEST_MAIN(KeyringWindowTest)
#include "keyring_window_test.moc"
