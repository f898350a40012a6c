#include "fake_host.h"

#include "outcome_names.h"

namespace kolvane::testing {

std::vector<std::string> FakeHost::sends() const {
    std::vector<std::string> result;
    for (const std::string& call : calls) {
        if (call.starts_with("text:")) {
            result.push_back(call.substr(5));
        } else if (call.starts_with("bytes:")) {
            result.push_back(call.substr(6));
        }
    }
    return result;
}

std::vector<std::string> FakeHost::callsOf(std::string_view kind) const {
    const std::string prefix = std::string(kind) + ":";
    std::vector<std::string> result;
    for (const std::string& call : calls) {
        if (call.starts_with(prefix)) {
            result.push_back(call.substr(prefix.size()));
        }
    }
    return result;
}

void FakeHost::setStatusText(std::string_view text) {
    calls.push_back("status:" + std::string(text));
}

void FakeHost::addProvider(std::string_view name) {
    calls.push_back("add:" + std::string(name));
    list.add(name);
}

void FakeHost::selectProvider(int index) {
    calls.push_back("select:" + std::to_string(index));
    list.select(index);
}

std::string FakeHost::providerText(int index) const {
    return list.text(index);
}

void FakeHost::setDefaultRouteText(std::string_view text) {
    calls.push_back("route:" + std::string(text));
}

void FakeHost::showOutcome(const SessionOutcome& outcome) {
    outcomes.push_back(describe(outcome));
    calls.push_back("outcome:" + outcomes.back());
}

void FakeHost::setSocketAddress(std::string_view text) {
    calls.push_back("address:" + std::string(text));
    if (refuseAddress) {
        throw FakeSocketError("address change refused");
    }
}

void FakeHost::activateSocket() {
    calls.push_back("activate");
    if (refuseActivation) {
        throw FakeSocketError("no address");
    }
}

void FakeHost::deactivateSocket() {
    calls.push_back("deactivate");
    dropConnection();
}

void FakeHost::closeSocket() {
    calls.push_back("close");
    dropConnection();
}

void FakeHost::dropConnection() {
    inUseElsewhere = false;
    if (established) {
        established = false;
        console->ClientSocket1Disconnect();
    }
}

void FakeHost::sendText(std::string_view text) {
    send("text:" + std::string(text));
}

void FakeHost::sendBuf(std::span<const std::uint8_t> bytes) {
    std::string entry = "bytes:";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        entry += (i ? " " : "") + std::to_string(bytes[i]);
    }
    send(entry);
}

void FakeHost::send(std::string entry) {
    if (sendCount++ == failingSend) {
        calls.push_back("failed " + entry);
        console->ClientSocket1Error();
        throw FakeSocketError("send failed");
    }
    calls.push_back(std::move(entry));
}

ConsoleFixture::ConsoleFixture() {
    host.console = &console;
}

void ConsoleFixture::receive(std::string_view bytes) {
    console.ClientSocket1Read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

void ConsoleFixture::press(void (SessionConsole::*button)()) {
    (console.*button)();
    if (!host.established) {
        host.established = true;
        console.connectionEstablished();
    }
}

void ConsoleFixture::logIn() {
    receive("\xff\xfd\x18Password: ");
    receive("\r\nRTA50i Rev.2.00\r\n> ");
    receive("\r\n> ");
    receive("administrator\r\nPassword: ");
    receive("\r\n# ");
}

void ConsoleFixture::readListing(const std::vector<std::string>& lines) {
    logIn();
    receive("\r\n# "); // AdminReady: "show config"
    receive("show config\r\nlogin timer 300\r\n");
    std::string listing;
    for (const std::string& line : lines) {
        listing += line + "\r\n";
    }
    receive(listing + "# ");
}

void ConsoleFixture::logOut() {
    receive("\r\n# "); // Ready: "quit"
    receive("quit\r\nSave new configuration ? (Y/N)");
    receive("N\r\n> "); // LogOut: the final "quit"
    routerCloses();
}

void ConsoleFixture::listOnce() {
    press(&SessionConsole::SpeedButton3Click);
    readListing(workedListing());
    logOut();
}

void ConsoleFixture::routerCloses() {
    host.established = false;
    console.ClientSocket1Disconnect();
}

std::vector<std::string> workedListing() {
    return {
        "pp select 1", "isdn auto disconnect off",    "pp enable 1",
        "pp select 2", "ip pp route add net default", "pp enable 2",
        "pp select 3", "provider set on 1 ProvA",     "provider set on 2 ProvB",
    };
}

} // namespace kolvane::testing
