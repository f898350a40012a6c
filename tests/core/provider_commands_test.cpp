#include "fake_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolvane::testing {
namespace {

using Strings = std::vector<std::string>;

enum class Op { Connect, Disconnect };

struct Step {
    Op op;
    int selected;
    bool changeRoute;
    bool autoOffChecked;
};

enum class Route { AddNetInSection, Gateway, None };

struct CommandCase {
    const char* name;
    Route route;
    std::vector<Step> steps;
    Strings sends;
    std::int32_t defaultRoutePp;
    Strings routeShown;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

// The worked listing with its default route stated in one of the forms.
Strings listingWith(Route route) {
    Strings lines = workedListing();
    std::erase(lines, "ip pp route add net default");
    if (route == Route::AddNetInSection) {
        lines.insert(lines.begin() + 4, "ip pp route add net default"); // in pp 2's section
    } else if (route == Route::Gateway) {
        lines.push_back("ip route default gateway pp 2");
    }
    return lines;
}

const std::vector<CommandCase> kCommandCases = {
    {"connect_moving_the_default_route",
     Route::AddNetInSection,
     {{Op::Connect, 0, true, false}},
     {"pp select 2\r", "ip pp route delete default\r", "pp select 1\r",
      "ip pp route add net default 1\r", "connect 1\r", "pp select 1\r",
      "isdn auto disconnect on\r"},
     1,
     {"ProvA"}},
    {"disconnect_restores_the_stored_setting",
     Route::AddNetInSection,
     {{Op::Connect, 0, true, false}, {Op::Disconnect, 0, true, false}},
     {"pp select 2\r", "ip pp route delete default\r", "pp select 1\r",
      "ip pp route add net default 1\r", "connect 1\r", "pp select 1\r",
      "isdn auto disconnect on\r", "disconnect 1\r", "pp select 1\r", "isdn auto disconnect off\r"},
     1,
     {"ProvA"}},
    {"row_not_enabled_gets_only_the_setting",
     Route::AddNetInSection,
     {{Op::Connect, 2, false, true}, {Op::Disconnect, 2, false, true}},
     {"pp select 3\r", "isdn auto disconnect off\r"},
     2,
     {}},
    {"plain_connect",
     Route::AddNetInSection,
     {{Op::Connect, 1, false, false}},
     {"connect 2\r"},
     2,
     {}},
    {"gateway_form",
     Route::Gateway,
     {{Op::Connect, 1, true, false}},
     {"ip route default gateway pp 2 metric 1\r", "connect 2\r"},
     2,
     {"ProvB"}},
    {"unknown_default_route_selects_minus_one",
     Route::None,
     {{Op::Connect, 1, true, false}},
     {"pp select -1\r", "ip pp route delete default\r", "pp select 2\r",
      "ip pp route add net default 1\r", "connect 2\r"},
     2,
     {"ProvB"}},
    {"route_moved_even_to_its_holder",
     Route::AddNetInSection,
     {{Op::Connect, 1, true, false}},
     {"pp select 2\r", "ip pp route delete default\r", "pp select 2\r",
      "ip pp route add net default 1\r", "connect 2\r"},
     2,
     {"ProvB"}},
    {"second_route_move_starts_from_the_new_holder",
     Route::AddNetInSection,
     {{Op::Connect, 0, true, true}, {Op::Connect, 1, true, true}},
     {"pp select 2\r", "ip pp route delete default\r", "pp select 1\r",
      "ip pp route add net default 1\r", "connect 1\r", "pp select 1\r",
      "ip pp route delete default\r", "pp select 2\r", "ip pp route add net default 1\r",
      "connect 2\r", "pp select 2\r", "isdn auto disconnect off\r"},
     2,
     {"ProvA", "ProvB"}},
    {"setting_sent_again_on_each_connect",
     Route::AddNetInSection,
     {{Op::Connect, 0, false, false}, {Op::Connect, 0, false, false}},
     {"connect 1\r", "pp select 1\r", "isdn auto disconnect on\r", "connect 1\r", "pp select 1\r",
      "isdn auto disconnect on\r"},
     2,
     {}},
    {"box_unchecked_before_disconnect",
     Route::AddNetInSection,
     {{Op::Connect, 1, false, true}, {Op::Disconnect, 1, false, false}},
     {"connect 2\r", "pp select 2\r", "isdn auto disconnect off\r", "disconnect 2\r"},
     2,
     {}},
    {"no_item_selected_sends_nothing",
     Route::AddNetInSection,
     {{Op::Connect, -1, true, true}, {Op::Disconnect, -1, true, true}},
     {},
     2,
     {}},
};

class ProviderCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ProviderCommands, TypeTheirCommands) {
    const CommandCase& c = GetParam();
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.readListing(listingWith(c.route));
    ASSERT_EQ(f.session().state, Ready);
    f.clearCalls();
    for (const Step& step : c.steps) {
        f.host.list.selected = step.selected;
        f.console.CheckBox2Click(step.changeRoute);
        f.console.CheckBox3Click(step.autoOffChecked);
        if (step.op == Op::Connect) {
            f.console.connect();
        } else {
            f.console.disconnect();
        }
    }
    EXPECT_EQ(f.host.sends(), c.sends);
    EXPECT_EQ(f.session().defaultRoutePp, c.defaultRoutePp);
    EXPECT_EQ(f.host.callsOf("route"), c.routeShown);
    EXPECT_EQ(f.session().pendingConnect, 0);
    EXPECT_EQ(f.session().pendingDisconnect, 0);
    EXPECT_EQ(f.session().state, Ready);
}

INSTANTIATE_TEST_SUITE_P(Provider, ProviderCommands, ::testing::ValuesIn(kCommandCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ProviderCommandsOutsideReady, OnlyClearTheirFlag) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton1Click);
    f.press(&SessionConsole::SpeedButton2Click);
    f.receive("Password: ");
    f.clearCalls();
    f.console.connect();
    f.console.disconnect();
    EXPECT_TRUE(f.host.sends().empty());
    EXPECT_EQ(f.session().pendingConnect, 0);
    EXPECT_EQ(f.session().pendingDisconnect, 0);
}

