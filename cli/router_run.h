#pragma once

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
// refuses and a session over its time limit throw CtlFailure.
class RouterRun {
public:
    // A session longer than this is given up: under a timer nobody would
    // press Stop for a router that never answers.
    static constexpr int kSessionLimitMs = 60'000;

    using Outcomes = std::vector<SessionOutcome>;

    explicit RouterRun(TerminalView& view);

    Outcomes readProviderList();
    Outcomes connectProvider(int row, bool changeDefaultRoute, bool autoDisconnectOff);
    Outcomes disconnectProvider(int row, bool autoDisconnectOff);

    const RouterSession& record() const { return link_.console().record(); }
    // The Router console's record of the connections so far, passwords and
    // the router's credentials shown as "(password)".
    QString consoleText() const;

private:
    // Presses the button and waits for the session to end.
    Outcomes runSession(void (SessionConsole::*press)());
    bool waitForEnd();

    TerminalView& view_;
    RouterLink link_;
    // Addresses the socket layer refused during the current session.
    QStringList refusals_;
};

// Ends the run as the outcomes of a session say: a fault, or the router's
// provider switched off, throws CtlFailure with its exit code and message.
void throwIfFailed(const RouterRun::Outcomes& outcomes, const QString& providerName, int pp);

} // namespace kolvane
