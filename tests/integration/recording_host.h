#pragma once

#include <provider_list.h>
#include <router_link.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <string>
#include <string_view>

// The session core on the real socket layer with no window: the display
// calls are written down in order, one entry each ("status Done",
// "add HanaNet", "select 0", "route HanaNet", "box TEXT | CAPTION",
// "message TEXT", "error REPORT"), the provider list lives in memory. Names
// stay the bytes the router sent. A box returns at once, as the window's do.
class RecordingHost final : public kolvane::ConsoleView {
public:
    kolvane::RouterLink link{
        *this, [this](const QString& report) { record("error", report.toStdString()); }};
    QByteArrayList display;
    std::string address;
    std::string user;
    std::string admin;

    // What the user does in the window: pick a list item.
    void choose(int index) { list_.selected = index; }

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

private:
    void record(const char* what, std::string_view text);

    kolvane::testing::ProviderList list_;
};
