#include "session_console.h"

namespace kolvane {

namespace {
constexpr std::uint8_t kDoTransmitBinary[] = {TelnetDecoder::IAC, TelnetDecoder::DO, 0};
}

// The host may still be under construction here: it is not called yet. The
// window shows the first status text once it is built.
SessionConsole::SessionConsole(ConsoleHost& host) : host_(host) {}

void SessionConsole::connectionEstablished() {
    // Half-read telnet commands and text belong to the connection that sent
    // them; a stale "Password:" must not answer for the new one.
    decoder_.reset();
    session_.line.clear();
}

void SessionConsole::ClientSocket1Read(std::span<const std::uint8_t> chunk) {
    for (const std::uint8_t b : chunk) {
        decoder_.feed(b, *this);
    }
    advanceDialogue();
}

void SessionConsole::telnetReply(std::span<const std::uint8_t> reply) {
    host_.sendBuf(reply);
}

void SessionConsole::consoleByte(std::uint8_t b, bool leadByte) {
    if (leadByte) {
        session_.line.appendLeadByte(b);
    } else {
        session_.line.appendByte(b);
    }
}

void SessionConsole::lineEnded() {
    if (!session_.line.empty() && session_.state == ReadingConfig) {
        applyListingLine(session_.line.text());
    }
    session_.line.clear();
    session_.lineAfterPassword = 1;
}

void SessionConsole::advanceDialogue() {
    RouterSession& s = session_;
    if (s.line.empty()) {
        return;
    }
    switch (s.state) {
    case WaitLogin:
        if (!s.line.contains("Password:")) {
            return;
        }
        sendPassword(s.userPassword);
        s.state = WaitUserPrompt;
        host_.setStatusText("Send Login Password");
        return;
    case WaitUserPrompt:
        if (passwordRefused(">", "Password:")) {
            endRefusedLogin("RTA50i refused the user password");
            return;
        }
        // The "\r" goes out on every such chunk, prompt or not.
        host_.sendText("\r");
        if (!s.line.contains(">")) {
            return;
        }
        s.state = SendAdministrator;
        host_.setStatusText("Usr Login");
        return;
    case SendAdministrator:
        host_.sendText("administrator\r");
        s.state = WaitAdminPassword;
        host_.setStatusText("Send Admin command");
        return;
    case WaitAdminPassword:
        if (!s.line.contains("Password:")) {
            return;
        }
        sendPassword(s.sameAsUser == 1 ? s.userPassword : s.adminPassword);
        s.state = WaitAdminPrompt;
        host_.setStatusText("Send Admin Password");
        return;
    case WaitAdminPrompt:
        if (passwordRefused("#", "Password:") || passwordRefused("#", ">")) {
            endRefusedLogin("RTA50i refused the administrator password");
            return;
        }
        host_.sendText("\r");
        if (!s.line.contains("#")) {
            return;
        }
        s.state = AdminReady;
        host_.setStatusText("Admin Login");
        return;
    case AdminReady:
        enterAdminMode();
        return;
    case ReadingConfig:
        checkListingPrompt();
        return;
    case Ready:
        host_.setStatusText("Quit");
        host_.sendText("quit\r");
        s.state = WaitQuitAnswer;
        return;
    case WaitQuitAnswer:
        if (s.line.contains("Y/N")) {
            host_.sendText("N");
            s.state = LogOut;
        } else if (s.line.contains(">")) {
            s.state = LogOut;
            host_.sendText("\r");
        }
        return;
    case LogOut:
        host_.setStatusText("No Login");
        host_.sendText("quit\r");
        s.state = WaitLogin;
        return;
    default:
        return;
    }
}

void SessionConsole::sendPassword(const std::string& password) {
    session_.lineAfterPassword = 0;
    if (!password.empty()) {
        host_.sendText(password);
    }
    host_.sendText("\r");
}

// The router answers a wrong password with its password prompt again, or
// with the user prompt where the administrator prompt is awaited. Only a
// line begun after the password went out counts: the prompt that asked for
// the password may still be open.
bool SessionConsole::passwordRefused(std::string_view awaited, std::string_view refusal) const {
    const RouterSession& s = session_;
    return s.lineAfterPassword == 1 && !s.line.contains(awaited) && s.line.contains(refusal);
}

void SessionConsole::endRefusedLogin(std::string_view message) {
    // Nothing more goes out: each further answer would be one more failed
    // login for the router to count. The pending request stays for the next
    // session. The record is final before the box opens.
    session_.state = WaitLogin;
    host_.setStatusText("No Login");
    host_.closeSocket();
    showMessageBox(message, "Error");
}

void SessionConsole::enterAdminMode() {
    RouterSession& s = session_;
    if (s.configRead == 0) {
        host_.sendText("show config\r");
        s.state = ReadingConfig;
        host_.setStatusText("Get Config");
        beginListing();
    } else {
        // Ready first: the provider commands act only there.
        s.state = Ready;
        host_.setStatusText("Done");
        if (s.pendingConnect == 1) {
            connect();
        }
        if (s.pendingDisconnect == 1) {
            disconnect();
        }
    }
    host_.sendText("\r");
}

void SessionConsole::openSession(PendingRequest request) {
    host_.setSocketAddress(host_.routerAddress());
    host_.activateSocket();
    session_.userPassword = host_.userPassword();
    session_.adminPassword = host_.adminPassword();
    host_.setStatusText("Connect to RTA50i");
    session_.state = WaitLogin;
    // Reaches the router only when an established connection is reused.
    host_.sendBuf(kDoTransmitBinary);
    if (request == PendingRequest::Connect) {
        session_.pendingConnect = 1;
    } else if (request == PendingRequest::Disconnect) {
        session_.pendingDisconnect = 1;
    }
}

bool SessionConsole::opensSession(Button button) const {
    if (button == Button::GetProviderList) {
        return session_.configRead == 0;
    }
    return session_.state == WaitLogin;
}

void SessionConsole::SpeedButton1Click() {
    if (opensSession(Button::Connect)) {
        openSession(PendingRequest::Connect);
    } else {
        connect();
    }
}

void SessionConsole::SpeedButton2Click() {
    if (opensSession(Button::Disconnect)) {
        openSession(PendingRequest::Disconnect);
    } else {
        disconnect();
    }
}

void SessionConsole::SpeedButton3Click() {
    if (opensSession(Button::GetProviderList)) {
        openSession(PendingRequest::None);
    }
}

void SessionConsole::ClientSocket1Disconnect() {
    host_.setStatusText("No Login");
    session_.state = WaitLogin;
}

void SessionConsole::ClientSocket1Error() {
    session_.state = WaitLogin;
    host_.setStatusText("No Login");
    host_.deactivateSocket();
    host_.closeSocket();
    showMessage("Cannot connect RTA50i");
}

void SessionConsole::CheckBox1Click(bool sameAsUserChecked) {
    session_.sameAsUser = sameAsUserChecked ? 1 : 0;
}

void SessionConsole::CheckBox2Click(bool changeDefaultRouteChecked) {
    session_.changeDefaultRoute = changeDefaultRouteChecked ? 1 : 0;
}

void SessionConsole::CheckBox3Click(bool autoDisconnectOffChecked) {
    session_.autoDisconnectOn = autoDisconnectOffChecked ? 0 : 1;
}

} // namespace kolvane
