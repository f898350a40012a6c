// Throughput of the session core on router output: the telnet decoder on
// console text, and a whole first session that reads a large listing.
#include "quiet_host.h"
#include "session_console.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace kolvane;
using kolvane::testing::QuietHost;

// A listing of 30 pp sections with the lines a router prints around them.
std::string bigListing() {
    std::string text = "show config\r\nlogin timer 300\r\nip lan address 192.168.0.1/24\r\n";
    for (int pp = 1; pp <= 30; ++pp) {
        const std::string n = std::to_string(pp);
        text += "pp select " + n + "\r\n pp name PROV" + n +
                "\r\n isdn remote address call 0312345678\r\n isdn auto disconnect off\r\n"
                " pp auth myname user" +
                n + " secret\r\n ppp lcp mru on 1500\r\npp enable " + n + "\r\n";
    }
    for (int pp = 1; pp <= 30; ++pp) {
        text += "provider set on " + std::to_string(pp) +
                " \x83\x76\x83\x8d\x83\x6f\x83\x43\x83\x5f" + std::to_string(pp) + "\r\n";
    }
    return text + "ip route default gateway pp 3\r\n# ";
}

std::vector<std::vector<std::uint8_t>> chunksOf(const std::string& text, std::size_t size) {
    std::vector<std::vector<std::uint8_t>> chunks;
    for (std::size_t i = 0; i < text.size(); i += size) {
        const std::string part = text.substr(i, size);
        chunks.emplace_back(part.begin(), part.end());
    }
    return chunks;
}

void receiveAll(SessionConsole& console, const std::vector<std::vector<std::uint8_t>>& chunks) {
    for (const auto& chunk : chunks) {
        console.ClientSocket1Read(chunk);
    }
}

void BM_DecodeConsoleText(benchmark::State& state) {
    const auto chunks = chunksOf(bigListing(), 1023);
    std::size_t bytes = 0;
    for (const auto& c : chunks) {
        bytes += c.size();
    }
    QuietHost host;
    SessionConsole console(host, host); // WaitLogin: text is only collected
    for (auto _ : state) {
        receiveAll(console, chunks);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_DecodeConsoleText);

void BM_FirstSessionReadingListing(benchmark::State& state) {
    const auto login = chunksOf("\xff\xfd\x18Password: ", 1023);
    const std::vector<std::string> prompts = {"\r\n> ", "\r\n> ", "\r\nPassword: ", "\r\n# ",
                                              "\r\n# "};
    const auto listing = chunksOf(bigListing(), static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        QuietHost host;
        SessionConsole console(host, host);
        console.SpeedButton3Click();
        console.connectionEstablished();
        receiveAll(console, login);
        for (const std::string& p : prompts) {
            receiveAll(console, chunksOf(p, 1023));
        }
        receiveAll(console, listing);
        if (console.session().configRead != 1 || host.list.items.size() != 30) {
            state.SkipWithError("listing not read");
        }
    }
}
BENCHMARK(BM_FirstSessionReadingListing)->Arg(1)->Arg(64)->Arg(1023);

} // namespace

BENCHMARK_MAIN();
