// Figures of whole console sessions over loopback: the session core on
// the real socket layer against a running kolvane-routersim, beside a bare
// POSIX client making the same reads and round trips against the same
// simulator, and a minimal event-driven client between the two. Run by
// scripts/bench.sh, which starts the simulator and checks from its
// transcript that all three clients typed the same.
//
// Usage: kolvane_session_budget PORT USER ADMIN ROUNDS
// Connections, in order: one list session that gives Kolvane its provider
// list, then per round: Kolvane list, event-loop list, bare list, Kolvane
// connect, event-loop connect, bare connect.
#include "anchor_client.h"
#include "budget_table.h"

#include <quiet_host.h>
#include <router_link.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

using namespace kolvane::bench;
using kolvane::ClientSocket;

// The socket layer and the core with a view that keeps only the list; any
// failure marks the run as failed.
class BenchHost final : public kolvane::testing::QuietView {
public:
    bool failed = false;
    kolvane::RouterLink link{*this, [this](const QString&) { failed = true; }};

    void showOutcome(const kolvane::SessionOutcome& outcome) override {
        failed = failed || outcome.failed();
    }
};

// Presses a button and runs the event loop until the connection is over.
template <class Press> bool runSession(BenchHost& host, Press press) {
    QEventLoop loop;
    QObject::connect(&host.link.socket(), &ClientSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&host.link.socket(), &ClientSocket::errorEvent, &loop, &QEventLoop::quit);
    host.link.guarded(press);
    if (host.link.socket().isActive()) {
        loop.exec();
    }
    return !host.failed;
}

// Ends the program when no session has started for 10 s: a thread of its own,
// so that no timer of the harness weighs on the sessions it times.
void watchForHangs(const std::atomic<int>& sessionsStarted) {
    std::thread([&sessionsStarted] {
        int seen = -1, quietSeconds = 0;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const int started = sessionsStarted.load();
            quietSeconds = started == seen ? quietSeconds + 1 : 0;
            seen = started;
            if (quietSeconds >= 10) {
                std::fputs("a session hung\n", stderr);
                _exit(1);
            }
        }
    }).detach();
}

std::unique_ptr<BenchHost> newHost(quint16 port, const char* user, const char* admin) {
    auto host = std::make_unique<BenchHost>();
    host->address = "127.0.0.1:" + std::to_string(port);
    host->user = user;
    host->admin = admin;
    return host;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PORT USER ADMIN ROUNDS\n", argv[0]);
        return 2;
    }
    const auto port = static_cast<quint16>(std::atoi(argv[1]));
    const char* user = argv[2];
    const char* admin = argv[3];
    const int rounds = std::atoi(argv[4]);

    static std::atomic<int> sessionsStarted = 0;
    watchForHangs(sessionsStarted);
    auto listed = newHost(port, user, admin);
    bool ok = runSession(*listed, [&] { listed->link.console().SpeedButton3Click(); });
    AnchorClient anchor(port, user, admin);

    // Each kind of client in turn, so that all see the same spells of load.
    struct Times {
        std::vector<double> kolvane, eventLoop, bare;
    } list, connect;
    const auto timed = [&](std::vector<double>& times, auto session) {
        ++sessionsStarted;
        const auto start = std::chrono::steady_clock::now();
        ok = session() && ok;
        times.push_back(secondsSince(start));
    };
    for (int r = 0; r < rounds && ok; ++r) {
        auto fresh = newHost(port, user, admin);
        timed(list.kolvane, [&] {
            return runSession(*fresh, [&] { fresh->link.console().SpeedButton3Click(); });
        });
        timed(list.eventLoop, [&] { return anchor.eventLoopSession(Request::ProviderList); });
        timed(list.bare, [&] { return anchor.blockingSession(Request::ProviderList); });
        timed(connect.kolvane, [&] {
            return runSession(*listed, [&] { listed->link.console().SpeedButton1Click(); });
        });
        timed(connect.eventLoop, [&] { return anchor.eventLoopSession(Request::ConnectFirst); });
        timed(connect.bare, [&] { return anchor.blockingSession(Request::ConnectFirst); });
    }
    if (!ok) {
        std::fprintf(stderr, "a session failed\n");
        return 1;
    }
    // Information only: a session's pace is the router's.
    const auto rows = [&](const char* session, const Times& times) {
        const double ms = median(times.kolvane) * 1e3, loopMs = median(times.eventLoop) * 1e3,
                     bareMs = median(times.bare) * 1e3;
        printInfoRow(std::string(session) + " session over loopback", format("%.2f ms", ms),
                     format("%.2f ms", bareMs), ms / bareMs);
        printInfoRow(std::string("  event-loop client, ") + session, format("%.2f ms", loopMs),
                     format("%.2f ms", bareMs), loopMs / bareMs);
    };
    rows("list", list);
    rows("connect", connect);
    return 0;
}
