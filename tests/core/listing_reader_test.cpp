#include "fake_host.h"
#include "listing_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kolvane::testing {
namespace {

using Strings = std::vector<std::string>;

struct Row {
    std::int32_t pp;
    std::int32_t enabled;
    std::int32_t autoDisconnect;
    std::string item;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "{pp " << r.pp << ", enabled " << r.enabled << ", auto " << r.autoDisconnect
              << ", \"" << r.item << "\"}";
}

std::vector<Row> rowsOf(const ConsoleFixture& f) {
    std::vector<Row> rows;
    for (std::int32_t i = 0; i < f.session().providerCount; ++i) {
        const ProviderEntry& e = f.session().providers[i];
        rows.push_back({e.ppNumber, e.enabled, e.autoDisconnect, f.host.providerText(i)});
    }
    return rows;
}

TEST(ListingReader, WorkedListing) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.logIn();
    f.receive("\r\n# ");
    f.receive("show config\r\nlogin timer 300\r\n");
    std::string listing;
    for (const std::string& line : workedListing()) {
        listing += line + "\r\n";
    }
    f.clearCalls();
    f.receive(listing + "# ");
    EXPECT_EQ(f.host.calls, (Strings{"add:ProvA", "add:ProvB", "add:", "select:0", "route:ProvB",
                                     "status:Done", "text:\r", "outcome:list list-read -1"}));
    EXPECT_EQ(rowsOf(f), (std::vector<Row>{{1, 1, 0, "ProvA"}, {2, 1, 1, "ProvB"}, {3, 0, 1, ""}}));
    EXPECT_EQ(f.session().state, Ready);
    EXPECT_EQ(f.session().configRead, 1);
    EXPECT_EQ(f.session().defaultRoutePp, 2);
    EXPECT_EQ(f.session().gatewayRouteForm, 0);
    for (const ProviderEntry& e : f.session().providers) {
        EXPECT_FALSE(e.name.has_value()) << "names are released once listed";
    }
}

