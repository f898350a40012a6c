#pragma once

#include "console_host.h"

#include <string>
#include <vector>

namespace kolvane::testing {

// A host that accepts every call and keeps only the provider list, for
// programs that drive the session core at speed (benchmarks, fuzzing).
class QuietHost : public ConsoleHost {
public:
    std::vector<std::string> items;
    int selected = -1;

    void setStatusText(std::string_view) override {}
    void addProvider(std::string_view name) override { items.emplace_back(name); }
    void selectProvider(int index) override {
        selected = index >= 0 && index < static_cast<int>(items.size()) ? index : -1;
    }
    int selectedProvider() const override { return selected; }
    std::string providerText(int index) const override {
        return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : std::string{};
    }
    void setDefaultRouteText(std::string_view) override {}
    void showMessageBox(std::string_view, std::string_view) override {}
    void showMessage(std::string_view) override {}
    std::string routerAddress() const override { return "192.168.0.1"; }
    std::string userPassword() const override { return "user"; }
    std::string adminPassword() const override { return "admin"; }
    void setSocketAddress(std::string_view) override {}
    void activateSocket() override {}
    void deactivateSocket() override {}
    void closeSocket() override {}
    void sendText(std::string_view) override {}
    void sendBuf(std::span<const std::uint8_t>) override {}
};

} // namespace kolvane::testing
