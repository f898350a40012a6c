#pragma once

// Whole console sessions for the integration tests: the session core on the
// real socket layer (RecordingHost) against the router simulator in this
// process, over TCP on 127.0.0.1, and what both sides should have seen.

#include "recording_host.h"

#include <router_simulator.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QSignalSpy>

#include <optional>
#include <vector>

namespace kolvane::testing {

inline constexpr int kSessionWaitMs = 10000;
inline constexpr char kUserPassword[] = "userpw";
inline constexpr char kAdminPassword[] = "adminpw";

enum class Press { GetProviderList, Connect, Disconnect };

struct Step {
    Press press = Press::GetProviderList;
    // The list item picked before the press.
    int choose = 0;
    bool changeDefaultRoute = false;
    bool autoDisconnectOff = false;
    // What is typed in the window before the press.
    QByteArray user = kUserPassword;
    QByteArray admin = kAdminPassword;
    bool sameAsUser = false;
    // The router's fault from this press on, for one connection.
    std::optional<Fault> routerFault = std::nullopt;
    // The record's pendingConnect once the step is over, when checked.
    std::optional<int> pendingConnectAfter = std::nullopt;
};

// The router of every scenario, unless the scenario changes it.
SimulatorOptions defaultRouter();

struct Scenario {
    SimulatorOptions router = defaultRouter();
    std::vector<Step> steps;
    QByteArray transcript;
    // "%port" stands for the simulator's port.
    QByteArrayList display;
};

// --- What the router receives: the simulator's transcript ---------------

QByteArray line(const char* mode, const QByteArray& text);
// Up to the administrator prompt: the negotiation answered, both logins, and
// the "\r" that found the prompt in each mode.
QByteArray loggedIn(int connection, const QByteArray& adminPassword = kAdminPassword);
// "show config" and the "\r" typed right after it, a space per page turned,
// and the "\r" at the end of the listing.
QByteArray listingRead(int pages);
// Provider commands, then the "\r" after them.
QByteArray commandsTyped(const QByteArrayList& commands);
QByteArray quitAnsweringNo();
QByteArray quitAtPrompt();
// The end of a connection the router did not close itself.
QByteArray endedBy(const char* reason);

// --- What the window shows ----------------------------------------------

extern const QByteArrayList kLogin;
// The final "quit", then the router's orderly close: no box, no error.
extern const QByteArrayList kLogout;
extern const QByteArrayList kThreeProviders;
QByteArrayList listShown(const QByteArrayList& names, const QByteArray& defaultRoute);
QByteArrayList firstSessionShows();

// --- Running a scenario ---------------------------------------------------

// The simulator and the recording host for one scenario.
class SessionRun {
public:
    explicit SessionRun(const Scenario& scenario);

    bool start();
    // Sets the window as the step says, presses the button and waits until
    // both sides are done with the connection.
    bool perform(const Step& step);
    void press(const Step& step);
    // Waits until the client has let go of its connection and the simulator
    // has closed a session beyond the first sessionsBefore.
    bool settle(qsizetype sessionsBefore);

    QByteArray transcript() const { return simulator_.transcript().text(); }
    RouterSimulator& simulator() { return simulator_; }
    QByteArrayList expected(const QByteArrayList& display) const;

    RecordingHost host;
    // How long a press may take to settle.
    int waitMs = kSessionWaitMs;

private:
    // Runs the event loop until the condition holds, looking again whenever
    // either side ends a connection.
    template <class Condition> bool waitUntil(Condition done);

    const bool refuses_;
    RouterSimulator simulator_;
    QSignalSpy closed_{&simulator_, &RouterSimulator::sessionClosed};
};

// Runs every step and compares both sides with the scenario, entry by entry.
void runScenario(const Scenario& scenario);

} // namespace kolvane::testing

Q_DECLARE_METATYPE(kolvane::testing::Scenario)
