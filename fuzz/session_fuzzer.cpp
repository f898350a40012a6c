// Feeds arbitrary router output, cut into arbitrary reads and mixed with
// button presses, option changes, a corrected address, Escape, boxes closed,
// lost connections and socket errors, through the whole session core, and
// checks the record after every step. While a box is open the window takes
// no input, but socket events go on arriving.
#include "console_record.h"
#include "credential_mask.h"
#include "listing_patterns.h"
#include "quiet_host.h"
#include "session_console.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace kolvane;
using enum DialogueState;

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "session record broken: %s\n", what);
    std::abort();
}

// The socket layer's error: a send on a connection known to be lost.
struct LostConnection {};

bool isFlag(std::int32_t value) {
    return value == 0 || value == 1;
}

// Whole Shift JIS characters, and at most a name's length.
bool wellCut(std::string_view name) {
    return name.size() <= ProviderEntry::kMaxNameBytes &&
           listing::cutToCharacters(name, name.size()).size() == name.size();
}

// The socket as the core sees it, plus the window's boxes.
class FuzzHost : public testing::QuietHost {
public:
    SessionConsole* console = nullptr;
    // Boxes shown and not yet closed by the user.
    int boxesOpen = 0;
    // The address the socket was given.
    std::string socketAddress;
    bool connecting = false;
    bool established = false;
    // The peer has reset the connection; the next send finds out.
    bool reset = false;
    int listingsRequested = 0;
    int listingsEnded = 0;

    void selectProvider(int index) override;
    void showOutcome(const SessionOutcome& outcome) override;
    bool socketInUseElsewhere(std::string_view address) const override {
        return (connecting || established) && address != socketAddress;
    }
    void setSocketAddress(std::string_view address) override {
        // The core drops a connection to another address before it asks.
        if (socketInUseElsewhere(address)) {
            broken("a corrected address refused");
        }
        socketAddress = address;
    }
    void activateSocket() override {
        if (!established) {
            connecting = true;
        }
    }
    void deactivateSocket() override { drop(); }
    void closeSocket() override { drop(); }
    void sendText(std::string_view text) override {
        send();
        if (text == "show config\r") {
            ++listingsRequested;
        }
    }
    void sendBuf(std::span<const std::uint8_t>) override { send(); }

    void drop() {
        connecting = false;
        reset = false;
        if (established) {
            established = false;
            console->ClientSocket1Disconnect();
        }
    }

private:
    void send() {
        if (established && reset) {
            // As the socket layer does: the error event first, then the
            // operation that sent ends.
            console->ClientSocket1Error();
            throw LostConnection{};
        }
    }
    void listingEnded();
};

// One fuzz input played against one session console.
class Run {
public:
    explicit Run(FuzzedDataProvider& input) : input_(input), console_(host_, host_) {
        host_.console = &console_;
        console_.setObserver(&record_);
    }

    void play() {
        while (input_.remaining_bytes() > 0) {
            step();
        }
    }

private:
    // One event, handled as the window's slots do: the socket layer's error
    // ends the handler and goes no further.
    void step() {
        try {
            event();
        } catch (const LostConnection&) {
        }
        check();
    }

    void event() {
        const int kind = input_.ConsumeIntegralInRange(0, 18);
        // An open box takes the window's input.
        if (host_.boxesOpen > 0 && kind < 7) {
            return;
        }
        switch (kind) {
        case 0:
            console_.SpeedButton1Click();
            break;
        case 1:
            console_.SpeedButton2Click();
            break;
        case 2:
            console_.SpeedButton3Click();
            break;
        case 3:
            console_.CheckBox1Click(input_.ConsumeBool());
            console_.CheckBox2Click(input_.ConsumeBool());
            console_.CheckBox3Click(input_.ConsumeBool());
            break;
        case 4:
            // The user picks an item, or none.
            host_.list.selected = input_.ConsumeIntegralInRange<int>(
                -1, static_cast<int>(host_.list.items.size()) - 1);
            break;
        case 5: // Escape
            if (host_.connecting || host_.established) {
                console_.stopSession();
            }
            break;
        case 6: // the user corrects the address
            host_.address = host_.address == "192.168.0.1" ? "192.168.0.2" : "192.168.0.1";
            break;
        case 7: // the user closes the box in front
            host_.boxesOpen = std::max(0, host_.boxesOpen - 1);
            break;
        case 8:
            if (host_.connecting) {
                host_.connecting = false;
                host_.established = true;
                console_.connectionEstablished();
            }
            break;
        case 9:
            if (host_.established) {
                host_.established = false;
                console_.ClientSocket1Disconnect();
            }
            break;
        case 10:
            if (host_.connecting || host_.established) {
                console_.ClientSocket1Error();
            }
            break;
        case 11:
            host_.reset = host_.established;
            break;
        default:
            if (host_.established) {
                const std::vector<std::uint8_t> chunk = input_.ConsumeBytes<std::uint8_t>(
                    input_.ConsumeIntegralInRange<std::size_t>(0, 1023));
                console_.ClientSocket1Read(chunk);
            }
        }
    }

