#include "console_record.h"

#include "credential_mask.h"

#include <algorithm>

namespace kolvane {

namespace {

// A line costs its text and its line break.
std::size_t weight(const ConsoleLine& line) {
    return line.text.size() + 1;
}

std::size_t weight(const ConsoleConnection& connection) {
    std::size_t total = connection.address.size() + connection.errorReport.size();
    for (const ConsoleLine& line : connection.lines) {
        total += weight(line);
    }
    return total;
}

} // namespace

ConsoleLine ConsoleLines::operator[](std::size_t index) const {
    const std::size_t begin = beginOf(index);
    const End& end = ends_[index];
    return {end.kind, std::string_view(text_).substr(begin, end.at - begin),
            end.endsInHiddenSecret};
}

void ConsoleLines::append(ConsoleLine::Kind kind, std::string_view text) {
    text_.append(text);
    ends_.push_back({text_.size(), kind, false});
}

void ConsoleLines::replaceLast(std::string_view text, bool endsInHiddenSecret) {
    text_.resize(beginOf(size() - 1));
    text_.append(text);
    ends_.back().at = text_.size();
    ends_.back().endsInHiddenSecret = endsInHiddenSecret;
}

void ConsoleLines::dropFirst() {
    dropped_ = ends_.front().at;
    ends_.pop_front();
    if (dropped_ >= text_.size() - dropped_) {
        text_.erase(0, dropped_);
        for (End& end : ends_) {
            end.at -= dropped_;
        }
        dropped_ = 0;
    }
}

ConsoleRecord::ConsoleRecord(Clock clock) : clock_(std::move(clock)) {}

ConsoleConnection* ConsoleRecord::open() {
    if (connections_.empty() || connections_.back().end != ConnectionEnd::Open) {
        return nullptr;
    }
    return &connections_.back();
}

void ConsoleRecord::sessionOpened(std::string_view address) {
    if (open() != nullptr) {
        // The live connection carries the new session.
        return;
    }
    ConsoleConnection connection;
    connection.start = clock_();
    connection.address = address;
    bytes_ += connection.address.size();
    connections_.push_back(std::move(connection));
    keepWithinBounds();
    notify();
}

void ConsoleRecord::routerText(std::string_view text, bool lineEnded) {
    ConsoleConnection* connection = open();
    if (connection == nullptr) {
        return;
    }
    if (!connection->lineOpen) {
        connection->lines.append(ConsoleLine::Kind::Router, {});
        connection->lineOpen = true;
        ++bytes_;
    }
    std::string& raw = connection->routerLine;
    raw.append(text.substr(0, std::min(text.size(), kMaxLineBytes - raw.size())));
    // The whole line is masked each time: a secret cut between reads is
    // found all the same, and the piece shows only what the pieces above it
    // do not. Should the mask of the whole not begin with theirs, the piece
    // shows it whole, masked still.
    std::string whole = maskCredentials(raw);
    bool hidden = whole != raw;
    if (whole.starts_with(connection->routerLineShownAbove)) {
        whole.erase(0, connection->routerLineShownAbove.size());
    }
    // A piece after a line Kolvane typed starts where the router went on, as
    // after a pager prompt it did not wipe: a command at its start carries a
    // secret as surely as at a line's start.
    std::string shown = maskCredentials(whole);
    hidden = hidden || shown != whole;
    bytes_ = bytes_ - connection->lines.back().text.size() + shown.size();
    connection->lines.replaceLast(shown, hidden && shown.ends_with(kHiddenSecret));
    if (lineEnded) {
        connection->lineOpen = false;
        raw.clear();
        connection->routerLineShownAbove.clear();
    }
    keepWithinBounds();
    notify();
}

void ConsoleRecord::closeRouterPiece(ConsoleConnection& connection) {
    if (connection.lineOpen) {
        connection.routerLineShownAbove = maskCredentials(connection.routerLine);
        connection.lineOpen = false;
    }
}

void ConsoleRecord::negotiated(std::string_view summary) {
    addLine(ConsoleLine::Kind::Telnet, summary);
}

void ConsoleRecord::typed(std::string_view text) {
    // The carriage return is what makes it a line; the line shows without it.
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    addLine(ConsoleLine::Kind::Typed, text);
}

void ConsoleRecord::typedPassword() {
    addLine(ConsoleLine::Kind::Password, {});
}

void ConsoleRecord::connectionEnded(ConnectionEnd how, std::string_view errorReport) {
    ConsoleConnection* connection = open();
    if (connection == nullptr) {
        // The first ending counts: an error's own clean-up closes as well.
        return;
    }
    connection->end = how;
    connection->lineOpen = false;
    connection->routerLine.clear();
    connection->routerLineShownAbove.clear();
    if (how == ConnectionEnd::Error) {
        connection->errorReport = errorReport;
        bytes_ += errorReport.size();
        keepWithinBounds();
    }
    notify();
}

void ConsoleRecord::addLine(ConsoleLine::Kind kind, std::string_view text) {
    ConsoleConnection* connection = open();
    if (connection == nullptr) {
        return;
    }
    closeRouterPiece(*connection);
    connection->lines.append(kind, text);
    bytes_ += weight(connection->lines.back());
    keepWithinBounds();
    notify();
}

void ConsoleRecord::keepWithinBounds() {
    while (connections_.size() > kMaxConnections ||
           (bytes_ > kMaxBytes && connections_.size() > 1)) {
        dropOldestConnection();
    }
    if (bytes_ <= kMaxBytes || connections_.empty()) {
        return;
    }
    // Only one connection left, and it alone is too large.
    ConsoleConnection& only = connections_.front();
    while (bytes_ > kMaxBytes && only.lines.size() > 1) {
        bytes_ -= weight(only.lines[0]);
        only.lines.dropFirst();
        only.linesDropped = true;
    }
}

void ConsoleRecord::dropOldestConnection() {
    bytes_ -= weight(connections_.front());
    connections_.pop_front();
}

void ConsoleRecord::notify() {
    if (changed_) {
        changed_();
    }
}

} // namespace kolvane
