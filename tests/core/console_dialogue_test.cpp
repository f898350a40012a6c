#include "fake_host.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace kolvane::testing {
namespace {

using Strings = std::vector<std::string>;

// Chunks that take a first session from WaitLogin, one state per chunk.
const Strings kScript = {
    "\xff\xfd\x18Password: ",                                             // -> WaitUserPrompt
    "\r\n> ",                                                             // -> SendAdministrator
    "\r\n> ",                                                             // -> WaitAdminPassword
    "administrator\r\nPassword: ",                                        // -> WaitAdminPrompt
    "\r\n# ",                                                             // -> AdminReady
    "\r\n# ",                                                             // -> ReadingConfig
    "show config\r\nlogin timer 300\r\npp select 1\r\npp enable 1\r\n# ", // -> Ready
    "\r\n# ",                                                             // -> WaitQuitAnswer
    "quit\r\nSave new configuration ? (Y/N)",                             // -> LogOut
    "N\r\n> ",                                                            // -> WaitLogin
};

struct StepCase {
    const char* name;
    std::size_t scriptSteps; // chunks of kScript received before
    std::string chunk;
    Strings sends;
    DialogueState state;
    Strings statuses;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<StepCase> kStepCases = {
    {"login_prompt", 0, "Password: ", {"userpw", "\r"}, WaitUserPrompt, {"Send Login Password"}},
    {"login_prompt_after_other_text",
     0,
     "RTA50i Login Password: ",
     {"userpw", "\r"},
     WaitUserPrompt,
     {"Send Login Password"}},
    {"login_prompt_in_lower_case", 0, "password: ", {}, WaitLogin, {}},
    {"login_prompt_already_ended", 0, "Password: \r\n", {}, WaitLogin, {}},
    {"user_prompt_missing_still_sends_cr", 1, "Welcome", {"\r"}, WaitUserPrompt, {}},
    {"user_prompt", 1, "\r\n> ", {"\r"}, SendAdministrator, {"Usr Login"}},
    {"administrator_on_any_text",
     2,
     "x",
     {"administrator\r"},
     WaitAdminPassword,
     {"Send Admin command"}},
    {"administrator_waits_for_text", 2, "\r\n", {}, SendAdministrator, {}},
    {"admin_password_prompt_missing", 3, "administrator", {}, WaitAdminPassword, {}},
    {"admin_password_prompt",
     3,
     "\r\nPassword: ",
     {"adminpw", "\r"},
     WaitAdminPrompt,
     {"Send Admin Password"}},
    {"admin_prompt_missing_still_sends_cr", 4, "xyz", {"\r"}, WaitAdminPrompt, {}},
    {"admin_prompt", 4, "\r\n# ", {"\r"}, AdminReady, {"Admin Login"}},
    {"listing_requested", 5, "x", {"show config\r", "\r"}, ReadingConfig, {"Get Config"}},
    {"listing_line_ended", 6, "show config\r\n", {}, ReadingConfig, {}},
    {"leaving_from_ready", 7, "\r\n# ", {"quit\r"}, WaitQuitAnswer, {"Quit"}},
    {"quit_question", 8, "quit\r\nSave? (Y/N)", {"N"}, LogOut, {}},
    {"quit_question_and_prompt", 8, "quit\r\n(Y/N) > ", {"N"}, LogOut, {}},
    {"quit_to_user_prompt", 8, "quit\r\n> ", {"\r"}, LogOut, {}},
    {"quit_answer_missing", 8, "quit", {}, WaitQuitAnswer, {}},
    {"final_quit", 9, "N\r\n> ", {"quit\r"}, WaitLogin, {"No Login"}},
};

class DialogueStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(DialogueStep, SendsAndMoves) {
    const StepCase& c = GetParam();
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    for (std::size_t i = 0; i < c.scriptSteps; ++i) {
        f.receive(kScript[i]);
    }
    f.clearCalls();
    f.receive(c.chunk);
    EXPECT_EQ(f.host.sends(), c.sends);
    EXPECT_EQ(f.session().state, c.state);
    EXPECT_EQ(f.host.callsOf("status"), c.statuses);
}

INSTANTIATE_TEST_SUITE_P(Dialogue, DialogueStep, ::testing::ValuesIn(kStepCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Dialogue, WholeFirstSessionInOrder) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    for (const std::string& chunk : kScript) {
        f.receive(chunk);
    }
    EXPECT_EQ(f.host.sends(), (Strings{"255 253 0", "255 251 24", "userpw", "\r", "\r",
                                       "administrator\r", "adminpw", "\r", "\r", "show config\r",
                                       "\r", "\r", "quit\r", "N", "quit\r"}));
    EXPECT_EQ(
        f.host.callsOf("status"),
        (Strings{"Connect to RTA50i", "Send Login Password", "Usr Login", "Send Admin command",
                 "Send Admin Password", "Admin Login", "Get Config", "Done", "Quit", "No Login"}));
    EXPECT_EQ(f.session().configRead, 1);
}

TEST(Dialogue, PromptMissingRepeatsCarriageReturnEachChunk) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.receive(kScript[0]);
    f.clearCalls();
    f.receive("\r\nWelcome");
    f.receive(" to");
    f.receive(" RTA50i");
    EXPECT_EQ(f.host.sends(), (Strings{"\r", "\r", "\r"}));
    f.receive("\r\n> ");
    EXPECT_EQ(f.host.sends(), (Strings{"\r", "\r", "\r", "\r"}));
    EXPECT_EQ(f.session().state, SendAdministrator);
}

TEST(Dialogue, EmptyReadRepeatsTheStepOnTheOpenLine) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.receive(kScript[0]);
    f.receive("\r\nWelcome");
    f.clearCalls();
    f.receive("");
    EXPECT_EQ(f.host.sends(), Strings{"\r"});
    f.receive("\r\n");
    f.receive("");
    EXPECT_EQ(f.host.sends(), Strings{"\r"}) << "an empty line gives no step";
}

