#include "session_console.h"

#include "telnet_summary.h"

#include <utility>

namespace kolvane {

using enum DialogueState;

namespace {

constexpr std::uint8_t kDoTransmitBinary[] = {TelnetDecoder::IAC, TelnetDecoder::DO, 0};

} // namespace

// The view may still be under construction here: it is not called yet. The
// window shows the first status text once it is built.
SessionConsole::SessionConsole(ConsoleView& view, ConsoleSocket& connection)
    : view_(view), connection_(connection) {}

void SessionConsole::connectionEstablished() {
    // Half-read telnet commands and text belong to the connection that sent
    // them; a stale "Password:" must not answer for the new one.
    decoder_.reset();
    session_.line.clear();
}

void SessionConsole::ClientSocket1Read(std::span<const std::uint8_t> chunk) {
    decoder_.decode(chunk, *this);
    // The prompt is on record before the answer to it.
    if (!heard_.empty()) {
        reportHeard(false);
    }
    advanceDialogue();
}

void SessionConsole::reportHeard(bool lineEnded) {
    observer_->routerText(heard_, lineEnded);
    heard_.clear();
}

void SessionConsole::negotiationHeard(std::uint8_t verb, std::uint8_t /*option*/) {
    heardVerb_ = verb;
}

void SessionConsole::telnetReply(std::span<const std::uint8_t> reply) {
    connection_.sendBuf(reply);
    if (observer_ != nullptr) {
        observer_->negotiated(telnetSummary(heardVerb_, reply));
    }
}

void SessionConsole::type(std::string_view text) {
    connection_.sendText(text);
    if (observer_ != nullptr) {
        observer_->typed(text);
    }
}

void SessionConsole::consoleByte(std::uint8_t b, bool leadByte) {
    if (observer_ != nullptr) {
        heard_.push_back(static_cast<char>(b));
    }
    if (leadByte) {
        session_.line.appendLeadByte(b);
    } else {
        session_.line.appendByte(b);
    }
}

void SessionConsole::lineEnded() {
    if (observer_ != nullptr) {
        reportHeard(true);
    }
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
        view_.setStatusText(KOLVANE_VIEW_TEXT("Send Login Password"));
        return;
    case WaitUserPrompt:
        if (passwordRefused(">", "Password:")) {
            endRefusedLogin(Ending::UserPasswordRefused);
            return;
        }
        // The "\r" goes out on every such chunk, prompt or not.
        type("\r");
        if (!s.line.contains(">")) {
            return;
        }
        s.state = SendAdministrator;
        view_.setStatusText(KOLVANE_VIEW_TEXT("Usr Login"));
        return;
    case SendAdministrator:
        type("administrator\r");
        s.state = WaitAdminPassword;
        view_.setStatusText(KOLVANE_VIEW_TEXT("Send Admin command"));
        return;
    case WaitAdminPassword:
        if (!s.line.contains("Password:")) {
            return;
        }
        sendPassword(s.sameAsUser == 1 ? s.userPassword : s.adminPassword);
        s.state = WaitAdminPrompt;
        view_.setStatusText(KOLVANE_VIEW_TEXT("Send Admin Password"));
        return;
    case WaitAdminPrompt:
        if (passwordRefused("#", "Password:") || passwordRefused("#", ">")) {
            endRefusedLogin(Ending::AdminPasswordRefused);
            return;
        }
        type("\r");
        if (!s.line.contains("#")) {
            return;
        }
        s.state = AdminReady;
        view_.setStatusText(KOLVANE_VIEW_TEXT("Admin Login"));
        return;
    case AdminReady:
        enterAdminMode();
        return;
    case ReadingConfig:
        checkListingPrompt();
        return;
    case Ready:
        view_.setStatusText(KOLVANE_VIEW_TEXT("Quit"));
        type("quit\r");
        s.state = WaitQuitAnswer;
        return;
    case WaitQuitAnswer:
        if (s.line.contains("Y/N")) {
            type("N");
            s.state = LogOut;
        } else if (s.line.contains(">")) {
            s.state = LogOut;
            type("\r");
        }
        return;
    case LogOut:
        view_.setStatusText(KOLVANE_VIEW_TEXT("No Login"));
        type("quit\r");
        s.state = WaitLogin;
        return;
    default:
        return;
    }
}

