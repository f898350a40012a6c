#include "anchor_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kolvane::bench {

namespace {

// Kolvane's answers to the simulator's opening negotiation, in its order.
const std::string kNegotiationAnswers = std::string(
    "\xff\xfb\x18\xff\xfb\x20\xff\xfc\x23\xff\xfc\x27\xff\xfd\x01\xff\xfd\x03\xff\xfb\x1f"
    "\xff\xfa\x18\x00UNKNOWN\xff\xf0"
    "\xff\xfa\x20\x00"
    "9600,9600\xff\xf0",
    21 + 13 + 15);

int connectTo(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopbackAddress(port);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    // One write per answer, as Kolvane sends one per read event; none waits
    // for Nagle's algorithm.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

} // namespace

sockaddr_in loopbackAddress(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool AnchorClient::blockingSession(Request request) {
    const int fd = connectTo(port_);
    if (fd < 0) {
        return false;
    }
    dialogue_.start(request);
    char chunk[1023];
    for (;;) {
        const long received = ::read(fd, chunk, sizeof chunk);
        if (received <= 0) {
            break;
        }
        const std::string reply = dialogue_.answerTo(chunk, received);
        if (!reply.empty() && ::write(fd, reply.data(), reply.size()) < 0) {
            break;
        }
    }
    ::close(fd);
    return true;
}

void AnchorDialogue::start(Request request) {
    request_ = request;
    step_ = Step::WaitLogin;
}

std::string AnchorDialogue::answerTo(const char* bytes, long count) {
    take(bytes, count);
    return answer();
}

void AnchorDialogue::take(const char* bytes, long count) {
    for (long i = 0; i < count; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (inSubnegotiation_) {
            inSubnegotiation_ = b != 0xf0;
        } else if (skip_ > 0) {
            --skip_;
        } else if (inCommand_) {
            inCommand_ = false;
            inSubnegotiation_ = b == 0xfa;
            skip_ = b >= 0xfb && b <= 0xfe ? 1 : 0;
        } else if (b == 0xff) {
            inCommand_ = true;
        } else if (b == '\r') {
            if (step_ == Step::ReadingConfig && seen("login")) {
                loginSeen_ = true;
            }
            partial_.clear();
        } else if (b >= 32) {
            partial_ += static_cast<char>(b);
        }
    }
}

// What Kolvane sends for one read, by the step the dialogue is at.
std::string AnchorDialogue::answer() {
    if (partial_.empty()) {
        return {};
    }
    switch (step_) {
    case Step::WaitLogin:
        if (!seen("Password:")) {
            return {};
        }
        step_ = Step::WaitUserPrompt;
        return kNegotiationAnswers + user_ + "\r";
    case Step::WaitUserPrompt:
        if (seen(">")) {
            step_ = Step::SendAdministrator;
        }
        return "\r";
    case Step::SendAdministrator:
        step_ = Step::WaitAdminPassword;
        return "administrator\r";
    case Step::WaitAdminPassword:
        if (!seen("Password:")) {
            return {};
        }
        step_ = Step::WaitAdminPrompt;
        return admin_ + "\r";
    case Step::WaitAdminPrompt:
        if (seen("#")) {
            step_ = Step::AdminReady;
        }
        return "\r";
    case Step::AdminReady:
        if (request_ == Request::ProviderList) {
            step_ = Step::ReadingConfig;
            loginSeen_ = false;
            return "show config\r\r";
        }
        step_ = Step::Ready;
        return "connect 1\r\r";
    case Step::ReadingConfig:
        return listingAnswer();
    case Step::Ready:
        step_ = Step::WaitQuitAnswer;
        return "quit\r";
    case Step::WaitQuitAnswer:
        if (seen("Y/N")) {
            step_ = Step::LogOut;
            return "N";
        }
        if (seen(">")) {
            step_ = Step::LogOut;
            return "\r";
        }
        return {};
    case Step::LogOut:
        step_ = Step::WaitLogin;
        return "quit\r";
    }
    return {};
}

std::string AnchorDialogue::listingAnswer() {
    std::string reply;
    if (loginSeen_ && seen("--")) {
        reply += " ";
    }
    loginSeen_ = loginSeen_ || seen("login");
    if (loginSeen_ && seen("#")) {
        step_ = Step::Ready;
        reply += "\r";
    }
    return reply;
}

} // namespace kolvane::bench