struct RuleCase {
    const char* name;
    Strings lines;
    std::vector<Row> rows;
    std::int32_t defaultRoutePp;
    std::int32_t gatewayRouteForm;
    std::optional<std::string> routeShown; // nothing: the field is not touched
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kLongDigits = "1234567890123456789012345678901234567890";

const std::vector<RuleCase> kRuleCases = {
    {"section_without_row_changes_no_earlier_row",
     {"pp select 1", "pp enable 1", "pp select none", "isdn auto disconnect off", "pp enable 1"},
     {{1, 1, 1, ""}},
     -1,
     0,
     std::nullopt},
    {"auto_disconnect_off_before_any_row",
     {"pp select 0", "isdn auto disconnect off", "pp select 4"},
     {{4, 0, 1, ""}},
     -1,
     0,
     std::nullopt},
    {"auto_disconnect_off_outside_section",
     {"pp select 1", "pp enable 1", "isdn auto disconnect off"},
     {{1, 1, 1, ""}},
     -1,
     0,
     std::nullopt},
    {"pp_enable_outside_section",
     {"pp select 2", "pp enable 3", "pp enable 2"},
     {{2, 0, 1, ""}},
     -1,
     0,
     std::nullopt},
    {"pp_above_30_is_added_but_never_reached",
     {"pp select 40", "pp enable 40", "isdn auto disconnect off", "provider set on 40 Far"},
     {{40, 0, 1, ""}},
     -1,
     0,
     std::nullopt},
    {"negative_pp_numbers",
     {"pp select -5", "pp enable -5", "provider set on -5 Minus"},
     {{-5, 1, 1, "Minus"}},
     -1,
     0,
     std::nullopt},
    {"duplicate_pp_numbers",
     {"pp select 2", "pp select 2", "pp enable 2", "provider set on 2 Dup",
      "ip route default gateway pp 2"},
     {{2, 1, 1, "Dup"}, {2, 1, 1, "Dup"}},
     2,
     1,
     "Dup"},
    {"later_provider_line_wins",
     {"pp select 1", "provider set on 1 Old", "provider set on 1 New"},
     {{1, 0, 1, "New"}},
     -1,
     0,
     std::nullopt},
    {"gateway_form_with_known_row",
     {"pp select 1", "pp select 2", "provider set on 2 B", "ip route default gateway pp 2"},
     {{1, 0, 1, ""}, {2, 0, 1, "B"}},
     2,
     1,
     "B"},
    {"gateway_form_without_row",
     {"pp select 1", "ip route default gateway pp 3"},
     {{1, 0, 1, ""}},
     3,
     1,
     ""},
    {"gateway_address_instead_of_pp",
     {"pp select 1", "ip route default gateway 192.168.0.254"},
     {{1, 0, 1, ""}},
     -1,
     1,
     std::nullopt},
    {"route_in_section_names_its_pp",
     {"pp select 1", "provider set on 1 A", "pp select 2", "ip pp route add net default"},
     {{1, 0, 1, "A"}, {2, 0, 1, ""}},
     2,
     0,
     ""},
    {"route_before_any_row",
     {"ip pp route add net default", "pp select 1"},
     {{1, 0, 1, ""}},
     -1,
     0,
     std::nullopt},
    {"rule_text_not_at_line_start",
     {" pp select 1", "pp select 2", " pp enable 2", "  provider set on 2 X"},
     {{2, 0, 1, ""}},
     -1,
     0,
     std::nullopt},
    {"pp_select_without_word",
     {"pp select", "pp select 3", "pp enable"},
     {{3, 0, 1, ""}},
     -1,
     0,
     std::nullopt},
    {"provider_line_without_name_or_number",
     {"pp select 1", "pp select 2", "provider set on 1 Old", "provider set on 1",
      "provider set on Name", "provider set on 31 Name"},
     {{1, 0, 1, ""}, {2, 0, 1, ""}},
     -1,
     0,
     std::nullopt},
    {"white_space_runs_and_tabs",
     {"pp select\t7", "pp enable  7", "provider set on\t7 \t Tabbed"},
     {{7, 1, 1, "Tabbed"}},
     -1,
     0,
     std::nullopt},
    {"shift_jis_name_passes_as_bytes",
     {"pp select 1", "provider set on 1 \x83\x76\x83\x8d\x83\x6f\x83\x43\x83\x5f"},
     {{1, 0, 1, "\x83\x76\x83\x8d\x83\x6f\x83\x43\x83\x5f"}},
     -1,
     0,
     std::nullopt},
    {"half_width_katakana_name_ends_its_line",
     {"pp select 1", "pp select 2", "provider set on 1 \xb1\xb2\xb3", "provider set on 2 Two"},
     {{1, 0, 1, "\xb1\xb2\xb3"}, {2, 0, 1, "Two"}},
     -1,
     0,
     std::nullopt},
    {"number_limits",
     {"pp select " + kLongDigits, "pp select 2147483647", "pp select 2147483648",
      "pp select -2147483648", "pp select 12abc"},
     {{2147483647, 0, 1, ""}, {-2147483647 - 1, 0, 1, ""}},
     -1,
     0,
     std::nullopt},
};

class ListingRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ListingRules, BuildTheTable) {
    const RuleCase& c = GetParam();
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.readListing(c.lines);
    EXPECT_EQ(rowsOf(f), c.rows);
    EXPECT_EQ(f.session().defaultRoutePp, c.defaultRoutePp);
    EXPECT_EQ(f.session().gatewayRouteForm, c.gatewayRouteForm);
    const Strings route = f.host.callsOf("route");
    if (c.routeShown) {
        EXPECT_EQ(route, Strings{*c.routeShown});
    } else {
        EXPECT_TRUE(route.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Listing, ListingRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Reaches ReadingConfig with "login" seen.
void armListing(ConsoleFixture& f) {
    f.press(&SessionConsole::SpeedButton3Click);
    f.logIn();
    f.receive("\r\n# ");
    f.receive("show config\r\nlogin timer 300\r\n");
}

TEST(ListingEnd, NoProviderShowsTheBoxLastAndReadsAgainNextTime) {
    ConsoleFixture f;
    armListing(f);
    f.clearCalls();
    f.receive("ip lan address 192.168.0.1/24\r\n# ");
    EXPECT_EQ(f.host.calls,
              (Strings{"status:Done", "text:\r", "outcome:list no-provider-in-listing -1"}));
    EXPECT_EQ(f.session().state, Ready);
    EXPECT_EQ(f.session().configRead, 0);
    f.logOut();
    f.clearCalls();
    f.press(&SessionConsole::SpeedButton3Click);
    EXPECT_EQ(f.host.callsOf("status"), Strings{"Connect to RTA50i"});
    f.readListing(workedListing());
    EXPECT_EQ(f.host.callsOf("add"), (Strings{"ProvA", "ProvB", ""}));
    EXPECT_EQ(f.session().configRead, 1);
}

TEST(ListingEnd, EmptyListingKeepsTheRequestAndReadsAgainBeforeTypingIt) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton1Click);
    f.readListing({});
    f.logOut();
    EXPECT_EQ(f.session().pendingConnect, 1);
    f.press(&SessionConsole::SpeedButton1Click);
    f.readListing(workedListing());
    f.logOut();
    EXPECT_EQ(f.session().pendingConnect, 1);
    f.press(&SessionConsole::SpeedButton1Click);
    f.logIn();
    f.clearCalls();
    f.receive("\r\n# ");
    EXPECT_EQ(f.host.sends(),
              (Strings{"connect 1\r", "pp select 1\r", "isdn auto disconnect on\r", "\r"}));
}

// What may still arrive after a listing ended empty, while "Cannot get
// Provider List" is open, and the record it must meet.
struct AfterTheEndCase {
    const char* name;
    Strings chunks;
    bool routerCloses;
    Strings sendsAfterTheEnd; // from the end's "\r" on
    DialogueState state;
};

void PrintTo(const AfterTheEndCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<AfterTheEndCase> kAfterTheEndCases = {
    // The prompt still in the partial line, trickled: each chunk used to end
    // the listing again and open one more box.
    {"prompt_trickled", {"#", " ", "#"}, false, {"\r", "quit\r"}, WaitQuitAnswer},
    {"section_after_the_end", {"\r\npp select 9\r\npp enable 9\r\n"}, false, {"\r"}, Ready},
    {"connection_lost", {}, true, {"\r"}, WaitLogin},
    {"logout_then_connection_lost",
     {"\r\n# ", "quit\r\n> ", "\r\n> "},
     true,
     {"\r", "quit\r", "\r", "quit\r"},
     WaitLogin},
};

class AfterTheEnd : public ::testing::TestWithParam<AfterTheEndCase> {};

TEST_P(AfterTheEnd, MeetsTheEndedListing) {
    const AfterTheEndCase& c = GetParam();
    ConsoleFixture f;
    armListing(f);
    f.clearCalls();
    f.receive("# ");
    for (const std::string& chunk : c.chunks) {
        f.receive(chunk);
    }
    if (c.routerCloses) {
        f.routerCloses();
    }
    EXPECT_EQ(f.host.callsOf("outcome"), Strings{"list no-provider-in-listing -1"});
    EXPECT_EQ(f.host.sends(), c.sendsAfterTheEnd);
    EXPECT_EQ(f.session().state, c.state);
    EXPECT_EQ(f.session().providerCount, 0);
    EXPECT_EQ(f.session().configRead, 0);
    EXPECT_TRUE(f.host.list.items.empty());
}

INSTANTIATE_TEST_SUITE_P(ListingEnd, AfterTheEnd, ::testing::ValuesIn(kAfterTheEndCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ListingEnd, ButtonsWorkAgainAfterTheConnectionWasLostWhileTheBoxIsOpen) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton1Click);
    f.readListing({});
    f.routerCloses();
    EXPECT_EQ(f.host.callsOf("status").back(), "No Login");
    f.clearCalls();
    f.press(&SessionConsole::SpeedButton1Click);
    EXPECT_EQ(f.host.calls, (Strings{"address:192.168.0.1", "activate", "status:Connect to RTA50i",
                                     "bytes:255 253 0"}));
    f.readListing(workedListing());
    EXPECT_EQ(f.session().configRead, 1);
    EXPECT_EQ(f.session().pendingConnect, 1) << "carried out by the next session";
}

TEST(ListingReader, MoreThanThirtySectionsStoreNothingPastTheTable) {
    Strings lines;
    for (int pp = 1; pp <= 31; ++pp) {
        lines.push_back("pp select " + std::to_string(pp));
        if (pp == 31) {
            lines.push_back("isdn auto disconnect off");
            lines.push_back("ip pp route add net default");
        }
        lines.push_back("pp enable " + std::to_string(pp));
        lines.push_back("provider set on " + std::to_string(pp) + " P" + std::to_string(pp));
    }
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.readListing(lines);
    const std::vector<Row> rows = rowsOf(f);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.back(), (Row{30, 1, 1, "P30"}));
    EXPECT_EQ(f.session().lastSelectedPp, 31);
    EXPECT_EQ(f.session().defaultRoutePp, 31);
    EXPECT_EQ(f.host.callsOf("route"), Strings{""});
}

