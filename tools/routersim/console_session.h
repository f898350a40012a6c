#pragma once

#include "listing_pager.h"
#include "negotiation_check.h"
#include "output_pacer.h"
#include "simulator_options.h"
#include "telnet_negotiator.h"
#include "telnet_reader.h"
#include "transcript_entry.h"

#include <QByteArray>
#include <QObject>

#include <optional>

class QTcpSocket;

namespace kolvane {

class Transcript;

struct SessionSetup {
    // Counting connections from 1.
    int number = 1;
    // The fault this connection suffers; None when it is spared.
    Fault fault = Fault::None;
};

// The router's console on one connection: telnet negotiation, the two
// logins, the listing through the pager, the commands and the quit.
// Everything the client sends goes into the transcript.
class ConsoleSession : public QObject {
    Q_OBJECT

public:
    static constexpr char passwordPrompt[] = "Password: ";
    static constexpr char userPrompt[] = "> ";
    static constexpr char adminPrompt[] = "# ";
    static constexpr char banner[] = "RTA50i console (kolvane-routersim)";
    static constexpr char quitQuestion[] = "Save new configuration ? (Y/N)";
    // Filler after IAC SB with EndlessSubnegotiation: longer than any real
    // subnegotiation.
    static constexpr int endlessSubnegotiationBytes = 64 * 1024;

    // Takes the socket over.
    ConsoleSession(QTcpSocket* socket, const SimulatorOptions& options,
                   const QByteArrayList& listing, const SessionSetup& setup, Transcript& transcript,
                   QObject* parent = nullptr);

    // Sends the opening negotiation and the login prompt.
    void start();

    const NegotiationCheck& negotiationCheck() const { return check_; }

signals:
    // The connection is over; the transcript holds its end entry.
    void finished();

private:
    enum class Mode { UserPassword, User, AdminPassword, Admin, Pager, Question, Closing };

    void readInput();
    void catchUp();
    void connectionLost();

    void takeByte(char byte);
    void takeCommand(const QByteArray& command);
    void takeData(char byte);
    void lineByte(char byte);
    void pagerKey(char byte);
    void questionKey(char byte);
    void replayTypeAhead();

    void endLine();
    void checkUserPassword(const QByteArray& line);
    void userCommand(const QByteArray& command);
    void checkAdminPassword(const QByteArray& line);
    void adminCommand(const QByteArray& command);
    void leaveAdministrator();
    void startListing();
    void printListing();
    bool closeDue() const;

    bool resetDue() const;
    void resetConnection();
    void flood();
    void closeAfterOutput(const QByteArray& reason);
    void say(const QByteArray& text);
    void flushOutput();
    void finish(const QByteArray& reason);
    void record(TranscriptEntry::Kind kind, const QByteArray& bytes, const QByteArray& detail = {});

    static QByteArray modeName(Mode mode);

    QTcpSocket* socket_;
    SimulatorOptions options_;
    SessionSetup setup_;
    Transcript& transcript_;
    TelnetReader reader_;
    TelnetNegotiator negotiator_;
    NegotiationCheck check_;
    ListingPager pager_;
    int closeAfterLines_ = 0;
    OutputPacer pacer_;

    Mode mode_ = Mode::UserPassword;
    QByteArray line_;
    // Typed while the pager waited; read as input once the listing is over.
    QByteArray typeAhead_;
    QByteArray output_;
    bool afterCarriageReturn_ = false;
    int adminCommands_ = 0;
    std::optional<QByteArray> closeReason_;
    bool closeStarted_ = false;
    bool finished_ = false;
};

} // namespace kolvane