TEST(Dialogue, ChunkOfSeveralLinesMovesOneStateAtMost) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.receive("Password: \r\n> \r\n> Password: ");
    EXPECT_EQ(f.session().state, WaitUserPrompt);
    EXPECT_EQ(f.host.sends(), (Strings{"255 253 0", "userpw", "\r"}));
}

TEST(Dialogue, SameAsUserSendsUserPasswordAsAdministrator) {
    for (const bool same : {true, false}) {
        ConsoleFixture f;
        f.host.admin = same ? "different" : "";
        f.console.CheckBox1Click(same);
        f.press(&SessionConsole::SpeedButton3Click);
        for (std::size_t i = 0; i < 3; ++i) {
            f.receive(kScript[i]);
        }
        f.clearCalls();
        f.receive(kScript[3]);
        EXPECT_EQ(f.host.sends(), (same ? Strings{"userpw", "\r"} : Strings{"\r"}));
    }
}

TEST(Dialogue, AdminReadyAfterListingWithNothingPending) {
    ConsoleFixture f;
    f.listOnce();
    f.press(&SessionConsole::SpeedButton1Click);
    f.receive(kScript[0]);
    f.console.connect(); // outside administrator mode: sends nothing, clears its flag
    for (std::size_t i = 1; i < 5; ++i) {
        f.receive(kScript[i]);
    }
    f.clearCalls();
    f.receive("\r\n# ");
    EXPECT_EQ(f.host.sends(), Strings{"\r"});
    EXPECT_EQ(f.host.callsOf("status"), Strings{"Done"});
    EXPECT_EQ(f.session().state, Ready);
}

// A refused password: the router asks again, or shows the user prompt where
// the administrator prompt is awaited, on a line begun after the password.
enum class Stage { UserPassword, AdminPassword };