    void check() const {
        const RouterSession& s = console_.session();
        if (s.providerCount < 0 ||
            s.providerCount > static_cast<int>(RouterSession::kProviderRows)) {
            broken("provider count");
        }
        for (std::size_t i = 0; i < RouterSession::kProviderRows; ++i) {
            const ProviderEntry& row = s.providers[i];
            if (static_cast<int>(i) >= s.providerCount) {
                if (row.ppNumber != 0 || row.name) {
                    broken("row past the count in use");
                }
            } else if (!isFlag(row.enabled) || !isFlag(row.autoDisconnect) ||
                       (row.name && !wellCut(*row.name))) {
                broken("provider row");
            }
        }
        if (s.line.text().size() > LineBuffer::kCapacity) {
            broken("partial line");
        }
        switch (s.state) {
        case WaitLogin:
        case WaitUserPrompt:
        case SendAdministrator:
        case WaitAdminPassword:
        case WaitAdminPrompt:
        case AdminReady:
        case ReadingConfig:
        case Ready:
        case WaitQuitAnswer:
        case LogOut:
            break;
        default:
            broken("dialogue state");
        }
        for (const std::int32_t flag :
             {s.sameAsUser, s.inPpSection, s.configRead, s.loginSeen, s.pendingConnect,
              s.pendingDisconnect, s.changeDefaultRoute, s.gatewayRouteForm, s.autoDisconnectOn,
              s.lineAfterPassword}) {
            if (!isFlag(flag)) {
                broken("flag");
            }
        }
        // Only the latest press's request is ever carried out.
        if (s.pendingConnect == 1 && s.pendingDisconnect == 1) {
            broken("two requests pending");
        }
        // The list is filled once, from the table of a listing read whole.
        const std::vector<std::string>& items = host_.list.items;
        if (s.configRead == 1 ? items.size() != static_cast<std::size_t>(s.providerCount)
                              : !items.empty()) {
            broken("provider list and table disagree");
        }
        for (const std::string& item : items) {
            if (!wellCut(item)) {
                broken("provider list item");
            }
        }
        checkRecord();
    }

    // No router line of the record holds a secret that masking would hide.
    void checkRecord() const {
        for (const ConsoleConnection& connection : record_.connections()) {
            for (const ConsoleLine& line : connection.lines) {
                if (line.kind == ConsoleLine::Kind::Router &&
                    maskCredentials(line.text) != line.text) {
                    broken("a secret in the record");
                }
            }
        }
    }

    FuzzedDataProvider& input_;
    FuzzHost host_;
    ConsoleRecord record_;
    SessionConsole console_;
};

void FuzzHost::selectProvider(int index) {
    QuietHost::selectProvider(index);
    listingEnded(); // the end of a listing is the only place that selects
}

void FuzzHost::showOutcome(const SessionOutcome& outcome) {
    if (outcome.ending == Ending::NoProviderInListing) {
        listingEnded();
    }
    // The window shows a box for each fault.
    if (outcome.isFault()) {
        ++boxesOpen;
    }
}

void FuzzHost::listingEnded() {
    if (listingsEnded == listingsRequested) {
        broken("a listing ended twice");
    }
    listingsEnded = listingsRequested;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Run(input).play();
    return 0;
}
