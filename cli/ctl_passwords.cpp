#include "ctl_passwords.h"

#include "ctl_failure.h"
#include "password_input.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <optional>

namespace kolvane::ctl_passwords {

namespace {

using Outcome = KeyringAnswer::Outcome;
using KeyringCall = std::function<void(KeyringDone, QObject& receiver)>;

// The loop is the call's receiver: once the wait is over, a late answer
// reaches nobody, whatever the keyring does with its job.
KeyringAnswer waitForKeyring(const RunClock& clock, const KeyringCall& call) {
    const RunClock::Milliseconds wait = clock.keyringWait();
    KeyringAnswer answer;
    answer.error = CtlText::tr("the keyring did not answer within %1 seconds")
                       .arg((wait.count() + 999) / 1000);
    QEventLoop loop;
    call(
        [&](const KeyringAnswer& given) {
            answer = given;
            loop.quit();
        },
        loop);
    QTimer::singleShot(wait, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return answer;
}

// What the keyring holds for the request's router.
KeyringAnswer storedFor(const CtlRequest& request, const RunClock& clock) {
    return waitForKeyring(clock, [&](KeyringDone done, QObject& receiver) {
        router_keyring::read(request.address, std::move(done), &receiver);
    });
}

// The passwords typed now: from the file named, else from the terminal.
std::optional<RouterPasswords> typedPasswords(const CtlRequest& request, RunClock& clock) {
    if (request.passwordFile) {
        return password_input::readFile(*request.passwordFile, request.sameAsUser);
    }
    if (password_input::standardInputIsTerminal()) {
        return clock.withoutCounting([&] { return password_input::prompt(request.sameAsUser); });
    }
    return std::nullopt;
}

// Why the keyring gave none, as a whole sentence: a translation orders its
// own clauses.
QString noPasswordsFor(const QString& address, const KeyringAnswer& stored) {
    switch (stored.outcome) {
    case Outcome::NotFound:
        return CtlText::tr("no passwords for %1: the keyring holds none for it, standard input "
                           "is no terminal to ask on, and no --password-file was given")
            .arg(address);
    case Outcome::Locked:
        return CtlText::tr("no passwords for %1: the keyring is locked, standard input is no "
                           "terminal to ask on, and no --password-file was given")
            .arg(address);
    default:
        return CtlText::tr("no passwords for %1: the keyring cannot be read (%2), standard input "
                           "is no terminal to ask on, and no --password-file was given")
            .arg(address, stored.error);
    }
}

} // namespace

RouterPasswords forRouter(const CtlRequest& request, RunClock& clock) {
    if (request.passwordFile) {
        return password_input::readFile(*request.passwordFile, request.sameAsUser);
    }
    const KeyringAnswer stored = storedFor(request, clock);
    if (stored.outcome == Outcome::Done) {
        return stored.passwords;
    }
    if (const auto typed = typedPasswords(request, clock)) {
        return *typed;
    }
    throw CtlFailure(ExitCode::NoPasswords, noPasswordsFor(request.address, stored));
}

RouterPasswords forTimer(const CtlRequest& request, RunClock& clock) {
    if (request.passwordFile) {
        const RouterPasswords read =
            password_input::readFile(*request.passwordFile, request.sameAsUser);
        password_input::checkSendable(read);
        return read;
    }
    const KeyringAnswer stored = storedFor(request, clock);
    switch (stored.outcome) {
    case Outcome::Done:
        return stored.passwords;
    case Outcome::NotFound:
        throw CtlFailure(ExitCode::NoPasswords,
                         CtlText::tr("nothing was scheduled: the keyring holds no passwords for "
                                     "%1 and no --password-file was given; keep them with "
                                     "'kolvanectl passwords store'")
                             .arg(request.address));
    case Outcome::Locked:
        throw CtlFailure(ExitCode::NoPasswords,
                         CtlText::tr("nothing was scheduled: the keyring is locked, and no "
                                     "--password-file was given"));
    default:
        throw CtlFailure(ExitCode::NoPasswords,
                         CtlText::tr("nothing was scheduled: the keyring cannot be read (%1), "
                                     "and no --password-file was given")
                             .arg(stored.error));
    }
}

QString store(const CtlRequest& request, RunClock& clock) {
    const auto typed = typedPasswords(request, clock);
    if (!typed) {
        throw CtlFailure(ExitCode::NoPasswords,
                         CtlText::tr("no passwords to store: standard input is no terminal "
                                     "to ask on, and no --password-file was given"));
    }
    password_input::checkSendable(*typed);
    const KeyringAnswer answer = waitForKeyring(clock, [&](KeyringDone done, QObject& receiver) {
        router_keyring::store(request.address, *typed, std::move(done), &receiver);
    });
    if (answer.outcome == Outcome::Locked) {
        throw CtlFailure(ExitCode::NoPasswords,
                         CtlText::tr("the keyring is locked: the passwords were not stored"));
    }
    if (answer.outcome != Outcome::Done) {
        throw CtlFailure(
            ExitCode::NoPasswords,
            CtlText::tr("the keyring cannot keep the passwords: %1").arg(answer.error));
    }
    return CtlText::tr("Stored the passwords for %1 in the keyring").arg(request.address);
}

QString forget(const CtlRequest& request, RunClock& clock) {
    // The Secret Service drops nothing without a word: ask first.
    KeyringAnswer answer = storedFor(request, clock);
    if (answer.outcome == Outcome::Done) {
        answer = waitForKeyring(clock, [&](KeyringDone done, QObject& receiver) {
            router_keyring::forget(request.address, std::move(done), &receiver);
        });
    }
    if (answer.outcome == Outcome::Locked) {
        throw CtlFailure(ExitCode::NoPasswords,
                         CtlText::tr("the keyring is locked: nothing was forgotten"));
    }
    if (answer.outcome == Outcome::Failed) {
        throw CtlFailure(ExitCode::NoPasswords,
                         CtlText::tr("the keyring cannot be changed: %1").arg(answer.error));
    }
    return (answer.outcome == Outcome::Done ? CtlText::tr("Forgot the passwords for %1")
                                            : CtlText::tr("No passwords were stored for %1"))
        .arg(request.address);
}

} // namespace kolvane::ctl_passwords
