// What the view is told became of each press: one row for each way a press
// can end, each from the situation that brings it about.
#include "fake_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kolvane::testing {
namespace {

using Strings = std::vector<std::string>;

struct OutcomeCase {
    const char* name;
    // Drives the console from a fresh start to the end of the session.
    std::function<void(ConsoleFixture&)> run;
    Strings outcomes;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

// The provider list read, the given row selected, then a session opened by
// the button and logged in to the administrator prompt.
void loggedInWithRequest(ConsoleFixture& f, void (SessionConsole::*button)(), int row) {
    f.listOnce();
    f.host.list.selected = row;
    f.press(button);
    f.logIn();
}

// The same session carrying out its request and ending as usual.
void wholeSession(ConsoleFixture& f, void (SessionConsole::*button)(), int row) {
    loggedInWithRequest(f, button, row);
    f.receive("\r\n# "); // AdminReady: the provider commands
    f.logOut();
}

void refusedPassword(ConsoleFixture& f) {
    f.listOnce();
    f.host.list.selected = 1;
    f.press(&SessionConsole::SpeedButton1Click);
    f.receive("Password: ");
    f.receive("\r\nPassword: ");
}

// The send with this number, counted from the administrator prompt that
// lets the provider commands go, fails.
void sendFails(ConsoleFixture& f, int failingSend) {
    loggedInWithRequest(f, &SessionConsole::SpeedButton1Click, 0);
    f.host.failingSend = f.host.sendCount + failingSend;
    EXPECT_THROW(f.receive("\r\n# "), FakeSocketError);
}

// In the worked listing, row 1 is enabled and row 2 is not.
const std::vector<OutcomeCase> kOutcomeCases = {
    {"connect_carried_out",
     [](ConsoleFixture& f) { wholeSession(f, &SessionConsole::SpeedButton1Click, 1); },
     {"list list-read -1", "connect sent 1"}},
    {"disconnect_carried_out",
     [](ConsoleFixture& f) { wholeSession(f, &SessionConsole::SpeedButton2Click, 1); },
     {"list list-read -1", "disconnect sent 1"}},
    {"connect_on_a_provider_not_enabled",
     [](ConsoleFixture& f) { wholeSession(f, &SessionConsole::SpeedButton1Click, 2); },
     {"list list-read -1", "connect switched-off 2"}},
    {"disconnect_on_a_provider_not_enabled",
     [](ConsoleFixture& f) { wholeSession(f, &SessionConsole::SpeedButton2Click, 2); },
     {"list list-read -1", "disconnect switched-off 2"}},
    {"press_at_the_administrator_prompt",
     [](ConsoleFixture& f) {
         f.press(&SessionConsole::SpeedButton3Click);
         f.readListing(workedListing());
         f.host.list.selected = 1;
         f.console.SpeedButton2Click();
         f.logOut();
     },
     {"list list-read -1", "disconnect sent 1"}},
    {"press_at_the_administrator_prompt_with_nothing_selected",
     [](ConsoleFixture& f) {
         f.press(&SessionConsole::SpeedButton3Click);
         f.readListing(workedListing());
         f.host.list.selected = -1;
         f.console.SpeedButton1Click();
     },
     {"list list-read -1", "connect no-provider-chosen -1"}},
    // The first session only reads the list; the request waits for a press.
    {"first_press_reads_the_list_only",
     [](ConsoleFixture& f) {
         f.press(&SessionConsole::SpeedButton1Click);
         f.readListing(workedListing());
         f.logOut();
     },
     {"connect list-read-first 0"}},
    {"listing_without_a_provider",
     [](ConsoleFixture& f) {
         f.press(&SessionConsole::SpeedButton1Click);
         f.readListing({"login timer 300"});
         f.logOut();
     },
     {"connect no-provider-in-listing -1"}},
    {"refused_password", refusedPassword, {"list list-read -1", "connect user-password-refused 1"}},
    {"refused_administrator_password",
     [](ConsoleFixture& f) {
         f.listOnce();
         f.press(&SessionConsole::SpeedButton2Click);
         f.receive("Password: ");
         f.receive("\r\n> ");
         f.receive("\r\n> ");
         f.receive("administrator\r\nPassword: ");
         f.receive("\r\nPassword: ");
     },
     {"list list-read -1", "disconnect admin-password-refused 0"}},
    // Connect pressed again during the login is carried out once.
    {"second_press_during_the_login",
     [](ConsoleFixture& f) {
         f.listOnce();
         f.press(&SessionConsole::SpeedButton1Click);
         f.receive("Password: ");
         f.console.SpeedButton1Click();
         f.receive("\r\n> ");
         f.receive("\r\n> ");
         f.receive("administrator\r\nPassword: ");
         f.receive("\r\n# ");
         f.receive("\r\n# ");
         f.logOut();
     },
     {"list list-read -1", "connect sent 0 settings"}},
    // Disconnect pressed while the connect session logs out: the router has
    // closed before it gets a session of its own, which fails.
    {"press_waiting_for_a_session_that_fails",
     [](ConsoleFixture& f) {
         loggedInWithRequest(f, &SessionConsole::SpeedButton1Click, 1);
         f.receive("\r\n# ");
         f.receive("\r\n# ");
         f.console.SpeedButton2Click();
         f.console.ClientSocket1Error("Connection reset by peer (192.168.0.1:23)");
     },
     {"list list-read -1", "connect sent 1",
      "connect socket-error 1 after Connection reset by peer (192.168.0.1:23)",
      "disconnect dropped 1"}},
    {"router_closes_mid_listing",
     [](ConsoleFixture& f) {
         f.press(&SessionConsole::SpeedButton2Click);
         f.logIn();
         f.receive("\r\n# ");
         f.receive("show config\r\npp select 1\r\n");
         f.routerCloses();
     },
     {"disconnect closed-before-list -1"}},
    {"router_closes_at_the_administrator_prompt",
     [](ConsoleFixture& f) {
         loggedInWithRequest(f, &SessionConsole::SpeedButton2Click, 0);
         f.routerCloses();
     },
     {"list list-read -1", "disconnect closed-before-commands 0"}},
    {"stop_on_a_connection",
     [](ConsoleFixture& f) {
         loggedInWithRequest(f, &SessionConsole::SpeedButton1Click, 1);
         f.console.stopSession();
     },
     {"list list-read -1", "connect stopped 1"}},
    {"stop_on_an_attempt_never_answered",
     [](ConsoleFixture& f) {
         f.console.SpeedButton1Click();
         f.console.stopSession();
     },
     {"connect stopped -1"}},
    {"socket_error",
     [](ConsoleFixture& f) {
         loggedInWithRequest(f, &SessionConsole::SpeedButton1Click, 1);
         f.console.ClientSocket1Error("Connection reset by peer (192.168.0.1:23)");
     },
     {"list list-read -1", "connect socket-error 1 Connection reset by peer (192.168.0.1:23)"}},
    {"send_of_connect_itself_fails",
     [](ConsoleFixture& f) { sendFails(f, 0); },
     {"list list-read -1", "connect socket-error 0"}},
    {"send_after_the_commands_fails",
     [](ConsoleFixture& f) { sendFails(f, 3); },
     // The failure after the commands is news of its own.
     {"list list-read -1", "connect sent 0 settings", "connect socket-error 0 after"}},
    {"listing_only", [](ConsoleFixture& f) { f.listOnce(); }, {"list list-read -1"}},
    // The latest press counts: the Connect it replaced is not told of.
    {"listing_press_after_an_unanswered_connect",
     [](ConsoleFixture& f) {
         f.console.SpeedButton1Click();
         f.press(&SessionConsole::SpeedButton3Click);
         f.readListing(workedListing());
         f.logOut();
     },
     {"list list-read -1"}},
    {"listing_only_cut_short",
     [](ConsoleFixture& f) {
         f.press(&SessionConsole::SpeedButton3Click);
         f.logIn();
         f.routerCloses();
     },
     {"list closed-before-list -1"}},
};

class RequestOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RequestOutcomes, AreToldOnce) {
    const OutcomeCase& c = GetParam();
    ConsoleFixture f;
    c.run(f);
    EXPECT_EQ(f.host.outcomes, c.outcomes);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestOutcomes, ::testing::ValuesIn(kOutcomeCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace kolvane::testing
