// The main window and the desktop keyring. With KOLVANE_TEST_KEYRING set
// (keyring_test.sh runs it so, on a private Secret Service) the stored
// passwords fill the empty fields, once the window is painted; without it
// there is no Secret Service, and the window starts as it always has,
// without waiting, without the keyring's library and without starting a bus.

#include "recording_form.h"

#include <application_setup.h>
#include <router_keyring.h>
#include <stored_passwords.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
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

// Stores under address the passwords the tests then look for.
KeyringAnswer storePasswords(const QString& address) {
    return waitFor([&](KeyringDone done) {
        router_keyring::store(address, {QStringLiteral("ユーザ-pw"), QStringLiteral("adm-pw")},
                              std::move(done));
    });
}

bool secretServiceLibraryLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libsecret");
}

} // namespace

class KeyringWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }
    void init();
    // First: Qt keeps the session bus it found first for the whole process.
    void noKeyringServiceLoadsNothing_data();
    void noKeyringServiceLoadsNothing();
    void fillsTheEmptyFields_data();
    void fillsTheEmptyFields();
    void asksOnceThePaintIsDone();
    void noSecretServiceChangesNothing();

private:
    bool keyring_ = false;
    const QString stored_ = QStringLiteral("10.9.8.7:2300");
};

void KeyringWindowTest::init() {
    keyring_ = qEnvironmentVariableIsSet("KOLVANE_TEST_KEYRING");
}

void KeyringWindowTest::noKeyringServiceLoadsNothing_data() {
    QTest::addColumn<std::function<void(KeyringDone)>>("call");
    const QString address = QStringLiteral("192.168.0.1");
    QTest::newRow("read") << std::function<void(KeyringDone)>(
        [=](KeyringDone done) { router_keyring::read(address, std::move(done)); });
    QTest::newRow("store") << std::function<void(KeyringDone)>([=](KeyringDone done) {
        router_keyring::store(address, {QStringLiteral("u"), QStringLiteral("a")}, std::move(done));
    });
    QTest::newRow("forget") << std::function<void(KeyringDone)>(
        [=](KeyringDone done) { router_keyring::forget(address, std::move(done)); });
}

void KeyringWindowTest::noKeyringServiceLoadsNothing() {
    if (keyring_)
        QSKIP("a Secret Service is running");
    QFETCH(std::function<void(KeyringDone)>, call);
    // With an X display named and no bus address, libdbus and GIO would
    // start a bus through dbus-launch: here, one that leaves a mark.
    QTemporaryDir bin;
    QFile launcher(bin.filePath(QStringLiteral("dbus-launch")));
    QVERIFY(launcher.open(QIODevice::WriteOnly));
    launcher.write("#!/bin/sh\ntouch \"$0.ran\"\nexit 1\n");
    launcher.close();
    launcher.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    qputenv("DISPLAY", ":97");
    QElapsedTimer clock;
    clock.start();
    const KeyringAnswer answer = waitFor(call);
    QCOMPARE(answer.outcome, KeyringAnswer::Outcome::Failed);
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!answer.error.isEmpty());
    QVERIFY(!secretServiceLibraryLoaded());
    QVERIFY(!QFile::exists(launcher.fileName() + QLatin1String(".ran")));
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
    QCOMPARE(storePasswords(stored_).outcome, KeyringAnswer::Outcome::Done);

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

void KeyringWindowTest::asksOnceThePaintIsDone() {
    if (!keyring_)
        QSKIP("needs the private Secret Service of keyring_test.sh");
    QCOMPARE(storePasswords(stored_).outcome, KeyringAnswer::Outcome::Done);
    RecordingForm form;
    field(form, "Edit1").setText(stored_);
    fillPasswordsOnceShown(form);
    settle(stored_);
    QVERIFY(field(form, "Edit2").text().isEmpty());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE_WITH_TIMEOUT(field(form, "Edit3").text(), QStringLiteral("adm-pw"), 20000);
    QCOMPARE(field(form, "Edit2").text(), QStringLiteral("ユーザ-pw"));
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
    QCOMPARE(form.findChild<QLabel*>("StatusText")->text(), QStringLiteral("No Login"));
    QVERIFY(form.boxes.isEmpty());
}

QTEST_MAIN(KeyringWindowTest)
#include "keyring_window_test.moc"