struct RefusalCase {
    const char* name;
    Stage stage;
    bool sameAsUser;
    Strings chunks;  // after the password went out
    const char* box; // nothing when the login goes on
    Strings sends;
    DialogueState state;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

const char* const kUserRefused = "user-password-refused";
const char* const kAdminRefused = "admin-password-refused";

const std::vector<RefusalCase> kRefusalCases = {
    {"user_asked_again",
     Stage::UserPassword,
     false,
     {"\r\nPassword: "},
     kUserRefused,
     {},
     WaitLogin},
    {"user_asked_again_after_a_message",
     Stage::UserPassword,
     false,
     {"\r\nLogin incorrect\r\n", "Password: "},
     kUserRefused,
     {},
     WaitLogin},
    {"user_asked_again_one_byte_at_a_time",
     Stage::UserPassword,
     false,
     {"\r", "\n", "Password:"},
     kUserRefused,
     {},
     WaitLogin},
    {"user_prompt_line_still_open",
     Stage::UserPassword,
     false,
     {"****", "Password:"},
     nullptr,
     {"\r", "\r"},
     WaitUserPrompt},
    {"user_accepted", Stage::UserPassword, false, {"\r\n> "}, nullptr, {"\r"}, SendAdministrator},
    {"user_prompt_and_password_text",
     Stage::UserPassword,
     false,
     {"\r\nPassword: > "},
     nullptr,
     {"\r"},
     SendAdministrator},
    {"admin_asked_again",
     Stage::AdminPassword,
     false,
     {"\r\nPassword: "},
     kAdminRefused,
     {},
     WaitLogin},
    {"admin_answered_with_user_prompt",
     Stage::AdminPassword,
     false,
     {"\r\n> "},
     kAdminRefused,
     {},
     WaitLogin},
    {"admin_same_as_user_answered_with_user_prompt",
     Stage::AdminPassword,
     true,
     {"\r\n> "},
     kAdminRefused,
     {},
     WaitLogin},
    // A chunk that cuts the prompt short still gets its "\r".
    {"admin_same_as_user_asked_again_in_pieces",
     Stage::AdminPassword,
     true,
     {"\r", "\nPass", "word: "},
     kAdminRefused,
     {"\r"},
     WaitLogin},
    {"admin_prompt_line_still_open",
     Stage::AdminPassword,
     false,
     {"> "},
     nullptr,
     {"\r"},
     WaitAdminPrompt},
    {"admin_accepted", Stage::AdminPassword, false, {"\r\n# "}, nullptr, {"\r"}, AdminReady},
    {"admin_prompt_after_user_prompt_text",
     Stage::AdminPassword,
     false,
     {"\r\n> # "},
     nullptr,
     {"\r"},
     AdminReady},
};

class RefusedPassword : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedPassword, EndsTheSessionWithoutAnotherTry) {
    const RefusalCase& c = GetParam();
    ConsoleFixture f;
    f.console.CheckBox1Click(c.sameAsUser);
    f.press(&SessionConsole::SpeedButton1Click);
    f.receive(kScript[0]);
    if (c.stage == Stage::AdminPassword) {
        for (std::size_t i = 1; i < 4; ++i) {
            f.receive(kScript[i]);
        }
        ASSERT_EQ(f.host.sends().back(), "\r");
        ASSERT_EQ(f.host.sends().end()[-2], c.sameAsUser ? "userpw" : "adminpw");
    }
    f.clearCalls();
    for (const std::string& chunk : c.chunks) {
        f.receive(chunk);
    }
    EXPECT_EQ(f.host.sends(), c.sends);
    EXPECT_EQ(f.session().state, c.state);
    EXPECT_EQ(f.session().pendingConnect, 1);
    if (c.box) {
        const Strings ending(f.host.calls.end() - std::min<std::size_t>(f.host.calls.size(), 4),
                             f.host.calls.end());
        EXPECT_EQ(ending, (Strings{"status:No Login", "close", "status:No Login",
                                   std::string("outcome:connect ") + c.box + " -1"}));
        EXPECT_FALSE(f.host.established);
    } else {
        EXPECT_TRUE(f.host.callsOf("outcome").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogue, RefusedPassword, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The request survives the refusal: typed once a later session gets in.
TEST(RefusedPassword, NextSessionCarriesOutTheRequest) {
    ConsoleFixture f;
    f.listOnce();
    f.press(&SessionConsole::SpeedButton1Click);
    f.receive(kScript[0]);
    f.receive("\r\nPassword: ");
    ASSERT_EQ(f.session().pendingConnect, 1);
    f.press(&SessionConsole::SpeedButton1Click);
    f.logIn();
    f.clearCalls();
    f.receive("\r\n# ");
    EXPECT_EQ(f.host.sends(),
              (Strings{"connect 1\r", "pp select 1\r", "isdn auto disconnect on\r", "\r"}));
    EXPECT_EQ(f.session().pendingConnect, 0);
}

// Opening sessions with the buttons.

TEST(Buttons, OpeningASessionInOrder) {
    ConsoleFixture f;
    f.host.user = "u\x82\xa0";
    f.console.SpeedButton2Click();
    EXPECT_EQ(f.host.calls, (Strings{"address:192.168.0.1", "activate", "status:Connect to RTA50i",
                                     "bytes:255 253 0"}));
    EXPECT_EQ(f.session().state, WaitLogin);
    EXPECT_EQ(f.session().pendingDisconnect, 1);
    EXPECT_EQ(f.session().pendingConnect, 0);
    EXPECT_EQ(f.session().userPassword, "u\x82\xa0");
    EXPECT_EQ(f.session().adminPassword, "adminpw");
}

TEST(Buttons, GetProviderListDoesNothingOnceTheListIsRead) {
    ConsoleFixture f;
    f.listOnce();
    f.clearCalls();
    f.console.SpeedButton3Click();
    EXPECT_TRUE(f.host.calls.empty());
}

TEST(Buttons, GetProviderListRestartsAnUnfinishedLogin) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton1Click);
    f.receive(kScript[0]);
    f.receive(kScript[1]);
    f.host.user = "second";
    f.clearCalls();
    f.console.SpeedButton3Click();
    EXPECT_EQ(f.session().state, WaitLogin);
    EXPECT_EQ(f.session().userPassword, "second");
    EXPECT_EQ(f.session().pendingConnect, 1) << "the earlier request stays";
    EXPECT_EQ(f.host.sends(), Strings{"255 253 0"});
}

// A second press during a session is never lost, and only the latest
// press's request counts: Connect, then Connect or Disconnect after each
// chunk of the session, the worked listing read and row 1 (pp 2) chosen.
// A press while the session logs in is carried out by it; one in
// administrator mode is typed at once; one past that gets a session of its
// own once the router has closed this one, unless it asks again what this
// session typed.
const Strings kSessionAfterListing = {
    "\xff\xfd\x18Password: ",                 // -> WaitUserPrompt
    "\r\nRTA50i Rev.2.00\r\n> ",              // -> SendAdministrator
    "\r\n> ",                                 // -> WaitAdminPassword
    "administrator\r\nPassword: ",            // -> WaitAdminPrompt
    "\r\n# ",                                 // -> AdminReady
    "\r\n# ",                                 // the commands -> Ready
    "\r\n# ",                                 // -> WaitQuitAnswer
    "quit\r\nSave new configuration ? (Y/N)", // -> LogOut
    "N\r\n> ",                                // the final quit -> WaitLogin
};

struct SecondPressCase {
    void (SessionConsole::*second)();
    // Pressed after this many chunks at most: typed alone; later: typed after.
    std::size_t carriedBy;
    Strings alone;
    Strings after;
};

// The provider commands typed, in every session, in order.
Strings providerCommands(const FakeHost& host) {
    Strings typed;
    for (const std::string& sent : host.sends()) {
        if (sent.starts_with("connect ") || sent.starts_with("disconnect ")) {
            typed.push_back(sent);
        }
    }
    return typed;
}

// The session under way to its end, then any session that opens after it.
void runSessions(ConsoleFixture& f, std::size_t from) {
    for (int session = 0; session < 3; ++session) {
        for (std::size_t i = from; i < kSessionAfterListing.size(); ++i) {
            f.receive(kSessionAfterListing[i]);
        }
        const auto opened = std::count(f.host.calls.begin(), f.host.calls.end(), "activate");
        f.routerCloses();
        if (std::count(f.host.calls.begin(), f.host.calls.end(), "activate") == opened) {
            return;
        }
        f.host.established = true;
        f.console.connectionEstablished();
        from = 0;
    }
}

TEST(Buttons, ASecondPressIsCarriedOutOnce) {
    const std::vector<SecondPressCase> cases = {
        {&SessionConsole::SpeedButton1Click, 8, {"connect 2\r"}, {"connect 2\r"}},
        {&SessionConsole::SpeedButton2Click,
         5,
         {"disconnect 2\r"},
         {"connect 2\r", "disconnect 2\r"}},
    };
    for (const SecondPressCase& c : cases) {
        for (std::size_t at = 0; at < kSessionAfterListing.size(); ++at) {
            ConsoleFixture f;
            f.listOnce();
            f.host.list.selected = 1;
            f.press(&SessionConsole::SpeedButton1Click);
            for (std::size_t i = 0; i < at; ++i) {
                f.receive(kSessionAfterListing[i]);
            }
            (f.console.*c.second)();
            runSessions(f, at);
            EXPECT_EQ(providerCommands(f.host), at <= c.carriedBy ? c.alone : c.after)
                << "second press after " << at << " chunks";
            EXPECT_EQ(f.session().pendingConnect + f.session().pendingDisconnect, 0);
        }
    }
}

TEST(Buttons, RefusedAddressChangesNothing) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton1Click);
    f.receive(kScript[0]);
    f.host.refuseAddress = true;
    f.host.user = "other";
    f.clearCalls();
    EXPECT_THROW(f.console.openSession(Request::Disconnect), FakeSocketError);
    EXPECT_EQ(f.host.calls, Strings{"address:192.168.0.1"});
    EXPECT_EQ(f.session().state, WaitUserPrompt);
    EXPECT_EQ(f.session().userPassword, "userpw");
    EXPECT_EQ(f.session().pendingDisconnect, 0);
}

