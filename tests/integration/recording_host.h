#pragma once

#include <provider_list.h>
#include <socket_console_host.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>

#include <string>
#include <string_view>

// The session core on the real socket layer with no window: the display
// calls are written down in order, one entry each ("status Done",
// "add HanaNet", "select 0", "route HanaNet", "box TEXT | CAPTION",
// "message TEXT", "error REPORT"), the provider list lives in memory. Names
// stay the bytes the router sent.
//
// A box returns at once, unless boxOpenUntil is set: then every box runs a
// nested event loop, as a modal box does, so that socket events reach the
// session while it is open, and closes once the condition holds.
class RecordingHost final : public SocketConsoleHost {
public:
    QByteArrayList display;
    std::string address;
    std::string user;
    std::string admin;

    // What the user does in the window: pick a list item.
    void choose(int index) { list_.selected = index; }

    std::function<bool()> boxOpenUntil;
    // The most boxes open at one time.
    int deepestBoxes = 0;

    void setStatusText(std::string_view text) override;
    void addProvider(std::string_view name) override;
    void selectProvider(int index) override;
    int selectedProvider() const override { return list_.selected; }
    std::string providerText(int index) const override;
    void setDefaultRouteText(std::string_view text) override;
    void showMessageBox(std::string_view text, std::string_view caption) override;
    void showMessage(std::string_view text) override;
    std::string routerAddress() const override { return address; }
    std::string userPassword() const override { return user; }
    std::string adminPassword() const override { return admin; }
    void showError(const QString& report) override;

private:
    void record(const char* what, std::string_view text);
    void showBox(const char* what, std::string_view text);

    int openBoxes_ = 0;

    kolvane::testing::ProviderList list_;
};
