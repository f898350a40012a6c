#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QTcpSocket>

#include <functional>

// A raw telnet client for driving the simulator from a test: it answers the
// option negotiation as it is told (by default as the Kolvane client does),
// keeps every byte it received, and waits for console text.
class ScriptedClient : public QObject {
    Q_OBJECT

public:
    // The answer to one complete telnet command from the server; empty for none.
    using Answerer = std::function<QByteArray(const QByteArray& command)>;

    static QByteArray kolvaneAnswer(const QByteArray& command);

    explicit ScriptedClient(Answerer answerer = kolvaneAnswer);
    ~ScriptedClient() override;

    bool connectTo(quint16 port);
    void type(const QByteArray& bytes);
    // Waits until the console text received after the previous match
    // contains `text`, and moves past it.
    bool waitFor(const QByteArray& text);
    bool waitForDisconnected();
    // Closes in order once everything typed has been sent.
    bool close();
    // Resets the connection (RST) once everything typed has been sent.
    void reset();

    // Everything received, telnet commands included.
    const QByteArray& received() const { return received_; }
    // The received bytes without telnet commands (IAC IAC as one 255).
    const QByteArray& consoleText() const { return consoleText_; }
    // Reads that ended inside a telnet command, or between the two bytes of
    // a two-byte character.
    int readsEndingInsideCommand() const { return readsEndingInsideCommand_; }
    int readsEndingInsideCharacter() const { return readsEndingInsideCharacter_; }
    QAbstractSocket::SocketError lastError() const { return lastError_; }
    // The kernel's TCP state of the connection (TCP_CLOSE after a reset,
    // TCP_CLOSE_WAIT after the peer's orderly close), also once the socket has
    // disconnected: the client keeps a copy of the descriptor, which keeps
    // the connection from closing on this side.
    int tcpState() const;

signals:
    // Bytes arrived or the connection changed state.
    void changed();

private:
    enum class State { Text, Iac, Verb, Subnegotiation, SubnegotiationIac };

    bool waitUntil(const std::function<bool()>& done);
    void readAvailable();
    void take(char byte);
    void textByte(char byte);
    void completeCommand();

    QTcpSocket socket_;
    Answerer answerer_;
    State state_ = State::Text;
    QByteArray command_;
    bool secondByte_ = false;
    QByteArray received_;
    QByteArray consoleText_;
    qsizetype searchFrom_ = 0;
    int readsEndingInsideCommand_ = 0;
    int readsEndingInsideCharacter_ = 0;
    QAbstractSocket::SocketError lastError_ = QAbstractSocket::UnknownSocketError;
    int descriptorCopy_ = -1;
};
