#pragma once

#include "console_observer.h"
#include "console_socket.h"
#include "console_view.h"
#include "router_session.h"
#include "telnet_decoder.h"
#include "view_text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kolvane {

enum class Button { Connect, Disconnect, GetProviderList };

// The router console session: drives one RouterSession record through the
// telnet decoder, the console dialogue, the listing reader and the provider
// commands. It acts on the window only through ConsoleView and on the
// socket only through ConsoleSocket.
//
// The handler names follow the window's events that call them. The texts it
// shows the user are marked with KOLVANE_VIEW_TEXT (view_text.h).
class SessionConsole : private TelnetSink {
    KOLVANE_VIEW_TEXT_CONTEXT(SessionConsole)

public:
    SessionConsole(ConsoleView& view, ConsoleSocket& connection);

    const RouterSession& record() const { return session_; }

    // Who hears what the console receives and sends; none by default.
    void setObserver(ConsoleObserver* observer) { observer_ = observer; }

    // Socket events
    void connectionEstablished();
    // One read event: decode the bytes received (possibly none), then take
    // one dialogue step.
    void ClientSocket1Read(std::span<const std::uint8_t> chunk);
    void ClientSocket1Disconnect();
    void ClientSocket1Error();
    // Ends the connection without a word to the router; the disconnect
    // event this runs counts as closed by Kolvane.
    void closeConnection();
    // The user gives up on the connection open or being made: it ends as
    // closeConnection ends it, the status is "No Login", and the request
    // stays pending for the next session.
    void stopSession();

    // Buttons
    // Whether a press of the button now opens a console session, which
    // sends the passwords; otherwise it acts on the session under way or
    // does nothing.
    bool opensSession(Button button) const;
    void SpeedButton1Click(); // Connect
    void SpeedButton2Click(); // Disconnect
    void SpeedButton3Click(); // Get Provider List

    // Option boxes: each takes the box's new checked state.
    void CheckBox1Click(bool sameAsUserChecked);
    void CheckBox2Click(bool changeDefaultRouteChecked);
    void CheckBox3Click(bool autoDisconnectOffChecked);

    // Steps, public so that tests can drive them one at a time.
    void openSession(PendingRequest request);
    void advanceDialogue();
    void applyListingLine(std::string_view line);
    void checkListingPrompt();
    void connect();
    void disconnect();

private:
    // TelnetSink
    void telnetReply(std::span<const std::uint8_t> reply) override;
    void consoleByte(std::uint8_t b, bool leadByte) override;
    void consoleText(std::span<const std::uint8_t> text) override;
    void lineEnded() override;
    void negotiationHeard(std::uint8_t verb, std::uint8_t option) override;

    // Sends text and tells the observer that it was typed.
    void type(std::string_view text);
    // Hands the router's text heard so far to the observer.
    void reportHeard(bool lineEnded);

    // closeConnection, also for an attempt that never connected and so
    // has no disconnect event.
    void abandonConnection();
    // What a session cut short by the router leaves undone, in words; empty
    // when nothing was asked of it.
    std::string_view unfinishedWork() const;

    void sendPassword(const std::string& password);
    bool passwordRefused(std::string_view awaited, std::string_view refusal) const;
    void endRefusedLogin(std::string_view message);
    void enterAdminMode();
    void beginListing();
    void endListing();
    void listProviders();
    void sendAutoDisconnect(std::int32_t ppNumber, std::int32_t wantedOn);
    // Index of the provider row the list has chosen, when the provider
    // commands may act on it.
    std::optional<int> chosenRow() const;
    // The same, whatever the dialogue's state.
    std::optional<int> selectedRow() const;

    // Tells the view what became of a request, which then is no longer
    // awaited.
    void reportRequest(PendingRequest request, RequestOutcome outcome);
    // At a session's end: the request it was opened for, if never carried out.
    void reportRequestLeftUndone();
    // What the provider commands on the chosen row amount to.
    RequestOutcome outcomeOn(std::optional<int> row) const;

    ConsoleView& view_;
    ConsoleSocket& connection_;
    RouterSession session_;
    TelnetDecoder decoder_;
    ConsoleObserver* observer_ = nullptr;
    // Router text of the current read not yet handed to the observer.
    std::string heard_;
    std::uint8_t heardVerb_ = 0;
    bool closingOwnConnection_ = false;
    // The request of the last press that opened a session, until the view
    // has been told what became of it.
    PendingRequest awaitedRequest_ = PendingRequest::None;
};

} // namespace kolvane
