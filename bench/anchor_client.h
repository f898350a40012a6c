#pragma once

#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <utility>

namespace kolvane::bench {

enum class Request { ProviderList, ConnectFirst };

// Where the anchors reach the simulator.
sockaddr_in loopbackAddress(std::uint16_t port);

// The dialogue of the session anchors: it answers with exactly the bytes
// Kolvane sends, at the same points, so that an anchor makes the same round
// trips as Kolvane against the same simulator. It strips telnet commands and
// keeps the text since the last carriage return; it knows nothing else.
class AnchorDialogue {
public:
    AnchorDialogue(std::string user, std::string admin)
        : user_(std::move(user)), admin_(std::move(admin)) {}

    void start(Request request);
    // Takes one read of at most the console's 1023 bytes; returns what
    // Kolvane sends for it, often nothing.
    std::string answerTo(const char* bytes, long count);

private:
    enum class Step {
        WaitLogin,
        WaitUserPrompt,
        SendAdministrator,
        WaitAdminPassword,
        WaitAdminPrompt,
        AdminReady,
        ReadingConfig,
        Ready,
        WaitQuitAnswer,
        LogOut
    };

    void take(const char* bytes, long count);
    std::string answer();
    std::string listingAnswer();
    bool seen(const char* text) const { return partial_.find(text) != std::string::npos; }

    std::string user_;
    std::string admin_;
    Request request_ = Request::ProviderList;
    Step step_ = Step::WaitLogin;
    std::string partial_;
    bool loginSeen_ = false;
    // Telnet commands are skipped: IAC, its verb, an option byte or a whole
    // subnegotiation.
    bool inCommand_ = false;
    int skip_ = 0;
    bool inSubnegotiation_ = false;
};

// The anchors of the session figures, both speaking the dialogue above over
// loopback, in pieces of the console's size.
class AnchorClient {
public:
    AnchorClient(std::uint16_t port, std::string user, std::string admin)
        : port_(port), dialogue_(std::move(user), std::move(admin)) {}

    // Each runs one console session from connect to the router's close and
    // is false when the connection failed.
    //
    // A blocking POSIX socket client: what the same round trips cost at the
    // least.
    bool blockingSession(Request request);
    // What any event-driven client pays for them: a non-blocking descriptor
    // watched by Qt's event loop, with the system calls Kolvane's socket
    // layer cannot do without and nothing else. It connects without
    // blocking, reads once per readable notice, asks the kernel whether the
    // peer has ended the connection before each answer (a send on a lost
    // connection must fail at once) and sends the answer straight away.
    bool eventLoopSession(Request request);

private:
    std::uint16_t port_;
    AnchorDialogue dialogue_;
};

} // namespace kolvane::bench
