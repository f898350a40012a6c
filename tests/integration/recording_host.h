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
// "add HanaNet", "select 0", "route HanaNet", "outcome list list-read -1" as
// outcome_names.h words it, "refused REPORT" for an address the socket layer
// refuses), the provider list lives in memory. Names stay the bytes the
// router sent.
class RecordingHost final : public kolvane::ConsoleView {
public:
    kolvane::RouterLink link{
        *this, [this](const QString& report) { record("refused", report.toStdString()); }};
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
    void showOutcome(const kolvane::SessionOutcome& outcome) override;
    std::string routerAddress() const override { return address; }
    std::string userPassword() const override { return user; }
    std::string adminPassword() const override { return admin; }

private:
    void record(const char* what, std::string_view text);

    kolvane::testing::ProviderList list_;
};
