// The record of the recent connections: what the console reports into it,
// how connections end, and the bounds it keeps.
#include "console_record.h"
#include "fake_host.h"
#include "telnet_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kolvane::testing {
namespace {

using Kind = ConsoleLine::Kind;

// The defaulted equality compares kind and text, so a whole vector of these can be checked in one
// EXPECT_EQ, order included.
struct Line {
    Kind kind;
    std::string text;
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Line.
// The kind prints as its enum number.
void PrintTo(const Line& line, std::ostream* os) {
    *os << static_cast<int>(line.kind) << ":" << line.text;
}

// Copies kind and text out of the record, so the result stays valid when the record later changes.
std::vector<Line> linesOf(const ConsoleConnection& connection) {
    std::vector<Line> lines;
    for (const ConsoleLine& line : connection.lines) {
        lines.push_back({line.kind, std::string(line.text)});
    }
    return lines;
}

// Every byte the record holds, to search it for what must not be there.
std::string everything(const ConsoleRecord& record) {
    std::string all;
    for (const ConsoleConnection& connection : record.connections()) {
        // The pieces are joined without separators, so a word split over two neighbouring lines is
        // still found.
        all += connection.address + connection.errorReport;
        for (const ConsoleLine& line : connection.lines) {
            all += line.text;
        }
    }
    return all;
}

// Couples the scripted console to a real ConsoleRecord, so these tests see what the console itself
// reports rather than hand-made calls.
class RecordedConsole : public ConsoleFixture, public ::testing::Test {
protected:
    // The observer is set before a button is pressed, so the first connection is recorded from its
    // opening.
    RecordedConsole() { console.setObserver(&recorded); }
    // Needs at least one recorded connection, since back() on an empty container is undefined.
    // After a new press it refers to the new connection.
    const ConsoleConnection& last() const { return recorded.connections().back(); }

