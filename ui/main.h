#pragma once

#include "console_window.h"

#include <console_view.h>
#include <router_link.h>

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <deque>
#include <memory>

namespace Ui {
class TForm1;
}

namespace kolvane {

class LastRequestLabel;
class TForm2;

// The main window: router address, the two console passwords, the three
// options, the three buttons, the provider list and the status bar. It holds
// the router session and is the session core's view.
//
// Each slot is named after the event it handles and runs inside the
// session's guarded(), so an error that ends it is shown and the window goes
// on.
//
// Texts cross from the core as Shift JIS bytes: provider names are decoded
// for display, passwords encoded before the core sees them.
class TForm1 : public QMainWindow, public ConsoleView {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The About window that Label6Click shows, made when first asked for:
    // most runs never open it.
    TForm2& aboutWindow();

    // The router session: the socket, the session core and the record of
    // recent connections.
    RouterLink& link() { return link_; }
    const RouterLink& link() const { return link_; }

    // The window that shows the recent connections.
    ConsoleWindow& consoleWindow();
    void showConsoleWindow();

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void Label6Click();
    // Escape, or Stop in the status bar's menu: ends the connection open or
    // being made; what was asked for stays pending.
    void stopSession();

    // ConsoleView
    void setStatusText(std::string_view text) override;
    void addProvider(std::string_view name) override;
    void selectProvider(int index) override;
    int selectedProvider() const override;
    std::string providerText(int index) const override;
    void setDefaultRouteText(std::string_view text) override;
    // A fault is a box with the error icon; the status bar's last request
    // tells what became of a Connect or Disconnect.
    void showOutcome(const SessionOutcome& outcome) override;
    std::string routerAddress() const override;
    std::string userPassword() const override;
    std::string adminPassword() const override;

    // An address the socket layer refused: the box of a socket error.
    void showRefusal(const QString& report);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The provider list stretches up to Connect and Disconnect, which follow
    // the right edge; every other control keeps its place.
    void resizeEvent(QResizeEvent* event) override;

    // Shows a finished message box; its finished() signal lets the next one
    // through. Every box of the window passes here, so a test can read the
    // box instead of waiting on it.
    virtual void openBox(QMessageBox& box);

private:
    void FormClose();
    void connectEvents();
    // The pictures, with their black lines in the button text colour: black
    // on a light theme, light on a dark one, where black would vanish.
    void showPictures();
    // The open list is as wide as its longest provider name.
    void fitProviderPopup();
    // A press that opens a session sends the passwords: it goes ahead only
    // if both can be written in Shift JIS.
    void press(Button button, void (SessionConsole::*action)());
    bool passwordsSendable();
    // A box with an OK button, modal to the application, over this window.
    // Boxes are shown one at a time, in order; the handler that asks for one
    // goes on at once. The informative text, if any, says more of the cause.
    struct DueBox {
        QMessageBox::Icon icon;
        QString caption;
        QString text;
        QString informativeText;
        bool operator==(const DueBox&) const = default;
    };
    void showBox(const DueBox& box);
    void showNextBox();

    // Opened from the status bar's menu and by F12.
    void addConsoleAction();
    void addStopAction();

    std::unique_ptr<Ui::TForm1> ui_;
    // Goes before the widgets, and with it every event of its socket.
    RouterLink link_{*this, [this](const QString& report) { showRefusal(report); }};
    // Owned as a child window; none until first asked for.
    TForm2* aboutWindow_ = nullptr;
    // Owned as a child window; none until first asked for.
    ConsoleWindow* consoleWindow_ = nullptr;
    // Both owned by the status bar: the session's progress, whole, and the
    // last request in the room it leaves.
    QLabel* statusText_ = nullptr;
    LastRequestLabel* lastRequest_ = nullptr;
    std::deque<DueBox> dueBoxes_;
    QPointer<QMessageBox> openBox_;
};

} // namespace kolvane