TEST(Buttons, RefusedActivationLeavesPasswordsAndStateAlone) {
    ConsoleFixture f;
    f.host.address.clear();
    f.host.refuseActivation = true;
    EXPECT_THROW(f.console.SpeedButton1Click(), FakeSocketError);
    EXPECT_EQ(f.host.calls, (Strings{"address:", "activate"}));
    EXPECT_EQ(f.session().userPassword, "");
    EXPECT_EQ(f.session().pendingConnect, 0);
}

TEST(Buttons, CheckBoxesSetTheirFlags) {
    ConsoleFixture f;
    f.console.CheckBox1Click(true);
    f.console.CheckBox2Click(true);
    f.console.CheckBox3Click(true);
    EXPECT_EQ(f.session().sameAsUser, 1);
    EXPECT_EQ(f.session().changeDefaultRoute, 1);
    EXPECT_EQ(f.session().autoDisconnectOn, 0);
    f.console.CheckBox1Click(false);
    f.console.CheckBox2Click(false);
    f.console.CheckBox3Click(false);
    EXPECT_EQ(f.session().sameAsUser, 0);
    EXPECT_EQ(f.session().changeDefaultRoute, 0);
    EXPECT_EQ(f.session().autoDisconnectOn, 1);
    EXPECT_TRUE(f.host.calls.empty());
}

