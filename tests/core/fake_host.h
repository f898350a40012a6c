#pragma once

#include "console_socket.h"
#include "console_view.h"
#include "provider_list.h"
#include "session_console.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kolvane {

// States print as the numbers they are known by.
inline void PrintTo(DialogueState state, std::ostream* os) {
    *os << static_cast<int>(state);
}

} // namespace kolvane

namespace kolvane::testing {

using enum DialogueState;

// Stands in for the socket layer's error.
struct FakeSocketError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The window and the socket as the core sees them, recording every call in one
// list, in order, as "kind:argument":
//   status:<text>  text:<bytes>  bytes:<decimal bytes>  add:<name>  select:<k>
//   route:<text>  outcome:<what became of a press>  address:<text>
//   activate  deactivate  close
// What became of each press is also kept apart, in outcomes, as
// outcome_names.h words it, e.g. "connect sent 1".
// It behaves like the socket layer where the core relies on it: closing an
// established connection runs the disconnect event within the call, and a
// failing send reports the error event before it throws.
class FakeHost : public ConsoleView, public ConsoleSocket {
public:
    std::vector<std::string> calls;
    std::vector<std::string> outcomes;

    // What the window holds.
    std::string address = "192.168.0.1";
    std::string user = "userpw";
    std::string admin = "adminpw";
    ProviderList list;

    // Socket behaviour.
    bool established = false;
    bool refuseAddress = false;
    // The socket is in use for an address other than the window's; closing
    // it ends that.
    bool inUseElsewhere = false;
    bool refuseActivation = false;
    // The send with this number (counting every sendText and sendBuf from 0)
    // fails.
    int failingSend = -1;
    int sendCount = 0;

    SessionConsole* console = nullptr;

    // Only the sends, each as its bytes (sendBuf and sendText alike).
    std::vector<std::string> sends() const;
    // Calls of one kind, without the "kind:" prefix.
    std::vector<std::string> callsOf(std::string_view kind) const;

    void setStatusText(std::string_view text) override;
    void addProvider(std::string_view name) override;
    void selectProvider(int index) override;
    int selectedProvider() const override { return list.selected; }
    std::string providerText(int index) const override;
    void setDefaultRouteText(std::string_view text) override;
    void showOutcome(const SessionOutcome& outcome) override;
    std::string routerAddress() const override { return address; }
    std::string userPassword() const override { return user; }
    std::string adminPassword() const override { return admin; }
    bool socketInUseElsewhere(std::string_view) const override { return inUseElsewhere; }
    void setSocketAddress(std::string_view text) override;
    void activateSocket() override;
    void deactivateSocket() override;
    void closeSocket() override;
    void sendText(std::string_view text) override;
    void sendBuf(std::span<const std::uint8_t> bytes) override;

private:
    void send(std::string entry);
    void dropConnection();
};

// A console wired to a fake host, with the steps a test drives it through.
class ConsoleFixture {
public:
    ConsoleFixture();

    FakeHost host;
    SessionConsole console{host, host};

    const RouterSession& session() const { return console.session(); }

    // One read event carrying these bytes (possibly none).
    void receive(std::string_view bytes);
    // Opens a session with a button and lets the connection come up.
    void press(void (SessionConsole::*button)());
    // From WaitLogin on a fresh connection to AdminReady.
    void logIn();
    // A whole first session: log in, read this listing (lines without
    // their line ends), and stop at Ready.
    void readListing(const std::vector<std::string>& lines);
    // From Ready to the end of the session, the router closing at last.
    void logOut();
    // A whole first session opened by Get Provider List: the worked
    // listing read, logged out.
    void listOnce();
    // The router closes the connection.
    void routerCloses();
    // Forget the calls recorded so far.
    void clearCalls() { host.calls.clear(); }
};

// The listing lines of the worked example: rows pp 1 "ProvA" (enabled,
// automatic disconnection off), pp 2 "ProvB" (enabled, holds the default
// route) and pp 3 (not enabled, no name).
std::vector<std::string> workedListing();

} // namespace kolvane::testing
