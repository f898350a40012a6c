#pragma once

#include "terminal_view.h"

#include <router_link.h>

#include <QString>
#include <QStringList>

namespace kolvane {

// The sessions of one kolvanectl run, each the one a press in a new window
// would open: first the listing (Get Provider List), then, for connect and
// disconnect, the session that carries out the request for the chosen row.
// A session that does not end in its work done throws CtlFailure, in the
// words of the window's boxes.
class RouterRun {
public:
    // A session longer than this is given up: under a timer nobody would
    // press Stop for a router that never answers.
    static constexpr int kSessionLimitMs = 60'000;

    explicit RouterRun(TerminalView& view);

    void readProviderList();
    void connectProvider(int row, bool changeDefaultRoute, bool autoDisconnectOff);
    void disconnectProvider(int row, bool autoDisconnectOff);

    const RouterSession& record() const { return link_.console().record(); }
    // The Router console's record of the connections so far, passwords
    // shown as "(password)".
    QString consoleText() const;

private:
    // Presses the button, waits for the session to end, and reports an
    // unfinished one.
    void runSession(void (SessionConsole::*press)());
    bool waitForEnd();
    void reportUnfinished() const;

    TerminalView& view_;
    RouterLink link_;
    // The socket layer's reports during the current session.
    QStringList errorReports_;
};

} // namespace kolvane
