#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolvane {

// The console dialogue's states, with the values they are known by; 6 and 9
// are never used.
enum class DialogueState : std::int32_t {
    WaitLogin = 0,
    WaitUserPrompt = 1,
    SendAdministrator = 2,
    WaitAdminPassword = 3,
    WaitAdminPrompt = 4,
    AdminReady = 5,
    ReadingConfig = 7,
    Ready = 8,
    WaitQuitAnswer = 10,
    LogOut = 11,
};

// One provider found in the configuration listing.
struct ProviderEntry {
    static constexpr std::size_t kMaxNameBytes = 39;

    // Shift JIS bytes as the router sent them; released once the provider
    // list holds it.
    std::optional<std::string> name;
    std::int32_t ppNumber = 0;
    std::int32_t enabled = 0;
    std::int32_t autoDisconnect = 0;
};

// Console text received since the last carriage return. Holds at most
// 1023 bytes; once full, further text is dropped until the line ends, and
// a two-byte character is stored whole or not at all.
class LineBuffer {
public:
    static constexpr std::size_t kCapacity = 1023;

    std::string_view text() const { return {bytes_.data(), length_}; }
    bool empty() const { return length_ == 0; }
    bool contains(std::string_view needle) const {
        return text().find(needle) != std::string_view::npos;
    }

    // A single-byte character, or the second byte of a two-byte one.
    void appendByte(std::uint8_t b);
    // The first byte of a two-byte character: stored only if its second
    // byte will fit too.
    void appendLeadByte(std::uint8_t b);
    void clear();

private:
    std::array<char, kCapacity> bytes_{};
    std::size_t length_ = 0;
    bool overflowed_ = false;
};

// Everything the program knows about its conversation with the router. One
// record for the whole run: it outlives the individual connections.
struct RouterSession {
    static constexpr std::size_t kProviderRows = 30;

    std::string userPassword;
    std::string adminPassword;
    DialogueState state = DialogueState::WaitLogin;
    std::int32_t sameAsUser = 0;
    std::int32_t inPpSection = 0;
    // Row added by the current pp section's "pp select" line; -1 when that
    // line added none. An "isdn auto disconnect off" line changes only it.
    std::int32_t sectionRow = -1;
    std::array<ProviderEntry, kProviderRows> providers{};
    std::int32_t providerCount = 0;
    LineBuffer line;
    std::int32_t configRead = 0;
    std::int32_t loginSeen = 0;
    // 1 once a carriage return has arrived since the last password went
    // out: the partial line is then the router's answer to that password,
    // not the prompt that asked for it.
    std::int32_t lineAfterPassword = 0;
    // At most one is 1: a press that opens a session replaces the other.
    std::int32_t pendingConnect = 0;
    std::int32_t pendingDisconnect = 0;
    std::int32_t defaultRoutePp = -1;
    std::int32_t lastSelectedPp = -1;
    std::int32_t changeDefaultRoute = 0;
    std::int32_t gatewayRouteForm = 0;
    std::int32_t autoDisconnectOn = 1;
};

} // namespace kolvane
