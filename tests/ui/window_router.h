#pragma once

#include <main.h>
#include <router_session.h>
#include <router_simulator.h>

#include <QByteArray>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The router simulator on a free loopback port, with the main window's
// address and password fields filled in to reach it: what the tests that
// run whole sessions through the window stand on.
class WindowRouter {
public:
    static constexpr int kSessionMs = 10000;
    static inline const QByteArray kUserPassword = "usr-pw";
    static inline const QByteArray kAdminPassword = "adm-pw";

    void start(kolvane::TForm1& form, kolvane::SimulatorOptions options) {
        options.port = 0;
        options.userPassword = kUserPassword;
        options.adminPassword = kAdminPassword;
        simulator_ = std::make_unique<kolvane::RouterSimulator>(options);
        QVERIFY2(simulator_->start(), qPrintable(simulator_->errorString()));
        sessionsClosed_ = std::make_unique<QSignalSpy>(simulator_.get(),
                                                       &kolvane::RouterSimulator::sessionClosed);
        form.findChild<QLineEdit*>("Edit1")->setText(address());
        form.findChild<QLineEdit*>("Edit2")->setText(QString::fromLatin1(kUserPassword));
        form.findChild<QLineEdit*>("Edit3")->setText(QString::fromLatin1(kAdminPassword));
    }

    // Until the router has seen count connections end and the window has
    // handled its side of the last one.
    void waitForSessions(kolvane::TForm1& form, int count) {
        QTRY_COMPARE_WITH_TIMEOUT(sessionsClosed_->count(), count, kSessionMs);
        QTRY_VERIFY(!form.link().socket().isActive());
        QCOMPARE(form.link().console().session().state, kolvane::DialogueState::WaitLogin);
    }

    // What the address field holds to reach the simulator.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(simulator_->port()); }

    kolvane::RouterSimulator* operator->() { return simulator_.get(); }
    QSignalSpy& sessionsClosed() { return *sessionsClosed_; }

    void stop() {
        sessionsClosed_.reset();
        simulator_.reset();
    }

private:
    std::unique_ptr<kolvane::RouterSimulator> simulator_;
    std::unique_ptr<QSignalSpy> sessionsClosed_;
};