TEST(ListingReader, LongNameIsCutWithoutSplittingACharacter) {
    // 38 single bytes, then a two-byte character over bytes 39 and 40.
    const std::string name = std::string(38, 'a') + "\x82\xa0" + std::string(20, 'b');
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.readListing({"pp select 1", "provider set on 1 " + name, "pp select 2",
                   "provider set on 2 " + std::string(37, 'c') + "\x82\xa0" + "d"});
    EXPECT_EQ(f.host.callsOf("add"),
              (Strings{std::string(38, 'a'), std::string(37, 'c') + "\x82\xa0"}));
}

TEST(ListingReader, HalfWidthKatakanaCountOneByteInTheNameCut) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.readListing({"pp select 1", "provider set on 1 " + std::string(38, 'a') + "\xb1\xb2\xb3"});
    EXPECT_EQ(f.host.callsOf("add"), Strings{std::string(38, 'a') + "\xb1"});
}

// Reaches ReadingConfig without having seen "login".
void startListing(ConsoleFixture& f) {
    f.press(&SessionConsole::SpeedButton3Click);
    f.logIn();
    f.receive("\r\n# ");
    f.receive("show config\r\n");
    f.clearCalls();
}

struct PromptCase {
    const char* name;
    Strings chunks; // received after "show config"
    Strings sends;
    DialogueState state;
};