TEST(ProviderCommandsWithoutProviders, SendNothing) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.readListing({"ip lan address 192.168.0.1/24"});
    f.clearCalls();
    f.console.SpeedButton1Click();
    f.console.SpeedButton2Click();
    EXPECT_TRUE(f.host.sends().empty());
}

// A request made before the list was read waits for the next session, where
// the request of the press that opens it replaces it.
TEST(PendingRequests, LatestRunsInTheNextAdministratorSession) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton2Click);
    f.readListing(workedListing());
    f.logOut();
    EXPECT_EQ(f.session().pendingDisconnect, 1);
    f.host.list.selected = 1;
    f.press(&SessionConsole::SpeedButton1Click);
    f.logIn();
    f.clearCalls();
    f.receive("\r\n# ");
    EXPECT_EQ(f.host.sends(), (Strings{"connect 2\r", "\r"}));
    EXPECT_EQ(f.host.callsOf("status"), Strings{"Done"});
    EXPECT_EQ(f.session().pendingConnect, 0);
    EXPECT_EQ(f.session().pendingDisconnect, 0);
}

TEST(PendingRequests, ButtonAtReadyTypesAtOnce) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.readListing(workedListing());
    f.host.list.selected = 1;
    f.clearCalls();
    f.console.SpeedButton2Click();
    EXPECT_EQ(f.host.sends(), Strings{"disconnect 2\r"});
}

// A send that fails (the connection was lost) ends the step there: nothing
// more of the sequence goes out, a request keeps its flag until all of its
// commands went out, and "Done" does not outlive the failure.
struct FailedSendCase {
    const char* name;
    void (SessionConsole::*button)();
    int failingSend; // counted from the administrator session's first send
    std::int32_t pendingAfter;
};