void SessionConsole::sendPassword(const std::string& password) {
    session_.lineAfterPassword = 0;
    // Straight to the host: the password's bytes never reach the observer.
    if (!password.empty()) {
        connection_.sendText(password);
    }
    connection_.sendText("\r");
    if (observer_ != nullptr) {
        observer_->typedPassword();
    }
}

// The router answers a wrong password with its password prompt again, or
// with the user prompt where the administrator prompt is awaited. Only a
// line begun after the password went out counts: the prompt that asked for
// the password may still be open.
bool SessionConsole::passwordRefused(std::string_view awaited, std::string_view refusal) const {
    const RouterSession& s = session_;
    return s.lineAfterPassword == 1 && !s.line.contains(awaited) && s.line.contains(refusal);
}

void SessionConsole::endRefusedLogin(Ending refusal) {
    // Nothing more goes out: each further answer would be one more failed
    // login for the router to count. The pending request stays for the next
    // session.
    session_.state = WaitLogin;
    view_.setStatusText(KOLVANE_VIEW_TEXT("No Login"));
    const SessionOutcome outcome = settlePress(refusal);
    closeConnection();
    view_.showOutcome(outcome);
    dropWaitingPress();
}

void SessionConsole::enterAdminMode() {
    RouterSession& s = session_;
    if (s.configRead == 0) {
        type("show config\r");
        s.state = ReadingConfig;
        view_.setStatusText(KOLVANE_VIEW_TEXT("Get Config"));
        beginListing();
    } else {
        // Ready first: the provider commands act only there.
        s.state = Ready;
        view_.setStatusText(KOLVANE_VIEW_TEXT("Done"));
        if (s.pendingConnect == 1) {
            connect();
        }
        if (s.pendingDisconnect == 1) {
            disconnect();
        }
    }
    type("\r");
}

void SessionConsole::openSession(Request request) {
    const std::string address = view_.routerAddress();
    // The user has corrected the address: the old one may never answer.
    // This press takes over from the one that opened it.
    if (connection_.socketInUseElsewhere(address)) {
        closeConnection();
    }
    if (observer_ != nullptr) {
        observer_->sessionOpened(address);
    }
    connection_.setSocketAddress(address);
    connection_.activateSocket();
    session_.userPassword = view_.userPassword();
    session_.adminPassword = view_.adminPassword();
    view_.setStatusText(KOLVANE_VIEW_TEXT("Connect to RTA50i"));
    session_.state = WaitLogin;
    // Reaches the router only when an established connection is reused.
    connection_.sendBuf(kDoTransmitBinary);
    typed_.reset();
    // This press is the latest: one that waited for a session gives way.
    waiting_.reset();
    adoptPress(request);
}

void SessionConsole::adoptPress(Request request) {
    // Only the latest request is carried out: one left by an earlier press
    // (whose connection failed) must not dial or hang up along with it.
    if (request == Request::Connect) {
        session_.pendingConnect = 1;
        session_.pendingDisconnect = 0;
    } else if (request == Request::Disconnect) {
        session_.pendingDisconnect = 1;
        session_.pendingConnect = 0;
    }
    pressed_ = request;
    owed_ = true;
}

bool SessionConsole::opensSession(Button button) const {
    if (button == Button::GetProviderList) {
        return session_.configRead == 0;
    }
    return session_.state == WaitLogin || connection_.socketInUseElsewhere(view_.routerAddress());
}

bool SessionConsole::sendsPasswords(Button button) const {
    if (opensSession(button)) {
        return true;
    }
    return button != Button::GetProviderList && session_.state != Ready &&
           !beforeProviderCommands();
}

bool SessionConsole::beforeProviderCommands() const {
    switch (session_.state) {
    case WaitUserPrompt:
    case SendAdministrator:
    case WaitAdminPassword:
    case WaitAdminPrompt:
        return true;
    case AdminReady:
        return session_.configRead == 1;
    default:
        return false;
    }
}