void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<PromptCase> kPromptCases = {
    {"prompt_before_login_is_not_the_end", {"# ", "-- More --"}, {}, ReadingConfig},
    {"login_and_prompt_in_one_open_line", {"login: #"}, {"\r"}, Ready},
    {"pager_and_login_in_one_open_line_arms_only", {"login --More--"}, {}, ReadingConfig},
    {"pager_then_login_in_a_line", {"login timer 300\r\n--More--"}, {" "}, ReadingConfig},
    {"pager_and_prompt_together", {"login\r\n-- # "}, {" ", "\r"}, Ready},
    {"pager_seen_again_gets_another_space",
     {"login\r\n--More--", "", "x", "\r        \rpp select 1\r\n# "},
     {" ", " ", " ", "\r"},
     Ready},
    {"open_listing_line_with_hash_ends_it", {"login\r\nip filter 1 pass # note"}, {"\r"}, Ready},
};

class ListingPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(ListingPrompt, PagesAndEnds) {
    const PromptCase& c = GetParam();
    ConsoleFixture f;
    startListing(f);
    for (const std::string& chunk : c.chunks) {
        f.receive(chunk);
    }
    EXPECT_EQ(f.host.sends(), c.sends);
    EXPECT_EQ(f.session().state, c.state);
}

INSTANTIATE_TEST_SUITE_P(Listing, ListingPrompt, ::testing::ValuesIn(kPromptCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ListingReader, LinesOutsideTheListingGetNoRule) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.receive("pp select 5\r\nprovider set on 5 X\r\n");
    f.readListing({});
    EXPECT_EQ(f.session().providerCount, 0);
}