void PrintTo(const FailedSendCase& c, std::ostream* os) {
    *os << c.name;
}

// For item 0 with the default route moved: connect's seven commands, then
// the dialogue's "\r".
const Strings kConnectSession = {"pp select 2\r",
                                 "ip pp route delete default\r",
                                 "pp select 1\r",
                                 "ip pp route add net default 1\r",
                                 "connect 1\r",
                                 "pp select 1\r",
                                 "isdn auto disconnect on\r",
                                 "\r"};
const Strings kDisconnectSession = {"disconnect 1\r", "pp select 1\r", "isdn auto disconnect off\r",
                                    "\r"};

const std::vector<FailedSendCase> kFailedSendCases = {
    {"first_command_of_connect", &SessionConsole::SpeedButton1Click, 0, 1},
    {"connect_itself", &SessionConsole::SpeedButton1Click, 4, 1},
    {"last_command_of_connect", &SessionConsole::SpeedButton1Click, 6, 1},
    {"carriage_return_after_connect", &SessionConsole::SpeedButton1Click, 7, 0},
    {"first_command_of_disconnect", &SessionConsole::SpeedButton2Click, 0, 1},
    {"last_command_of_disconnect", &SessionConsole::SpeedButton2Click, 2, 1},
    {"carriage_return_after_disconnect", &SessionConsole::SpeedButton2Click, 3, 0},
};

class FailedSend : public ::testing::TestWithParam<FailedSendCase> {};

// Reaches WaitAdminPrompt of a session that carries the button's request.
void loginWithRequest(ConsoleFixture& f, void (SessionConsole::*button)()) {
    f.listOnce();
    f.host.list.selected = 0;
    f.console.CheckBox2Click(true);
    f.press(button);
    f.logIn();
}

TEST_P(FailedSend, StopsTheSequenceAndKeepsWhatIsNotDone) {
    const FailedSendCase& c = GetParam();
    const bool connecting = c.button == &SessionConsole::SpeedButton1Click;
    const Strings& session = connecting ? kConnectSession : kDisconnectSession;
    ConsoleFixture f;
    loginWithRequest(f, c.button);
    f.clearCalls();
    f.host.failingSend = f.host.sendCount + c.failingSend;
    EXPECT_THROW(f.receive("\r\n# "), FakeSocketError);
    EXPECT_EQ(f.host.sends(), Strings(session.begin(), session.begin() + c.failingSend));
    EXPECT_EQ(connecting ? f.session().pendingConnect : f.session().pendingDisconnect,
              c.pendingAfter);
    EXPECT_EQ(f.session().state, WaitLogin);
    EXPECT_EQ(f.host.callsOf("status"), (Strings{"Done", "No Login", "No Login"}));
    EXPECT_EQ(f.host.calls.back(), std::string("outcome:") +
                                       (connecting ? "connect" : "disconnect") + " socket-error 0" +
                                       (c.pendingAfter == 0 ? " after" : ""));
}

INSTANTIATE_TEST_SUITE_P(PendingRequests, FailedSend, ::testing::ValuesIn(kFailedSendCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PendingRequests, NextSessionTypesWhatAFailedSendLeft) {
    ConsoleFixture f;
    loginWithRequest(f, &SessionConsole::SpeedButton1Click);
    f.host.failingSend = f.host.sendCount;
    EXPECT_THROW(f.receive("\r\n# "), FakeSocketError);
    f.host.failingSend = -1;
    f.press(&SessionConsole::SpeedButton1Click);
    f.logIn();
    f.clearCalls();
    f.receive("\r\n# ");
    EXPECT_EQ(f.host.sends(), kConnectSession);
    EXPECT_EQ(f.session().pendingConnect, 0);
    EXPECT_EQ(f.session().pendingDisconnect, 0);
}

} // namespace
} // namespace kolvane::testing
