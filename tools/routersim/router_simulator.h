#pragma once

#include "negotiation_check.h"
#include "simulator_options.h"
#include "transcript.h"

#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace kolvane {

class ConsoleSession;

// Plays an RTA50i router's telnet console on a TCP port, one connection at
// a time: a connection that arrives during a session waits until that
// session is over. Runs in the thread's event loop; nothing blocks.
class RouterSimulator : public QObject {
    Q_OBJECT

public:
    explicit RouterSimulator(SimulatorOptions options, QObject* parent = nullptr);
    ~RouterSimulator() override;

    // Reads the listing, opens the transcript file and starts listening.
    // With the refuse fault it takes the port and closes it again, so that
    // port() names a port that refuses. False, with errorString(), when any
    // of this fails.
    bool start();
    QString errorString() const { return error_; }
    // The port taken by start(); the one chosen when the options asked for 0.
    quint16 port() const { return port_; }

    // Changes the fault for the connections to come, counting
    // faultConnections afresh. Leaving Refuse listens on the same port again.
    bool setFault(Fault fault);

    const Transcript& transcript() const { return transcript_; }
    // How the client answered the opening negotiation on the last connection
    // that ended.
    const NegotiationCheck& negotiationCheck() const { return lastCheck_; }

signals:
    void sessionStarted();
    // A connection ended, whatever the reason; the transcript's last entry says which.
    void sessionClosed();

private:
    bool listen(quint16 port);
    void takeNextConnection();
    void endSession();
    Fault faultForNextConnection();

    SimulatorOptions options_;
    QByteArrayList listing_;
    QTcpServer server_;
    Transcript transcript_;
    NegotiationCheck lastCheck_;
    ConsoleSession* session_ = nullptr;
    quint16 port_ = 0;
    int connections_ = 0;
    int faultedConnections_ = 0;
    QString error_;
};

} // namespace kolvane
