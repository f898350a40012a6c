// The listing reader's budget figures, each beside its anchor in the same
// run: the reader against the same substring tests over the same lines.
#include "budget_table.h"
#include "quiet_host.h"
#include "session_console.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kolvane;
using namespace kolvane::bench;
using kolvane::testing::QuietHost;

constexpr int kRepetitions = 31;

// --- The anchors --------------------------------------------------------

// The floor for the listing reader: the substring tests of its rules, every
// one of them on every line, and nothing else.
std::size_t substringTests(const std::vector<std::string_view>& lines) {
    static constexpr std::string_view kTexts[] = {"login",
                                                  "pp select",
                                                  "isdn auto disconnect off",
                                                  "pp enable",
                                                  "provider set on",
                                                  "ip pp route add net default",
                                                  "ip route default gateway"};
    std::size_t hits = 0;
    for (const std::string_view line : lines) {
        for (const std::string_view text : kTexts) {
            hits += line.find(text) != std::string_view::npos ? 1 : 0;
        }
    }
    return hits;
}

// --- Listing ------------------------------------------------------------

// A listing of lineCount lines: pp sections for pp 1 to 30 over and over,
// with the filter and route lines a router prints among them.
std::vector<std::string> listingLines(std::size_t lineCount) {
    std::vector<std::string> lines = {"login timer 300", "console character sjis"};
    for (int n = 0; lines.size() < lineCount; ++n) {
        const std::string pp = std::to_string(n % 30 + 1);
        const std::string block[] = {
            "pp select " + pp,
            " pp name Provider" + pp,
            " isdn remote address call 05700000" + pp,
            " pp auth myname user" + pp + " pw" + pp + "x7",
            n % 2 == 0 ? " isdn auto disconnect off" : " ppp lcp mru on 1500",
            n % 7 == 0 ? " ip pp route add net default" : " ip pp nat on",
            "pp enable " + pp,
            "provider set on " + pp + " Provider" + pp,
            "ip filter " + std::to_string(n) + " pass 192.168.0.0/24 * tcp * www",
            n % 11 == 0 ? "ip route default gateway pp " + pp : "ip route 10.0.0.0/8 gateway 1",
        };
        for (const std::string& line : block) {
            if (lines.size() < lineCount) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// Megabytes per second of the reader over lineCount lines, and of the anchor.
std::pair<double, double> listingSpeeds(std::size_t lineCount) {
    const std::vector<std::string> owned = listingLines(lineCount);
    std::vector<std::string_view> lines(owned.begin(), owned.end());
    std::size_t bytes = 0;
    for (const std::string_view line : lines) {
        bytes += line.size();
    }
    // Small listings pass several times per sample, so that every sample is
    // long enough to time.
    const std::size_t passes = std::max<std::size_t>(1, 100000 / lineCount);
    const double mb = static_cast<double>(bytes * passes) / 1e6;
    QuietHost host;
    SessionConsole console(host, host);
    std::size_t hits = 0;
    const auto [reader, anchor] = interleaved(
        kRepetitions,
        [&] {
            for (std::size_t p = 0; p < passes; ++p) {
                for (const std::string_view line : lines) {
                    console.applyListingLine(line);
                }
            }
        },
        [&] {
            for (std::size_t p = 0; p < passes; ++p) {
                hits += substringTests(lines);
            }
        });
    if (console.session().providerCount != 30 || hits == 0) {
        std::fprintf(stderr, "listing figure: the listing was not read\n");
    }
    return {mb / reader, mb / anchor};
}

void listingFigures() {
    constexpr double kMinMBps = 300, kMinLinearity = 0.8;
    std::vector<double> speeds;
    for (const std::size_t lines : {1000, 10000, 100000}) {
        const auto [speed, anchorSpeed] = listingSpeeds(lines);
        printRow("listing reader, " + std::to_string(lines / 1000) + "k lines",
                 format("%.0f MB/s", speed), format("%.0f MB/s", anchorSpeed), speed / anchorSpeed,
                 format(">= %.0f MB/s", kMinMBps), speed >= kMinMBps);
        speeds.push_back(speed);
    }
    const double first = speeds.front(), last = speeds.back();
    // Linear: the speed per byte holds from 1k to 100k lines.
    printRow("listing reader, 100k/1k lines", format("%.0f MB/s", last), format("%.0f MB/s", first),
             last / first, format(">= %.1f x", kMinLinearity), last / first >= kMinLinearity);
}

} // namespace

int main() {
    listingFigures();
}
