#include "console_session.h"

#include "telnet_codes.h"
#include "transcript.h"

#include <QTcpSocket>

#include <sys/socket.h>

#include <algorithm>
#include <utility>

namespace kolvane {

namespace {

constexpr char newLine[] = "\r\n";

bool echoed(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x20 && b != 0x7f;
}

int closingLine(const SimulatorOptions& options, int listingLines) {
    if (options.closeAfterLines >= 0)
        return options.closeAfterLines;
    return std::max(1, listingLines / 2);
}

} // namespace

using Kind = TranscriptEntry::Kind;

ConsoleSession::ConsoleSession(QTcpSocket* socket, const SimulatorOptions& options,
                               const QByteArrayList& listing, const SessionSetup& setup,
                               Transcript& transcript, QObject* parent)
    : QObject(parent), socket_(socket), options_(options), setup_(setup), transcript_(transcript),
      pager_(listing, options.pageLines),
      closeAfterLines_(closingLine(options, int(listing.size()))),
      pacer_(*socket, options.delivery, options.seed + quint32(setup.number - 1)) {
    socket_->setParent(this);
}

void ConsoleSession::start() {
    record(Kind::Connection, {}, QByteArray::number(setup_.number));
    QObject::connect(socket_, &QTcpSocket::readyRead, this, &ConsoleSession::readInput);
    QObject::connect(socket_, &QTcpSocket::disconnected, this, &ConsoleSession::connectionLost);
    // Small pieces must leave at once, not wait for the client's ACK.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    output_ += negotiator_.opening();
    if (setup_.fault == Fault::FloodBeforeLogin)
        flood();
    say(passwordPrompt);
    flushOutput();
    // From the loop: the session may end at once, and the simulator must
    // not hear of its end before start() has returned.
    QMetaObject::invokeMethod(this, &ConsoleSession::catchUp, Qt::QueuedConnection);
}

// A connection that waited for its turn had its input and its end
// announced before anyone listened; neither is announced again.
void ConsoleSession::catchUp() {
    if (socket_->state() == QAbstractSocket::ConnectedState)
        readInput();
    else
        connectionLost();
}

void ConsoleSession::readInput() {
    const QByteArray received = socket_->readAll();
    for (const char byte : received) {
        // Once the console has decided to close it reads nothing more.
        if (mode_ == Mode::Closing)
            break;
        takeByte(byte);
    }
    flushOutput();
}

void ConsoleSession::connectionLost() {
    if (finished_)
        return;
    readInput();
    finish(closeReason_.value_or("peer-closed"));
}

void ConsoleSession::takeByte(char byte) {
    switch (reader_.feed(byte)) {
    case TelnetReader::Result::Pending:
        return;
    case TelnetReader::Result::Command:
        takeCommand(reader_.command());
        return;
    case TelnetReader::Result::DataByte:
        takeData(byte);
        return;
    }
}

void ConsoleSession::takeCommand(const QByteArray& command) {
    record(Kind::Telnet, command);
    check_.observe(command);
    output_ += negotiator_.answer(command);
}

void ConsoleSession::takeData(char byte) {
    switch (mode_) {
    case Mode::Pager:
        pagerKey(byte);
        return;
    case Mode::Question:
        questionKey(byte);
        return;
    case Mode::Closing:
        return;
    default:
        lineByte(byte);
        return;
    }
}

void ConsoleSession::lineByte(char byte) {
    if (byte == '\r') {
        endLine();
        return;
    }
    // A telnet client ends a line with CR LF or CR NUL; the second byte
    // ends nothing more.
    if (afterCarriageReturn_ && (byte == '\n' || byte == '\0')) {
        afterCarriageReturn_ = false;
        record(Kind::Ignored, QByteArray(1, byte));
        return;
    }
    afterCarriageReturn_ = false;
    line_ += byte;
    if (resetDue()) {
        resetConnection();
        return;
    }
    if ((mode_ == Mode::User || mode_ == Mode::Admin) && echoed(byte))
        say(QByteArray(1, byte));
}

void ConsoleSession::pagerKey(char byte) {
    if (byte != ' ') {
        typeAhead_ += byte;
        return;
    }
    record(Kind::PagerKey, QByteArray(1, byte));
    // Wipe the pager prompt off its line before the next page.
    say('\r' + QByteArray(options_.pagerPrompt.size(), ' ') + '\r');
    pager_.startPage();
    printListing();
}

void ConsoleSession::questionKey(char byte) {
    record(Kind::QuestionKey, QByteArray(1, byte));
    if (!QByteArray("YyNn").contains(byte))
        return;
    say(QByteArray(1, byte) + newLine + userPrompt);
    mode_ = Mode::User;
}

void ConsoleSession::replayTypeAhead() {
    const QByteArray typed = std::exchange(typeAhead_, {});
    for (const char byte : typed) {
        if (mode_ == Mode::Closing)
            return;
        takeData(byte);
    }
}

void ConsoleSession::endLine() {
    const QByteArray line = std::exchange(line_, {});
    afterCarriageReturn_ = true;
    record(Kind::Line, line, modeName(mode_));
    switch (mode_) {
    case Mode::UserPassword:
        checkUserPassword(line);
        return;
    case Mode::User:
        userCommand(line.simplified());
        return;
    case Mode::AdminPassword:
        checkAdminPassword(line);
        return;
    case Mode::Admin:
        adminCommand(line.simplified());
        return;
    default:
        return;
    }
}

void ConsoleSession::checkUserPassword(const QByteArray& line) {
    if (line != options_.userPassword) {
        say(QByteArray(newLine) + passwordPrompt);
        return;
    }
    say(QByteArray(newLine) + banner + newLine + userPrompt);
    mode_ = Mode::User;
}

void ConsoleSession::userCommand(const QByteArray& command) {
    if (command == "administrator") {
        say(QByteArray(newLine) + passwordPrompt);
        mode_ = Mode::AdminPassword;
    } else if (command == "quit") {
        say(newLine);
        closeAfterOutput("quit");
    } else {
        say(QByteArray(newLine) + userPrompt);
    }
}

void ConsoleSession::checkAdminPassword(const QByteArray& line) {
    if (line != options_.adminPassword) {
        say(QByteArray(newLine) + userPrompt);
        mode_ = Mode::User;
        return;
    }
    say(QByteArray(newLine) + adminPrompt);
    mode_ = Mode::Admin;
}

void ConsoleSession::adminCommand(const QByteArray& command) {
    if (!command.isEmpty())
        ++adminCommands_;
    if (command.isEmpty() && setup_.fault == Fault::ResetBeforeCommands) {
        // The prompt must reach the client before the reset does.
        say(QByteArray(newLine) + adminPrompt);
        pacer_.send(std::exchange(output_, {}));
        pacer_.sendAllNow();
        resetConnection();
        return;
    }
    if (command == "show config") {
        say(newLine);
        startListing();
    } else if (command == "quit") {
        leaveAdministrator();
    } else {
        say(QByteArray(newLine) + adminPrompt);
    }
}

void ConsoleSession::leaveAdministrator() {
    if (options_.quitStyle == QuitStyle::YesNoQuestion) {
        say(QByteArray(newLine) + quitQuestion);
        mode_ = Mode::Question;
    } else {
        say(QByteArray(newLine) + userPrompt);
        mode_ = Mode::User;
    }
}

void ConsoleSession::startListing() {
    if (setup_.fault == Fault::FloodInListing)
        flood();
    if (setup_.fault == Fault::EndlessSubnegotiation) {
        output_ += QByteArray(1, telnet::IAC) + telnet::SB + char(5) +
                   QByteArray(endlessSubnegotiationBytes, 'x') + newLine;
    }
    pager_.restart();
    printListing();
}

void ConsoleSession::printListing() {
    while (!pager_.atEnd() && !pager_.pageFull() && !closeDue()) {
        if (setup_.fault == Fault::StrayIac)
            output_ += QByteArray(1, telnet::IAC) + 'x';
        say(pager_.takeLine() + newLine);
    }
    if (closeDue() && setup_.fault == Fault::ResetMidListing) {
        // The lines printed reach the client before the reset does.
        pacer_.send(std::exchange(output_, {}));
        pacer_.sendAllNow();
        resetConnection();
        return;
    }
    if (closeDue()) {
        closeAfterOutput("closed-mid-listing");
        return;
    }
    if (!pager_.atEnd()) {
        say(options_.pagerPrompt);
        mode_ = Mode::Pager;
        return;
    }
    say(adminPrompt);
    mode_ = Mode::Admin;
    if (setup_.fault == Fault::TrickleAfterListing) {
        pacer_.send(std::exchange(output_, {}));
        pacer_.trickle(QByteArray(options_.trickleBytes, '.'), options_.trickleIntervalMs);
    }
    replayTypeAhead();
}

bool ConsoleSession::closeDue() const {
    return (setup_.fault == Fault::CloseMidListing || setup_.fault == Fault::ResetMidListing) &&
           pager_.linesShown() >= closeAfterLines_;
}

bool ConsoleSession::resetDue() const {
    return setup_.fault == Fault::ResetWhileTyping && mode_ == Mode::Admin && line_.size() == 1 &&
           adminCommands_ >= 1;
}

void ConsoleSession::resetConnection() {
    output_.clear();
    QObject::disconnect(socket_, nullptr, this, nullptr);
    // Lingering for no time makes the close send RST instead of FIN.
    const linger abortive{1, 0};
    ::setsockopt(int(socket_->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                 sizeof abortive);
    socket_->abort();
    finish("reset");
}

void ConsoleSession::flood() {
    pacer_.send(std::exchange(output_, {}));
    pacer_.flood(options_.floodBytes);
}

void ConsoleSession::closeAfterOutput(const QByteArray& reason) {
    closeReason_ = reason;
    mode_ = Mode::Closing;
}

void ConsoleSession::say(const QByteArray& text) {
    // A data byte 255 travels as IAC IAC.
    output_ += QByteArray(text).replace(char(0xff), QByteArray(2, char(0xff)));
}

void ConsoleSession::flushOutput() {
    if (socket_->state() == QAbstractSocket::ConnectedState)
        pacer_.send(output_);
    output_.clear();
    if (closeReason_ && !closeStarted_) {
        closeStarted_ = true;
        pacer_.closeWhenSent();
    }
}

void ConsoleSession::finish(const QByteArray& reason) {
    if (finished_)
        return;
    finished_ = true;
    pacer_.discardWaiting();
    if (!line_.isEmpty())
        record(Kind::Partial, line_, modeName(mode_));
    if (!typeAhead_.isEmpty())
        record(Kind::TypeAhead, typeAhead_);
    mode_ = Mode::Closing;
    for (const NegotiationCheck::Item& item : check_.items())
        record(Kind::Negotiation, item.expected, NegotiationCheck::resultName(item.result));
    record(Kind::End, {}, reason);
    emit finished();
}

void ConsoleSession::record(TranscriptEntry::Kind kind, const QByteArray& bytes,
                            const QByteArray& detail) {
    transcript_.append(TranscriptEntry{kind, bytes, detail});
}

QByteArray ConsoleSession::modeName(Mode mode) {
    switch (mode) {
    case Mode::UserPassword:
        return "user-password";
    case Mode::User:
        return "user";
    case Mode::AdminPassword:
        return "admin-password";
    case Mode::Admin:
        return "admin";
    case Mode::Pager:
        return "pager";
    case Mode::Question:
        return "question";
    case Mode::Closing:
        return "closing";
    }
    return "unknown";
}

} // namespace kolvane
