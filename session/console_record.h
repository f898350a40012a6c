#pragma once

#include "console_observer.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace kolvane {

// One line of a connection's record, as the record lends it out: the text
// is valid until the record next changes. Texts are Shift JIS bytes.
struct ConsoleLine {
    enum class Kind { Router, Typed, Password, Telnet };
    Kind kind;
    std::string_view text;
    // A router line that ends in kHiddenSecret where a secret stood: shown
    // in the user's language, as a typed password is.
    bool endsInHiddenSecret = false;
};

// A connection's lines, their texts back to back in one buffer: a listing
// of ten thousand lines costs little more than its text.
class ConsoleLines {
public:
    class Iterator {
    public:
        Iterator(const ConsoleLines& lines, std::size_t index) : lines_(&lines), index_(index) {}
        ConsoleLine operator*() const { return (*lines_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const ConsoleLines* lines_;
        std::size_t index_;
    };

    std::size_t size() const { return ends_.size(); }
    ConsoleLine operator[](std::size_t index) const;
    ConsoleLine back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

    void append(ConsoleLine::Kind kind, std::string_view text);
    // The last line's text replaced, as a router line that goes on is.
    void replaceLast(std::string_view text, bool endsInHiddenSecret);
    // The oldest line goes.
    void dropFirst();

private:
    struct End {
        // Where the line's text ends in text_.
        std::size_t at;
        ConsoleLine::Kind kind;
        bool endsInHiddenSecret;
    };
    std::size_t beginOf(std::size_t index) const {
        return index == 0 ? dropped_ : ends_[index - 1].at;
    }

    std::string text_;
    std::deque<End> ends_;
    // The texts of dropped lines still at the start of text_: cut away once
    // they are as large as what is kept, so that dropping costs little.
    std::size_t dropped_ = 0;
};

struct ConsoleConnection {
    std::chrono::system_clock::time_point start;
    std::string address;
    ConnectionEnd end = ConnectionEnd::Open;
    // The socket layer's words for an error ending.
    std::string errorReport;
    // Shown as maskCredentials leaves them: no secret of the router's ever
    // enters the record.
    ConsoleLines lines;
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

    // ConsoleObserver
    void sessionOpened(std::string_view address) override;
    void routerText(std::string_view text, bool lineEnded) override;
    void negotiated(std::string_view summary) override;
    void typed(std::string_view text) override;
    void typedPassword() override;
    void connectionEnded(ConnectionEnd how, std::string_view errorReport = {}) override;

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
