#pragma once

#include <QByteArray>

namespace kolvane {

// Splits what the client sends into console data and whole telnet commands.
// One reader per connection: a command cut by a read boundary is completed
// by the next read.
class TelnetReader {
public:
    enum class Result {
        // The byte belongs to a command that is not complete yet.
        Pending,
        // The byte is console data (after IAC IAC, the data byte 255).
        DataByte,
        // The byte completed the command that command() now holds.
        Command,
    };

    Result feed(char byte);
    const QByteArray& command() const { return command_; }

private:
    enum class State { Data, Iac, Option, Subnegotiation, SubnegotiationIac };

    Result afterIac(char byte);
    Result complete(char byte);

    State state_ = State::Data;
    QByteArray command_;
};

} // namespace kolvane
