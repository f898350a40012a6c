// kolvanectl types exactly what the window types: the same listing session,
// then the same session for the request, byte for byte as the router
// simulator received them. The window runs offscreen and is pressed through
// its slots (Get Provider List, then Connect or Disconnect); kolvanectl runs
// as a process.

#include "recording_form.h"
#include "window_router.h"

#include <application_setup.h>
#include <router_simulator.h>
#include <test_data.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kolvane;

namespace {

struct PressedButton {
    const char* command; // connect or disconnect
    const char* provider;
    int row;
    bool changeDefaultRoute;
    bool autoDisconnectOff;
};

} // namespace

Q_DECLARE_METATYPE(PressedButton)

class WireParityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }
    void sameBytesAsTheWindow_data();
    void sameBytesAsTheWindow();

private:
    QByteArray windowTranscript(const QString& listing, const PressedButton& request);
    QByteArray kolvanectlTranscript(const QString& listing, const PressedButton& request);
};

void WireParityTest::sameBytesAsTheWindow_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<PressedButton>("request");
    QTest::newRow("connect by number")
        << "shift-jis-names.txt" << PressedButton{"connect", "1", 0, false, false};
    QTest::newRow("connect by name, both options")
        << "shift-jis-names.txt" << PressedButton{"connect", "ソラ通信", 1, true, true};
    QTest::newRow("connect, gateway route form")
        << "gateway-route.txt" << PressedButton{"connect", "HanaNet", 0, true, false};
    QTest::newRow("disconnect, auto disconnect off")
        << "shift-jis-names.txt" << PressedButton{"disconnect", "2", 1, false, true};
    QTest::newRow("disconnect, half-width name")
        << "half-width-names.txt" << PressedButton{"disconnect", "ｱｲｳ", 0, false, false};
}

void WireParityTest::sameBytesAsTheWindow() {
    QFETCH(QString, listing);
    QFETCH(PressedButton, request);
    const QByteArray window = windowTranscript(listing, request);
    const QByteArray ctl = kolvanectlTranscript(listing, request);
    QVERIFY(window.contains("connection 2\n"));
    QCOMPARE(ctl, window);
}

QByteArray WireParityTest::windowTranscript(const QString& listing, const PressedButton& request) {
    RecordingForm form;
    WindowRouter router;
    SimulatorOptions options;
    options.listingFile = testing::testDataFile(listing);
    router.start(form, options);
    form.SpeedButton3Click();
    router.waitForSessions(form, 1);
    form.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(request.row);
    form.findChild<QCheckBox*>("CheckBox2")->setChecked(request.changeDefaultRoute);
    form.findChild<QCheckBox*>("CheckBox3")->setChecked(request.autoDisconnectOff);
    if (QByteArray(request.command) == "connect") {
        form.SpeedButton1Click();
    } else {
        form.SpeedButton2Click();
    }
    router.waitForSessions(form, 2);
    if (!form.boxes.isEmpty()) {
        qWarning() << "the window showed" << form.boxes.first().text;
        return {};
    }
    return router->transcript().text();
}

QByteArray WireParityTest::kolvanectlTranscript(const QString& listing,
                                                const PressedButton& request) {
    SimulatorOptions options;
    options.port = 0;
    options.userPassword = WindowRouter::kUserPassword;
    options.adminPassword = WindowRouter::kAdminPassword;
    options.listingFile = testing::testDataFile(listing);
    RouterSimulator simulator(options);
    if (!simulator.start()) {
        qWarning() << simulator.errorString();
        return {};
    }
    QTemporaryDir dir;
    QFile passwords(dir.filePath("passwords"));
    passwords.open(QIODevice::WriteOnly);
    passwords.write(WindowRouter::kUserPassword + '\n' + WindowRouter::kAdminPassword + '\n');
    passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    passwords.close();

    QStringList arguments = {QString::fromUtf8(request.command),
                             QString::fromUtf8(request.provider),
                             "--address",
                             QStringLiteral("127.0.0.1:%1").arg(simulator.port()),
                             "--password-file",
                             passwords.fileName()};
    if (request.changeDefaultRoute)
        arguments << "--change-default-route";
    if (request.autoDisconnectOff)
        arguments << "--auto-disconnect-off";
    QProcess kolvanectl;
    kolvanectl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kolvanectl.setStandardInputFile(QProcess::nullDevice());
    kolvanectl.start(KOLVANECTL, arguments);
    // The simulator runs on this thread's loop: wait without blocking it.
    if (!QTest::qWaitFor([&] { return kolvanectl.state() == QProcess::NotRunning; },
                         WindowRouter::kSessionMs * 2)) {
        qWarning() << "kolvanectl did not end";
        kolvanectl.kill();
        kolvanectl.waitForFinished();
        return {};
    }
    if (kolvanectl.exitStatus() != QProcess::NormalExit || kolvanectl.exitCode() != 0) {
        qWarning() << "kolvanectl ended with" << kolvanectl.exitCode();
        return {};
    }
    return simulator.transcript().text();
}

QTEST_MAIN(WireParityTest)
#include "wire_parity_test.moc"