    ConsoleRecord recorded;
};

TEST_F(RecordedConsole, LoginShowsTheRouterTypedLinesNegotiationAndNoPassword) {
    // Both passwords contain "secret", so a single search of the record covers the two of them.
    host.user = "u-secret";
    host.admin = "a-secret";
    press(&SessionConsole::SpeedButton3Click);
    // A prompt cut between two reads stays one line; the two-byte
    // character split across them is joined again.
    receive("\xff\xfd\x18"
            "RTA50i \x83");
    receive("\x5c\r\nPassword: ");
    receive("\r\n> ");

    // An assertion that stops the test, because last() below needs a connection to refer to.
    ASSERT_EQ(recorded.connections().size(), 1u);
    EXPECT_EQ(last().address, "192.168.0.1");
    // The password leaves an entry of its own kind with empty text: the fact is kept, the content
    // is not. The line end arriving after it finds no open router line, which gives the empty
    // Router entry before "> ". The final empty Typed entry is the console's answer to that
    // prompt.
    EXPECT_EQ(linesOf(last()), (std::vector<Line>{{Kind::Telnet, "DO TERMINAL-TYPE → WILL"},
                                                  {Kind::Router, "RTA50i \x83\x5c"},
                                                  {Kind::Router, "Password: "},
                                                  {Kind::Password, ""},
                                                  {Kind::Router, ""},
                                                  {Kind::Router, "> "},
                                                  {Kind::Typed, ""}}));

    // The second user prompt leads on to the administrator login, where the other password is
    // sent.
    receive("\r\n> ");
    receive("administrator\r\nPassword: ");
    receive("\r\n# ");
    const std::string all = everything(recorded);
    EXPECT_EQ(all.find("secret"), std::string::npos) << all;
    int passwords = 0;
    for (const ConsoleLine& line : last().lines) {
        passwords += line.kind == Kind::Password ? 1 : 0;
    }
    // One entry for the user password and one for the administrator password.
    EXPECT_EQ(passwords, 2);
    // The passwords did go out, only not into the record.
    const std::vector<std::string> sends = host.sends();
    // The search compares whole entries, so each password must have gone out as a send of its own,
    // with nothing before or after it.
    EXPECT_NE(std::find(sends.begin(), sends.end(), "u-secret"), sends.end());
    EXPECT_NE(std::find(sends.begin(), sends.end(), "a-secret"), sends.end());
}

TEST_F(RecordedConsole, ListingAndProviderCommandsAreOnRecord) {
    press(&SessionConsole::SpeedButton3Click);
    readListing(workedListing());
    // Rows count from 0, so row 1 is the listing's second entry, "pp select 2", and the command
    // expected below is "connect 2".
    host.list.selected = 1;
    // Called directly instead of through press(), as the connection is already up and the session
    // logged in.
    console.SpeedButton1Click();

    std::vector<std::string> typed;
    for (const ConsoleLine& line : last().lines) {
        if (line.kind == Kind::Typed) {
            typed.emplace_back(line.text);
        }
    }
    EXPECT_NE(std::find(typed.begin(), typed.end(), "show config"), typed.end());
    EXPECT_EQ(typed.back(), "connect 2");
    bool listed = false;
    for (const ConsoleLine& line : last().lines) {
        // The kind is checked too, so only text received from the router counts as the listing.
        listed = listed || (line.kind == Kind::Router && line.text == workedListing().front());
    }
    EXPECT_TRUE(listed);
}

TEST(TelnetSummary, NamesTheCommandAndTheReply) {
    using T = TelnetDecoder;
    // The option number stands only in the reply, so its name must be taken from there: 24 gives
    // TERMINAL-TYPE, while 200 has no name and gives OPTION 200. A subnegotiation is marked by
    // heard being 0 and is described from the reply alone.
    struct Case {
        std::uint8_t heard;
        std::vector<std::uint8_t> reply;
        std::string summary;
    };
    const std::vector<Case> cases = {
        {T::DO, {T::IAC, T::WILL, 24}, "DO TERMINAL-TYPE → WILL"},
        {T::WILL, {T::IAC, T::DO, 1}, "WILL ECHO → DO"},
        {T::DONT, {T::IAC, T::WONT, 3}, "DONT SUPPRESS-GO-AHEAD → WONT"},
        {T::DO, {T::IAC, T::WONT, 39}, "DO NEW-ENVIRON → WONT"},
        {T::WONT, {T::IAC, T::DONT, 200}, "WONT OPTION 200 → DONT"},
        {0,
         {T::IAC, T::SB, 24, 0, 'U', 'N', 'K', 'N', 'O', 'W', 'N', T::IAC, T::SE},
         "SB TERMINAL-TYPE → IS UNKNOWN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(telnetSummary(c.heard, c.reply), c.summary);
    }
}

TEST_F(RecordedConsole, TheDecoderReportsWhatItHeardForRefusedOptions) {
    press(&SessionConsole::SpeedButton3Click);
    // DO and DONT of a refused option get the same reply; the record tells them apart.
    receive("\xff\xfd\x23\xff\xfe\x23\xff\xfb\x24");
    // The read holds three commands, DO 35, DONT 35 and WILL 36, and each one gives its own line
    // in the order heard.
    EXPECT_EQ(linesOf(last()), (std::vector<Line>{{Kind::Telnet, "DO X-DISPLAY-LOCATION → WONT"},
                                                  {Kind::Telnet, "DONT X-DISPLAY-LOCATION → WONT"},
                                                  {Kind::Telnet, "WILL ENVIRON → WONT"}}));
}

TEST_F(RecordedConsole, EachEndingIsNamed) {
    // The router closes after a whole session.
    press(&SessionConsole::SpeedButton3Click);
    readListing(workedListing());
    logOut();
    EXPECT_EQ(last().end, ConnectionEnd::ClosedByRouter);

    // A refused password: Kolvane hangs up.
    press(&SessionConsole::SpeedButton1Click);
    receive("Password: ");
    receive("\r\nPassword: ");
    EXPECT_EQ(last().end, ConnectionEnd::ClosedByKolvane);

    // A socket error, with the layer's report; its clean-up closing the
    // connection does not count, nor does a later ending's report.
    press(&SessionConsole::SpeedButton1Click);
    console.ClientSocket1Error("Connection reset by peer");
    recorded.connectionEnded(ConnectionEnd::Error, "a later report");
    EXPECT_EQ(last().end, ConnectionEnd::Error);
    EXPECT_EQ(last().errorReport, "Connection reset by peer");

    // The window closing.
    press(&SessionConsole::SpeedButton1Click);
    console.closeConnection();
    EXPECT_EQ(last().end, ConnectionEnd::ClosedByKolvane);
    EXPECT_EQ(recorded.connections().size(), 4u);
}

TEST(ConsoleRecordBounds, KeepsTheLatestTwentyConnections) {
    ConsoleRecord record;
    for (int n = 0; n < 25; ++n) {
        // Each entry takes only some twenty bytes, so the count of connections is the bound that
        // acts here, not the byte bound. Of 0 to 24 the first five go, leaving router-5 to
        // router-24.
        record.sessionOpened("router-" + std::to_string(n));
        record.typed("show config\r");
        record.connectionEnded(ConnectionEnd::ClosedByRouter);
    }
    ASSERT_EQ(record.connections().size(), ConsoleRecord::kMaxConnections);
    EXPECT_EQ(record.connections().front().address, "router-5");
    EXPECT_EQ(record.connections().back().address, "router-24");
}

// What a record holds, counted the way the bound counts it.
std::size_t counted(const ConsoleRecord& record) {
    std::size_t total = 0;
    for (const ConsoleConnection& connection : record.connections()) {
        total += connection.address.size() + connection.errorReport.size();
        for (const ConsoleLine& line : connection.lines) {
            // Each line costs one byte beyond its text, so empty lines count as well: "quit" costs
            // 5.
            total += line.text.size() + 1;
        }
    }
    return total;
}

TEST(ConsoleRecordBounds, ATenMegabyteListingKeepsOneMegabyteOfItsNewestLines) {
    ConsoleRecord record;
    record.sessionOpened("earlier");
    record.typed("show config\r");
    record.connectionEnded(ConnectionEnd::ClosedByRouter);

    record.sessionOpened("192.168.0.1");
    record.typed("show config\r");
    std::size_t fed = 0;
    int row = 0;
    while (fed < 10 * 1024 * 1024) {
        const std::string line = "pp select " + std::to_string(++row) + " # listing row";
        // Delivered in two pieces, as reads cut lines.
        record.routerText(std::string_view(line).substr(0, 5), false);
        record.routerText(std::string_view(line).substr(5), true);
        fed += line.size() + 2;
        ASSERT_LE(record.bytes(), ConsoleRecord::kMaxBytes);
    }
    record.typed("quit\r");

    EXPECT_EQ(record.bytes(), counted(record));
    EXPECT_GT(record.bytes(), ConsoleRecord::kMaxBytes - 100);
    // The earlier connection went whole, then the oldest lines of this one.
    ASSERT_EQ(record.connections().size(), 1u);
    const ConsoleConnection& only = record.connections().front();
    EXPECT_EQ(only.address, "192.168.0.1");
    EXPECT_TRUE(only.linesDropped);
    EXPECT_EQ(only.lines.back().text, "quit");
    // The kept rows are whole and in order, up to the last one fed.
    const std::size_t rows = only.lines.size() - 1;
    for (std::size_t n = 0; n < rows; ++n) {
        ASSERT_EQ(only.lines[n].text,
                  "pp select " + std::to_string(row - int(rows) + 1 + int(n)) + " # listing row")
            << "line " << n;
    }
}

TEST(ConsoleRecordBounds, AnEndlessLineIsCut) {
    ConsoleRecord record;
    record.sessionOpened("192.168.0.1");
    const std::string piece(1000, 'x');
    for (int n = 0; n < 10; ++n) {
        record.routerText(piece, false);
    }
    // The line is already full after 10,000 bytes, so "tail" is discarded, but its line end still
    // counts. Without that, "next" would be swallowed by the same line.
    record.routerText("tail", true);
    record.routerText("next", true);
    ASSERT_EQ(record.connections().front().lines.size(), 2u);
    EXPECT_EQ(record.connections().front().lines[0].text.size(), ConsoleRecord::kMaxLineBytes);
    EXPECT_EQ(record.connections().front().lines[1].text, "next");
    // Bytes that were cut off must not be counted either.
    EXPECT_EQ(record.bytes(), counted(record));
}

TEST(ConsoleRecordBounds, NothingIsKeptOutsideAConnection) {
    ConsoleRecord record;
    // No session was opened, so text, typing and even an ending must leave neither an entry nor
    // any counted bytes.
    record.routerText("stray", true);
    record.typed("quit\r");
    record.connectionEnded(ConnectionEnd::ClosedByRouter);
    EXPECT_TRUE(record.connections().empty());
    EXPECT_EQ(record.bytes(), 0u);
}

} // namespace
} // namespace kolvane::testing
