#include "kolvanectl_app.h"

#include "ctl_command_line.h"
#include "ctl_failure.h"
#include "password_input.h"
#include "provider_table.h"
#include "router_run.h"
#include "terminal_view.h"

#include <router_keyring.h>
#include <shift_jis.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <optional>

namespace kolvane {

namespace {

using Command = CtlRequest::Command;
using Outcome = KeyringAnswer::Outcome;

// A keyring that waits on a prompt nobody sees must not hold a timer's run
// for ever.
constexpr int kKeyringLimitMs = 25'000;

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

KeyringAnswer waitForKeyring(const std::function<void(KeyringDone)>& start) {
    KeyringAnswer answer;
    answer.error =
        CtlText::tr("the keyring did not answer within %1 seconds").arg(kKeyringLimitMs / 1000);
    QEventLoop loop;
    start([&](const KeyringAnswer& given) {
        answer = given;
        loop.quit();
    });
    QTimer::singleShot(kKeyringLimitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return answer;
}

// The passwords typed now: from the file named, else from the terminal.
std::optional<RouterPasswords> typedPasswords(const CtlRequest& request) {
    if (request.passwordFile) {
        return password_input::readFile(*request.passwordFile, request.sameAsUser);
    }
    if (password_input::standardInputIsTerminal()) {
        return password_input::prompt(request.sameAsUser);
    }
    return std::nullopt;
}

RouterPasswords routerPasswords(const CtlRequest& request) {
    const KeyringAnswer stored = waitForKeyring(
        [&](KeyringDone done) { router_keyring::read(request.address, std::move(done)); });
    if (stored.outcome == Outcome::Done) {
        return stored.passwords;
    }
    if (const auto typed = typedPasswords(request)) {
        return *typed;
    }
    // One whole sentence for each case: a translation orders its own clauses.
    throw CtlFailure(
        ExitCode::NoPasswords,
        stored.outcome == Outcome::NotFound
            ? CtlText::tr("no passwords for %1: the keyring holds none for it, standard input "
                          "is no terminal to ask on, and no --password-file was given")
                  .arg(request.address)
            : CtlText::tr("no passwords for %1: the keyring cannot be read (%2), standard input "
                          "is no terminal to ask on, and no --password-file was given")
                  .arg(request.address, stored.error));
}

std::string forRouter(const QString& password) {
    return shift_jis::encode(password);
}

void storePasswords(const CtlRequest& request) {
    const auto typed = typedPasswords(request);
    if (!typed) {
        throw CtlFailure(ExitCode::NoPasswords,
                         CtlText::tr("no passwords to store: standard input is no terminal "
                                     "to ask on, and no --password-file was given"));
    }
    password_input::checkSendable(*typed);
    const KeyringAnswer answer = waitForKeyring(
        [&](KeyringDone done) { router_keyring::store(request.address, *typed, std::move(done)); });
    if (answer.outcome != Outcome::Done) {
        throw CtlFailure(
            ExitCode::NoPasswords,
            CtlText::tr("the keyring cannot keep the passwords: %1").arg(answer.error));
    }
    out() << CtlText::tr("Stored the passwords for %1 in the keyring").arg(request.address) << "\n";
}

void forgetPasswords(const CtlRequest& request) {
    // The Secret Service drops nothing without a word: ask first.
    KeyringAnswer answer = waitForKeyring(
        [&](KeyringDone done) { router_keyring::read(request.address, std::move(done)); });
    if (answer.outcome == Outcome::Done) {
        answer = waitForKeyring(
            [&](KeyringDone done) { router_keyring::forget(request.address, std::move(done)); });
    }
    if (answer.outcome == Outcome::Failed) {
        throw CtlFailure(ExitCode::NoPasswords,
                         CtlText::tr("the keyring cannot be changed: %1").arg(answer.error));
    }
    out() << (answer.outcome == Outcome::Done ? CtlText::tr("Forgot the passwords for %1")
                                              : CtlText::tr("No passwords were stored for %1"))
                 .arg(request.address)
          << "\n";
}

qsizetype chosenRow(const QList<ProviderRow>& rows, const QString& wanted) {
    const QList<qsizetype> found = matchingRows(rows, wanted);
    if (found.size() == 1) {
        return found.first();
    }
    if (found.isEmpty()) {
        throw CtlFailure(
            ExitCode::NoSuchProvider,
            CtlText::tr("no provider '%1'; the router has: %2").arg(wanted, knownProviders(rows)));
    }
    // Guessing would connect a line the user did not mean.
    QStringList sharing;
    for (const qsizetype row : found) {
        sharing.append(QStringLiteral("pp %1 %2").arg(rows[row].pp).arg(rows[row].name));
    }
    throw CtlFailure(ExitCode::NoSuchProvider,
                     CtlText::tr("more than one provider is named '%1': %2; give its pp number")
                         .arg(wanted, sharing.join(QStringLiteral(", "))));
}

// What Kolvane knows once the commands went out: it typed them, and does
// not read the router's answers.
QString commandsSentLine(bool connecting, const ProviderRow& provider) {
    return (connecting ? CtlText::tr("connect command sent for %1 (pp %2)")
                       : CtlText::tr("disconnect command sent for %1 (pp %2)"))
        .arg(provider.name)
        .arg(provider.pp);
}

void carryOut(const CtlRequest& request, RouterRun& run, const TerminalView& view) {
    throwIfFailed(run.readProviderList(), {}, 0);
    const QList<ProviderRow> rows = providerRows(run.record(), view.providers());
    if (request.command == Command::List) {
        if (request.json) {
            out() << providerJson(rows);
        } else {
            out() << providerTable(rows);
        }
        return;
    }
    const qsizetype row = chosenRow(rows, request.provider);
    const ProviderRow& provider = rows[row];
    const bool connecting = request.command == Command::Connect;
    const RouterRun::Outcomes outcomes =
        connecting
            ? run.connectProvider(int(row), request.changeDefaultRoute, request.autoDisconnectOff)
            : run.disconnectProvider(int(row), request.autoDisconnectOff);
    // Said even when the connection failed afterwards: the commands did go out.
    if (!outcomes.empty() && outcomes.front().ending == Ending::CommandsSent) {
        out() << commandsSentLine(connecting, provider) << "\n";
    }
    throwIfFailed(outcomes, provider.name, provider.pp);
}

void talkToRouter(const CtlRequest& request) {
    const RouterPasswords passwords = routerPasswords(request);
    password_input::checkSendable(passwords);
    TerminalView view(request.address.toStdString(), forRouter(passwords.user),
                      forRouter(request.sameAsUser ? passwords.user : passwords.administrator));
    RouterRun run(view);
    const auto showRecord = [&] {
        if (request.verbose) {
            out().flush();
            err() << run.consoleText() << "\n";
            err().flush();
        }
    };
    try {
        carryOut(request, run, view);
    } catch (const CtlFailure&) {
        showRecord();
        throw;
    }
    showRecord();
}

} // namespace

int runKolvanectl(const QStringList& arguments) {
    try {
        const CtlRequest request = readCommandLine(arguments);
        switch (request.command) {
        case Command::StorePasswords:
            storePasswords(request);
            break;
        case Command::ForgetPasswords:
            forgetPasswords(request);
            break;
        case Command::List:
        case Command::Connect:
        case Command::Disconnect:
            talkToRouter(request);
            break;
        }
        out().flush();
        return int(ExitCode::Done);
    } catch (const CtlFailure& failure) {
        out().flush();
        err() << "kolvanectl: " << failure.message() << "\n";
        err().flush();
        return int(failure.code());
    }
}

} // namespace kolvane
