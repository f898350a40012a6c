#pragma once

#include "console_socket.h"
#include "console_view.h"
#include "provider_list.h"

#include <string>

namespace kolvane::testing {

// A view that shows nothing and keeps only the provider list and the fields
// the core reads, for programs that drive the session core at speed
// (benchmarks, fuzzing).
class QuietView : public ConsoleView {
public:
    ProviderList list;
    std::string address = "192.168.0.1";
    std::string user = "user";
    std::string admin = "admin";

    void setStatusText(std::string_view) override {}
    void addProvider(std::string_view name) override { list.add(name); }
    void selectProvider(int index) override { list.select(index); }
    int selectedProvider() const override { return list.selected; }
    std::string providerText(int index) const override { return list.text(index); }
    void setDefaultRouteText(std::string_view) override {}
    void showOutcome(const SessionOutcome&) override {}
    std::string routerAddress() const override { return address; }
    std::string userPassword() const override { return user; }
    std::string adminPassword() const override { return admin; }
};

// The quiet view with a socket that takes every call and sends nothing.
class QuietHost : public QuietView, public ConsoleSocket {
public:
    bool socketInUseElsewhere(std::string_view) const override { return false; }
    void setSocketAddress(std::string_view) override {}
    void activateSocket() override {}
    void deactivateSocket() override {}
    void closeSocket() override {}
    void sendText(std::string_view) override {}
    void sendBuf(std::span<const std::uint8_t>) override {}
};

} // namespace kolvane::testing