// An attempt cut off by a lost connection leaves nothing the next reading
// builds on: not its rows, nor its section, nor its default route.
TEST(ListingReader, CutOffListingIsReadAgainFromAnEmptyTable) {
    ConsoleFixture f;
    f.press(&SessionConsole::SpeedButton3Click);
    f.logIn();
    f.receive("\r\n# ");
    f.receive("show config\r\nlogin timer 300\r\npp select 1\r\npp enable 1\r\n"
              "pp select 2\r\nip route default gateway pp 2\r\npp select 3\r\n");
    f.routerCloses();
    EXPECT_EQ(f.session().providerCount, 3);
    EXPECT_EQ(f.session().configRead, 0);
    f.press(&SessionConsole::SpeedButton3Click);
    f.readListing({"isdn auto disconnect off", "pp enable 3", "ip pp route add net default",
                   "pp select 4", "pp enable 4", "provider set on 4 D"});
    EXPECT_EQ(rowsOf(f), (std::vector<Row>{{4, 1, 1, "D"}}));
    EXPECT_EQ(f.host.list.items, Strings{"D"});
    EXPECT_EQ(f.session().defaultRoutePp, -1);
    EXPECT_EQ(f.session().gatewayRouteForm, 0);
    EXPECT_TRUE(f.host.callsOf("route").empty());
}

// The small readers behind the line rules.

struct WordCase {
    std::string line;
    std::string pattern;
    std::optional<std::string> word;
};

TEST(ListingPatterns, ReadWord) {
    const std::vector<WordCase> cases = {
        {"pp select 1", "pp select", "1"},
        {"pp select   12 trailing", "pp select", "12"},
        {"ppselect9", "pp select", "9"},
        {"pp select", "pp select", std::nullopt},
        {"pp select   ", "pp select", std::nullopt},
        {" pp select 1", "pp select", std::nullopt},
        {"pp selectX", "pp select", "X"},
        {"pp sel", "pp select", std::nullopt},
    };
    for (const WordCase& c : cases) {
        const auto word = listing::readWord(c.line, c.pattern);
        EXPECT_EQ(word ? std::optional<std::string>(std::string(*word)) : std::nullopt, c.word)
            << c.line;
    }
}

TEST(ListingPatterns, ReadNumberAndWordAfterIt) {
    struct Case {
        std::string line;
        std::optional<std::int32_t> number;
        std::optional<std::string> word;
    };
    const std::vector<Case> cases = {
        {"provider set on 3 Name", 3, "Name"},
        {"provider set on -3\tName rest", -3, "Name"},
        {"provider set on +7Name", 7, "Name"},
        {"provider set on 3", 3, std::nullopt},
        {"provider set on Name", std::nullopt, std::nullopt},
        {"provider set on " + kLongDigits + " Name", std::nullopt, std::nullopt},
        {"provider set on - 3", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listing::readNumber(c.line, "provider set on"), c.number) << c.line;
        const auto word = listing::readWordAfterNumber(c.line, "provider set on");
        EXPECT_EQ(word ? std::optional<std::string>(std::string(*word)) : std::nullopt, c.word)
            << c.line;
    }
}

TEST(ListingPatterns, NumberOfWord) {
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"1", 1},
        {"+30", 30},
        {"-1", -1},
        {"007", 7},
        {"", 0},
        {"-", 0},
        {"1a", 0},
        {"a1", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", 0},
        {kLongDigits, 0},
        {"99999999999999999999999", 0},
    };
    for (const auto& [word, number] : cases) {
        EXPECT_EQ(listing::numberOfWord(word), number) << word;
    }
}

TEST(ListingPatterns, CutToCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"shor", "shor"},
        {"abcdef", "abcd"},
        {"abc\x82\xa0", "abc"},
        {"ab\x82\xa0z", "ab\x82\xa0"},
        {"abc\xb1\xb2", "abc\xb1"},
        {"\xb1\xb2\xb3\xdf\xa1", "\xb1\xb2\xb3\xdf"},
        {"\xe0\x40\xfc\xfc", "\xe0\x40\xfc\xfc"},
        // A lead byte whose second byte the word lost is no character.
        {"abc\x82", "abc"},
        {"a\x82", "a"},
        {"ab\xb1\xe0", "ab\xb1"},
    };
    for (const auto& [text, cut] : cases) {
        EXPECT_EQ(listing::cutToCharacters(text, 4), cut) << text;
    }
}

} // namespace
} // namespace kolvane::testing