// Losing the connection.

TEST(SocketEvents, DisconnectDuringLoginKeepsRequestsAndListState) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton1Click);
    f.receive(kScript[0]);
    f.receive("\r\nWelc");
    f.clearCalls();
    f.console.ClientSocket1Disconnect();
    EXPECT_EQ(f.host.calls, (Strings{"status:No Login", "outcome:connect closed-before-list -1"}));
    EXPECT_EQ(f.session().state, WaitLogin);
    EXPECT_EQ(f.session().pendingConnect, 1);
    EXPECT_EQ(f.session().line.text(), "Welc");
}

TEST(SocketEvents, ErrorBeforeTheConnectionWasEstablished) {
    ConsoleFixture f;
    f.console.SpeedButton1Click();
    f.clearCalls();
    f.console.ClientSocket1Error();
    EXPECT_EQ(f.host.calls, (Strings{"status:No Login", "deactivate", "close",
                                     "outcome:connect socket-error -1"}));
    EXPECT_EQ(f.session().state, WaitLogin);
}

TEST(SocketEvents, ErrorOnAnEstablishedConnectionRunsTheDisconnectWithin) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton1Click);
    f.receive(kScript[0]);
    f.clearCalls();
    f.console.ClientSocket1Error();
    EXPECT_EQ(f.host.calls, (Strings{"status:No Login", "deactivate", "status:No Login", "close",
                                     "outcome:connect socket-error -1"}));
    EXPECT_EQ(f.session().state, WaitLogin);
}

// What a dead connection left half-read must not act on the next one.
TEST(SocketEvents, NewConnectionForgetsTheOpenLine) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.receive("Password: \r\nPassword:");
    f.routerCloses();
    f.press(&SessionConsole::SpeedButton3Click);
    f.clearCalls();
    f.receive("RTA50i");
    EXPECT_TRUE(f.host.sends().empty());
    EXPECT_EQ(f.session().line.text(), "RTA50i");
}

