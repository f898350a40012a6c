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
#include <utility>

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

    const RouterSession& session() const { return session_; }

    // Who hears what the console receives and sends; none by default.
    void setObserver(ConsoleObserver* observer) { observer_ = observer; }

    // Socket events
    void connectionEstablished();
    // One read event: decode the bytes received (possibly none), then take
    // one dialogue step.
    void ClientSocket1Read(std::span<const std::uint8_t> chunk);
    void ClientSocket1Disconnect();
    // report: the socket layer's words for the error.
    void ClientSocket1Error(std::string_view report = {});
    // Ends the connection without a word to the router, closed by Kolvane;
    // the view hears nothing of it: whoever calls it tells what became of
    // the press, if anything.
    void closeConnection();
    // The user gives up on the connection open or being made: it ends as
    // closeConnection ends it, the status is "No Login", the press ends as
    // stopped, and its request stays pending for the next session.
    void stopSession();

    // Buttons. A Connect or Disconnect press is never lost: it opens a
    // session, is typed at once in administrator mode, is carried out by the
    // session under way if that one is still logging in, or else waits for
    // a session of its own once the one under way ends. Only the latest
    // press's request counts.
    //
    // Whether a press of the button now sends the passwords: it opens a
    // console session now, or once the session under way ends.
    bool sendsPasswords(Button button) const;
    void SpeedButton1Click(); // Connect
    void SpeedButton2Click(); // Disconnect
    void SpeedButton3Click(); // Get Provider List

    // Option boxes: each takes the box's new checked state.
    void CheckBox1Click(bool sameAsUserChecked);
    void CheckBox2Click(bool changeDefaultRouteChecked);
    void CheckBox3Click(bool autoDisconnectOffChecked);

    // Steps, public so that tests can drive them one at a time.
    void openSession(Request request);
    void advanceDialogue();
    void applyListingLine(std::string_view line);
    void checkListingPrompt();
    void connect();
    void disconnect();

private:
    // TelnetSink
    void telnetReply(std::span<const std::uint8_t> reply) override;
    void consoleByte(std::uint8_t b, bool leadByte) override;
    void lineEnded() override;
    void negotiationHeard(std::uint8_t verb, std::uint8_t option) override;

    // Sends text and tells the observer that it was typed.
    void type(std::string_view text);
    // Hands the router's text heard so far to the observer.
    void reportHeard(bool lineEnded);

    bool opensSession(Button button) const;
    // The Connect or Disconnect press that opened no session.
    void pressDuringSession(Request request);
    // Whether the session under way will still type the pending commands.
    bool beforeProviderCommands() const;
    // The press's request is the one the next administrator prompt carries
    // out, and the one the view is told of.
    void adoptPress(Request request);
    // At a session's end: the press waiting for it opens its own session,
    // unless this one typed the same request already.
    void openWaitingSession();
    // The press waiting for a session that ended in a fault is told so.
    void dropWaitingPress();
    // Runs close; the disconnect event it brings opens no waiting session,
    // which is the caller's to decide.
    template <class F> void closeQuietly(F close) {
        const std::optional<Request> waiting = std::exchange(waiting_, std::nullopt);
        close();
        waiting_ = waiting;
    }

    void sendPassword(const std::string& password);
    bool passwordRefused(std::string_view awaited, std::string_view refusal) const;
    void endRefusedLogin(Ending refusal);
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

    // How the last press that opened a session ended, for the view: it
    // owes the view nothing more.
    SessionOutcome settlePress(Ending ending);
    // How a Connect or Disconnect ended, on the chosen row if any; the
    // press that opened the session for it owes nothing more.
    SessionOutcome settleRequest(Request request, std::optional<int> row, bool settingsSent);

    ConsoleView& view_;
    ConsoleSocket& connection_;
    RouterSession session_;
    TelnetDecoder decoder_;
    ConsoleObserver* observer_ = nullptr;
    // Router text of the current read not yet handed to the observer.
    std::string heard_;
    std::uint8_t heardVerb_ = 0;
    // The last press that opened a session, and whether the view is still
    // to be told how it ended.
    Request pressed_ = Request::List;
    bool owed_ = false;
    // A press that came once the session under way was past its login,
    // for a session of its own; the request this session typed.
    std::optional<Request> waiting_;
    std::optional<Request> typed_;
};

} // namespace kolvane
