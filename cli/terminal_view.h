#pragma once

#include <console_view.h>

#include <string>
#include <utility>
#include <vector>

namespace kolvane {

// The session core's view for kolvanectl: it keeps what the window would
// show (the provider list, and what became of each press) for the program
// to report once a session is over. Names are Shift JIS bytes, as the core
// gives them.
class TerminalView final : public ConsoleView {
public:
    TerminalView(std::string address, std::string userPassword, std::string adminPassword)
        : address_(std::move(address)), userPassword_(std::move(userPassword)),
          adminPassword_(std::move(adminPassword)) {}

    const std::vector<std::string>& providers() const { return providers_; }
    // What the core told of the presses so far, oldest first.
    const std::vector<SessionOutcome>& outcomes() const { return outcomes_; }
    void clearOutcomes() { outcomes_.clear(); }

    void setStatusText(std::string_view /*text*/) override {}
    void addProvider(std::string_view name) override { providers_.emplace_back(name); }
    void selectProvider(int index) override { selected_ = index; }
    int selectedProvider() const override { return selected_; }
    std::string providerText(int index) const override;
    void setDefaultRouteText(std::string_view /*text*/) override {}
    void showOutcome(const SessionOutcome& outcome) override { outcomes_.push_back(outcome); }

    std::string routerAddress() const override { return address_; }
    std::string userPassword() const override { return userPassword_; }
    std::string adminPassword() const override { return adminPassword_; }

private:
    std::string address_;
    std::string userPassword_;
    std::string adminPassword_;
    std::vector<std::string> providers_;
    int selected_ = -1;
    std::vector<SessionOutcome> outcomes_;
};

} // namespace kolvane
