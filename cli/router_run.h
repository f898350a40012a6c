#pragma once

#include "run_clock.h"
#include "stop_signals.h"
#include "terminal_view.h"

#include <router_link.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace kolvane {

// The sessions of one kolvanectl run, each the one a press in a new window
// would open: first the listing (Get Provider List), then, for connect and
// disconnect, the session that carries out the request for the chosen row.
// Each returns what the core told of it; an address the socket layer
// refuses throws CtlFailure. A session still under way when the run's time
// is up, or when a stop signal comes, is stopped: the connection is closed
// without another word to the router, and no session opens after it.
class RouterRun {
public:
    using Outcomes = std::vector<SessionOutcome>;

    // What ended the run before its sessions were done.
    enum class Stop {
        None,
        // Under a timer nobody would press Stop for a router that never
        // answers.
        TimeLimit,
        // SIGTERM, SIGINT or SIGHUP; StopSignals::received() tells which.
        Signal,
    };

    // Whether the run keeps the Router console's record for consoleText().
    // Only --verbose shows it, and a long listing would hold a megabyte in
    // it for nobody.
    enum class Record { Kept, NotKept };

    RouterRun(TerminalView& view, const RunClock& clock, const StopSignals& stops, Record record);

    Outcomes readProviderList();
    Outcomes connectProvider(int row, bool changeDefaultRoute, bool autoDisconnectOff);
    Outcomes disconnectProvider(int row, bool autoDisconnectOff);

    // A signal counts whenever it came; the time limit once it stopped a
    // session or kept one from opening.
    Stop stop() const;

    const RouterSession& session() const { return link_.console().session(); }
    // The Router console's record of the connections so far, passwords and
    // the router's credentials shown as "(password)"; empty unless kept.
    QString consoleText() const;

private:
    // Presses the button and waits for the session to end, unless the run
    // is stopped already.
    Outcomes runSession(void (SessionConsole::*press)());
    void waitForEnd();

    TerminalView& view_;
    const RunClock& clock_;
    const StopSignals& stops_;
    Stop stop_ = Stop::None;
    RouterLink link_;
    // Addresses the socket layer refused during the current session.
    QStringList refusals_;
};

// Ends the run as the outcomes of a session say: a fault, or the router's
// provider switched off, throws CtlFailure with its exit code and message.
void throwIfFailed(const RouterRun::Outcomes& outcomes, const QString& providerName, int pp);

} // namespace kolvane
