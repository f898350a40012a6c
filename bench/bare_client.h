#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace kolvane::bench {

// The anchor of the session figures: a blocking POSIX socket client that
// reads in pieces of the console's size and answers with exactly the bytes
// Kolvane sends, at the same points, so that both make the same round trips
// against the same simulator. It strips telnet commands and keeps the text
// since the last carriage return; it knows nothing else.
class BareClient {
public:
    enum class Request { ProviderList, ConnectFirst };

    BareClient(std::uint16_t port, std::string user, std::string admin)
        : port_(port), user_(std::move(user)), admin_(std::move(admin)) {}

    // One console session from connect to the router's close; false when the
    // connection failed.
    bool session(Request request);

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
    std::string answer(Request request);
    std::string listingAnswer();
    bool seen(const char* text) const { return partial_.find(text) != std::string::npos; }

    std::uint16_t port_;
    std::string user_;
    std::string admin_;
    Step step_ = Step::WaitLogin;
    std::string partial_;
    bool loginSeen_ = false;
    // Telnet commands are skipped: IAC, its verb, an option byte or a whole
    // subnegotiation.
    bool inCommand_ = false;
    int skip_ = 0;
    bool inSubnegotiation_ = false;
};

} // namespace kolvane::bench