TEST(SocketEvents, NewConnectionForgetsAHalfReadCommand) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.receive("\xff\xfd");
    f.routerCloses();
    f.press(&SessionConsole::SpeedButton3Click);
    f.clearCalls();
    f.receive("Password: ");
    EXPECT_EQ(f.host.sends(), (Strings{"userpw", "\r"}));
}

// Only the request of the latest press is carried out, also when an
// earlier press's connection failed and left its own request pending.
struct LatestRequestCase {
    const char* name;
    void (SessionConsole::*failedPress)();
    void (SessionConsole::*laterPress)();
    bool changeDefaultRoute;
    Strings commands;
};

void PrintTo(const LatestRequestCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<LatestRequestCase> kLatestRequestCases = {
    {"disconnect_then_connect",
     &SessionConsole::SpeedButton2Click,
     &SessionConsole::SpeedButton1Click,
     false,
     {"connect 1\r", "pp select 1\r", "isdn auto disconnect on\r", "\r"}},
    {"connect_then_disconnect",
     &SessionConsole::SpeedButton1Click,
     &SessionConsole::SpeedButton2Click,
     false,
     {"disconnect 1\r", "pp select 1\r", "isdn auto disconnect off\r", "\r"}},
    {"connect_moving_the_route_then_disconnect",
     &SessionConsole::SpeedButton1Click,
     &SessionConsole::SpeedButton2Click,
     true,
     {"disconnect 1\r", "pp select 1\r", "isdn auto disconnect off\r", "\r"}},
};

class LatestRequest : public ::testing::TestWithParam<LatestRequestCase> {};

TEST_P(LatestRequest, IsTheOnlyOneCarriedOut) {
    const LatestRequestCase& c = GetParam();
    ConsoleFixture f;
    f.listOnce();
    f.console.CheckBox2Click(c.changeDefaultRoute);

    (f.console.*c.failedPress)(); // the connection is refused
    f.console.ClientSocket1Error();
    f.press(c.laterPress);
    EXPECT_EQ(f.session().pendingConnect + f.session().pendingDisconnect, 1);
    f.logIn();
    f.clearCalls();
    f.receive("\r\n# ");
    EXPECT_EQ(f.host.sends(), c.commands);
    EXPECT_EQ(f.session().pendingConnect + f.session().pendingDisconnect, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LatestRequest, ::testing::ValuesIn(kLatestRequestCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A session the router ends before it did what it was opened for says so;
// one that did its work ends without a word.
struct CutShortCase {
    const char* name;
    bool listingRead;                 // a first session has read the listing
    void (SessionConsole::*button)(); // opens the session the router ends
    std::size_t scriptSteps;          // chunks of kScript received before the close
    Strings outcomes;
};

void PrintTo(const CutShortCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<CutShortCase> kCutShortCases = {
    {"right_after_accepting",
     false,
     &SessionConsole::SpeedButton3Click,
     0,
     {"list closed-before-list -1"}},
    {"in_the_listing",
     false,
     &SessionConsole::SpeedButton1Click,
     6,
     {"connect closed-before-list -1"}},
    {"before_connecting",
     true,
     &SessionConsole::SpeedButton1Click,
     3,
     {"connect closed-before-commands 0"}},
    {"before_disconnecting",
     true,
     &SessionConsole::SpeedButton2Click,
     0,
     {"disconnect closed-before-commands 0"}},
    {"after_the_listing", false, &SessionConsole::SpeedButton3Click, 7, {}},
    {"after_the_final_quit", false, &SessionConsole::SpeedButton3Click, 10, {}},
};

class CutShort : public ::testing::TestWithParam<CutShortCase> {};

TEST_P(CutShort, SaysWhatWasNotDone) {
    const CutShortCase& c = GetParam();
    ConsoleFixture f;
    if (c.listingRead) {
        f.listOnce();
    }
    f.press(c.button);
    for (std::size_t i = 0; i < c.scriptSteps; ++i) {
        f.receive(kScript[i]);
    }
    f.clearCalls();
    f.routerCloses();
    EXPECT_EQ(f.host.callsOf("outcome"), c.outcomes);
    // The status goes back before the box tells why.
    EXPECT_EQ(f.host.calls.front(), "status:No Login");
    EXPECT_EQ(f.session().state, WaitLogin);
}

INSTANTIATE_TEST_SUITE_P(SocketEvents, CutShort, ::testing::ValuesIn(kCutShortCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SocketEvents, ClosingOurOwnConnectionSaysNothingMore) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton1Click);
    f.receive(kScript[0]);
    f.clearCalls();
    f.console.closeConnection();
    EXPECT_EQ(f.host.calls, (Strings{"close", "status:No Login"}));
}

// A peer that never speaks (or speaks something else) holds the session in
// WaitLogin; the user gets out by correcting the address or by stopping.
TEST(StuckSession, ChangedAddressDropsTheOldConnectionAndOpensANewOne) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.receive(kScript[0]);
    f.receive(kScript[1]);
    f.host.inUseElsewhere = true;
    f.host.address = "192.168.0.2";
    f.clearCalls();
    f.console.SpeedButton1Click();
    EXPECT_EQ(f.host.calls, (Strings{"close", "status:No Login", "address:192.168.0.2", "activate",
                                     "status:Connect to RTA50i", "bytes:255 253 0"}));
    EXPECT_EQ(f.session().state, WaitLogin);
    EXPECT_EQ(f.session().pendingConnect, 1);
}

TEST(StuckSession, ChangedAddressReplacesAnAttemptUnderWay) {
    ConsoleFixture f;
    f.console.SpeedButton2Click(); // never answered
    f.host.inUseElsewhere = true;
    f.host.address = "192.168.0.2";
    f.clearCalls();
    f.console.SpeedButton2Click();
    EXPECT_EQ(f.host.calls, (Strings{"close", "address:192.168.0.2", "activate",
                                     "status:Connect to RTA50i", "bytes:255 253 0"}));
}

TEST(StuckSession, StopEndsTheConnectionAndKeepsTheRequest) {
    ConsoleFixture f;
    f.listOnce();
    f.press(&SessionConsole::SpeedButton1Click);
    f.receive(kScript[0]);
    f.clearCalls();
    f.console.stopSession();
    EXPECT_TRUE(f.host.sends().empty());
    // Said once, and no fault: the user stopped it.
    EXPECT_EQ(f.host.callsOf("outcome"), Strings{"connect stopped 0"});
    EXPECT_EQ(f.host.callsOf("status").back(), "No Login");
    EXPECT_FALSE(f.host.established);
    EXPECT_EQ(f.session().state, WaitLogin);
    EXPECT_EQ(f.session().pendingConnect, 1);
}

// A send that fails ends the step that made it.
struct FailureCase {
    const char* name;
    std::size_t scriptSteps;
    std::string chunk;
    int failingSend; // counted from the chunk on
    DialogueState state;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<FailureCase> kFailureCases = {
    {"telnet_reply", 0, "\xff\xfd\x18Password: ", 0, WaitLogin},
    {"user_password", 0, "Password: ", 0, WaitLogin},
    {"carriage_return_after_password", 0, "Password: ", 1, WaitLogin},
    {"show_config", 5, "x", 0, WaitLogin},
    {"quit", 7, "\r\n# ", 0, WaitLogin},
};

class SendFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SendFailure, EndsTheStepInWaitLogin) {
    const FailureCase& c = GetParam();
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    for (std::size_t i = 0; i < c.scriptSteps; ++i) {
        f.receive(kScript[i]);
    }
    f.clearCalls();
    f.host.failingSend = f.host.sendCount + c.failingSend;
    EXPECT_THROW(f.receive(c.chunk), FakeSocketError);
    EXPECT_EQ(f.session().state, c.state);
    EXPECT_TRUE(f.host.calls.back().starts_with("outcome:list socket-error -1"))
        << f.host.calls.back();
    const auto failed = std::find_if(f.host.calls.begin(), f.host.calls.end(),
                                     [](const std::string& s) { return s.starts_with("failed"); });
    ASSERT_NE(failed, f.host.calls.end());
    for (auto it = failed + 1; it != f.host.calls.end(); ++it) {
        EXPECT_FALSE(it->starts_with("text:") || it->starts_with("bytes:"))
            << "sent after the failure: " << *it;
    }
    EXPECT_EQ(f.host.callsOf("status").back(), "No Login");
}

INSTANTIATE_TEST_SUITE_P(Dialogue, SendFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace kolvane::testing
