#pragma once

#include "console_observer.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace kolvane {

// One line of a connection's record. Texts are Shift JIS bytes.
struct ConsoleLine {
    enum class Kind { Router, Typed, Password, Telnet };
    Kind kind;
    std::string text;
    // A router line that ends in kHiddenSecret where a secret stood: shown
    // in the user's language, as a typed password is.
    bool endsInHiddenSecret = false;
};

struct ConsoleConnection {
    std::chrono::system_clock::time_point start;
    std::string address;
    ConnectionEnd end = ConnectionEnd::Open;
    // The socket layer's words for an error ending.
    std::string errorReport;
    // Shown as maskCredentials leaves them: no secret of the router's ever
    // enters the record.
    std::deque<ConsoleLine> lines;
    // The last line is the router's and has not ended yet.
    bool lineOpen = false;
    // The router's line under way as it came, for its secrets to be found
    // in the whole of it: lines Kolvane typed meanwhile cut it into pieces.
    std::string routerLine;
    // What the pieces of routerLine above Kolvane's last typed line show.
    std::string routerLineShownAbove;
    // Its oldest lines were dropped to keep the record within its size.
    bool linesDropped = false;
};

// The recent connections in memory, newest last: at most kMaxConnections,
// and at most kMaxBytes of text, line breaks counted. The oldest connection
// goes whole; a single connection larger than that loses its oldest lines.
class ConsoleRecord : public ConsoleObserver {
public:
    static constexpr std::size_t kMaxConnections = 20;
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    // A router line longer than this is cut, its secrets masked in what is
    // kept: one endless line must not push everything else out.
    static constexpr std::size_t kMaxLineBytes = 4096;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit ConsoleRecord(Clock clock = &std::chrono::system_clock::now);

    const std::deque<ConsoleConnection>& connections() const { return connections_; }
    std::size_t bytes() const { return bytes_; }

    // Called after every change.
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

    // The socket layer's report for the error that ended the latest
    // connection; ignored unless that connection ended in an error that
    // has no report yet.
    void noteErrorReport(std::string_view report);

    // ConsoleObserver
    void sessionOpened(std::string_view address) override;
    void routerText(std::string_view text, bool lineEnded) override;
    void negotiated(std::string_view summary) override;
    void typed(std::string_view text) override;
    void typedPassword() override;
    void connectionEnded(ConnectionEnd how) override;

private:
    // The connection under way, if any.
    ConsoleConnection* open();
    // Whatever the router had begun stays above what comes now.
    void closeRouterPiece(ConsoleConnection& connection);
    void addLine(ConsoleLine::Kind kind, std::string_view text);
    void keepWithinBounds();
    void dropOldestConnection();
    void notify();

    Clock clock_;
    std::deque<ConsoleConnection> connections_;
    std::size_t bytes_ = 0;
    std::function<void()> changed_;
};

} // namespace kolvane
