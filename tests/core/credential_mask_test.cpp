// The router's secrets in its console text: the lines that carry one, and
// the record that must never show a byte of it, however the line arrives.
#include "console_record.h"
#include "credential_mask.h"
#include "fake_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolvane::testing {
namespace {

// Every secret below is written with these letters, and no other text the
// tests put on record holds them: finding one means a secret leaked.
constexpr std::string_view kSecretLetters = "ZQXJV";

struct CredentialCase {
    std::string line;
    std::string shown;
};

// Shift JIS: さくら, and 新 whose second byte is ASCII 'V' (0x90 0x56).
const std::string kSakura = "\x82\xb3\x82\xad\x82\xe7";
const std::string kShin = "\x90\x56";

const std::vector<CredentialCase> kCredentialLines = {
    {" pp auth myname hk20341 ZQXJV", " pp auth myname hk20341 (password)"},
    {" pp auth myname " + kSakura + " QZ" + kSakura + "XJ",
     " pp auth myname " + kSakura + " (password)"},
    {" pp auth username guest VJQZX", " pp auth username guest (password)"},
    {"login password encrypted QZXJ", "login password encrypted (password)"},
    {"login password ZQJX", "login password (password)"},
    {"administrator password encrypted XQZJ", "administrator password encrypted (password)"},
    {"  administrator  password   JZXQ trailing", "  administrator  password   (password)"},
    {"ipsec ike pre-shared-key 1 text QJVXZ", "ipsec ike pre-shared-key 1 text (password)"},
    {"ipsec ike pre-shared-key 2 encrypted ZZQX",
     "ipsec ike pre-shared-key 2 encrypted (password)"},
    {kSakura + " login password Z" + kSakura + "Q", kSakura + " login password (password)"},
};

// Lines with nothing to hide, which must stay as they are.
const std::vector<std::string> kPlainLines = {
    " pp auth accept pap chap",
    " pp auth myname hk20341",
    "login timer 300",
    "login password",
    "xpp auth myname hk20341 k7w3pa9x",
    " pp name " + kShin + kSakura,
    "# show config",
};

bool holdsSecretLetter(std::string_view text) {
    // The second byte of 新 is 'V' too: only the lines built for it hold 新.
    return text.find_first_of(kSecretLetters) != std::string_view::npos;
}

std::string routerText(const ConsoleRecord& record) {
    std::string all;
    for (const ConsoleConnection& connection : record.connections()) {
        for (const ConsoleLine& line : connection.lines) {
            if (line.kind == ConsoleLine::Kind::Router) {
                all += std::string(line.text) + "\n";
            }
        }
    }
    return all;
}

TEST(MaskCredentials, HidesTheSecretOfEachCredentialLineAndNothingElse) {
    for (const CredentialCase& c : kCredentialLines) {
        EXPECT_EQ(maskCredentials(c.line), c.shown) << c.line;
    }
    for (const std::string& line : kPlainLines) {
        EXPECT_EQ(maskCredentials(line), line);
    }
}

TEST(MaskCredentials, EveryStartOfACredentialLineShowsNoneOfItsSecret) {
    for (const CredentialCase& c : kCredentialLines) {
        for (std::size_t cut = 0; cut <= c.line.size(); ++cut) {
            EXPECT_FALSE(holdsSecretLetter(maskCredentials(c.line.substr(0, cut))))
                << c.line << " cut at " << cut;
        }
    }
}

// The record's view of a line delivered in two pieces, cut at every byte,
// with or without a line of Kolvane's between them (an answer typed while
// the router's line is open, as to a pager prompt).
TEST(ConsoleRecordSecrets, ACredentialLineCutAnywhereNeverShowsItsSecret) {
    for (const bool typedBetween : {false, true}) {
        for (const CredentialCase& c : kCredentialLines) {
            for (std::size_t cut = 0; cut <= c.line.size(); ++cut) {
                ConsoleRecord record;
                record.sessionOpened("192.168.0.1");
                record.routerText(std::string_view(c.line).substr(0, cut), false);
                ASSERT_FALSE(holdsSecretLetter(routerText(record))) << c.line << " at " << cut;
                if (typedBetween) {
                    record.typed(" ");
                }
                record.routerText(std::string_view(c.line).substr(cut), true);
                record.routerText("next line", true);
                const std::string shown = routerText(record);
                ASSERT_FALSE(holdsSecretLetter(shown)) << shown;
                if (!typedBetween) {
                    EXPECT_EQ(shown, c.shown + "\nnext line\n");
                } else {
                    EXPECT_NE(shown.find("(password)"), std::string::npos) << shown;
                }
            }
        }
    }
}

// A pager prompt the router does not wipe before the next line: Kolvane's
// space cuts the line, and the credential begins the piece after it.
TEST(ConsoleRecordSecrets, ACredentialRightAfterAPromptIsMasked) {
    for (const CredentialCase& c : kCredentialLines) {
        ConsoleRecord record;
        record.sessionOpened("192.168.0.1");
        record.routerText("---More---", false);
        record.typed(" ");
        record.routerText(c.line, true);
        const std::string shown = routerText(record);
        EXPECT_FALSE(holdsSecretLetter(shown)) << shown;
        EXPECT_NE(shown.find("(password)"), std::string::npos) << shown;
    }
}

TEST(ConsoleRecordSecrets, ALineCutAtTheRecordsLimitIsMaskedInWhatIsKept) {
    ConsoleRecord record;
    record.sessionOpened("192.168.0.1");
    const std::string padding(ConsoleRecord::kMaxLineBytes - 18, ' ');
    record.routerText(padding + "login password ZQXJVZQXJV", true);
    const std::string shown = routerText(record);
    EXPECT_FALSE(holdsSecretLetter(shown));
    EXPECT_EQ(shown, padding + "login password (password)\n");
}

class SecretsInAListing : public ConsoleFixture, public ::testing::Test {
protected:
    SecretsInAListing() { console.setObserver(&recorded); }

    // One read event, after which the record must hold no secret.
    void receiveChecked(std::string_view bytes) {
        receive(bytes);
        ASSERT_FALSE(holdsSecretLetter(routerText(recorded))) << routerText(recorded);
    }

    ConsoleRecord recorded;
};

// The whole session, the listing paged and every byte its own read: the
// record shows each credential line masked, and the listing reader, which
// works on the bytes as they came, still finds the providers.
TEST_F(SecretsInAListing, EachCredentialLineIsMaskedThroughThePager) {
    press(&SessionConsole::SpeedButton3Click);
    logIn();
    receive("\r\n# ");
    std::string listing = "show config\r\n";
    const std::vector<std::string> lines = workedListing();
    for (std::size_t i = 0; i < kCredentialLines.size(); ++i) {
        listing += kCredentialLines[i].line + "\r\n";
        if (i == kCredentialLines.size() / 2) {
            // The router wipes its prompt off the line once the space came.
            listing += "---More---\r          \r";
        }
    }
    for (const std::string& line : lines) {
        listing += line + "\r\n";
    }
    listing += "# ";
    for (const char byte : listing) {
        receiveChecked(std::string_view(&byte, 1));
    }

    const std::string shown = routerText(recorded);
    for (const CredentialCase& c : kCredentialLines) {
        EXPECT_NE(shown.find(c.shown), std::string::npos) << c.shown;
    }
    EXPECT_NE(std::find(host.sends().begin(), host.sends().end(), " "), host.sends().end());
    EXPECT_EQ(session().providerCount, 3);
    EXPECT_EQ(session().configRead, 1);
}

} // namespace
} // namespace kolvane::testing