void SessionConsole::SpeedButton1Click() {
    if (opensSession(Button::Connect)) {
        openSession(Request::Connect);
    } else {
        pressDuringSession(Request::Connect);
    }
}

void SessionConsole::SpeedButton2Click() {
    if (opensSession(Button::Disconnect)) {
        openSession(Request::Disconnect);
    } else {
        pressDuringSession(Request::Disconnect);
    }
}

void SessionConsole::pressDuringSession(Request request) {
    if (session_.state == Ready) {
        // Pressed twice: typed once.
        if (request != typed_) {
            request == Request::Connect ? connect() : disconnect();
        }
    } else if (beforeProviderCommands()) {
        adoptPress(request);
    } else {
        // Past the point where this session types a request: a session of
        // its own, as soon as this one ends.
        waiting_ = request;
    }
}

void SessionConsole::openWaitingSession() {
    const std::optional<Request> waiting = std::exchange(waiting_, std::nullopt);
    // Pressed twice: typed once.
    if (waiting && waiting != typed_) {
        openSession(*waiting);
    }
}

void SessionConsole::dropWaitingPress() {
    const std::optional<Request> waiting = std::exchange(waiting_, std::nullopt);
    if (!waiting) {
        return;
    }
    view_.showOutcome(
        {.request = *waiting, .row = selectedRow().value_or(-1), .ending = Ending::Dropped});
}

void SessionConsole::SpeedButton3Click() {
    if (opensSession(Button::GetProviderList)) {
        openSession(Request::List);
    }
}

void SessionConsole::ClientSocket1Disconnect() {
    if (observer_ != nullptr) {
        // Ignored when Kolvane closed it and has said so.
        observer_->connectionEnded(ConnectionEnd::ClosedByRouter);
    }
    view_.setStatusText(KOLVANE_VIEW_TEXT("No Login"));
    session_.state = WaitLogin;
    // The user pressed a button and would otherwise see nothing happen.
    if (owed_) {
        view_.showOutcome(settlePress(session_.configRead == 0 ? Ending::ClosedBeforeList
                                                               : Ending::ClosedBeforeCommands));
        dropWaitingPress();
    } else {
        openWaitingSession();
    }
}

void SessionConsole::ClientSocket1Error(std::string_view report) {
    // Before the clean-up below, whose own disconnect would count otherwise.
    if (observer_ != nullptr) {
        observer_->connectionEnded(ConnectionEnd::Error, report);
    }
    SessionOutcome outcome = settlePress(Ending::SocketError);
    outcome.socketReport = report;
    session_.state = WaitLogin;
    view_.setStatusText(KOLVANE_VIEW_TEXT("No Login"));
    closeQuietly([this] {
        connection_.deactivateSocket();
        connection_.closeSocket();
    });
    view_.showOutcome(outcome);
    dropWaitingPress();
}

void SessionConsole::closeConnection() {
    // Its disconnect event is no news for the view.
    owed_ = false;
    if (observer_ != nullptr) {
        // First: the disconnect event that the close runs counts no more.
        observer_->connectionEnded(ConnectionEnd::ClosedByKolvane);
    }
    closeQuietly([this] { connection_.closeSocket(); });
}

void SessionConsole::stopSession() {
    const SessionOutcome outcome = settlePress(Ending::Stopped);
    closeConnection();
    session_.state = WaitLogin;
    view_.setStatusText(KOLVANE_VIEW_TEXT("No Login"));
    // A press told of already was not stopped: only the connection was.
    if (!outcome.afterRequestEnded) {
        view_.showOutcome(outcome);
    }
    dropWaitingPress();
}

SessionOutcome SessionConsole::settlePress(Ending ending) {
    return {.request = pressed_,
            .row = pressed_ == Request::List ? -1 : selectedRow().value_or(-1),
            .ending = ending,
            .afterRequestEnded = !std::exchange(owed_, false)};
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
