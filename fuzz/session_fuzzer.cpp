// Feeds arbitrary router output, cut into arbitrary reads and mixed with
// button presses and lost connections, through the whole session core.
#include "console_host.h"
#include "session_console.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

namespace {

using namespace kolvane;

// Accepts everything and keeps just enough to answer the core's questions.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    QuietHost host;
    SessionConsole console(host);
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 15)) {
        case 0:
            console.SpeedButton1Click();
            break;
        case 1:
            console.SpeedButton2Click();
            break;
        case 2:
            console.SpeedButton3Click();
            break;
        case 3:
            console.ClientSocket1Disconnect();
            console.connectionEstablished();
            break;
        case 4:
            host.selected = input.ConsumeIntegralInRange<int>(-1, 31);
            console.CheckBox2Click(input.ConsumeBool());
            console.CheckBox3Click(input.ConsumeBool());
            break;
        default: {
            const std::vector<std::uint8_t> chunk = input.ConsumeBytes<std::uint8_t>(
                input.ConsumeIntegralInRange<std::size_t>(0, 1023));
            console.ClientSocket1Read(chunk);
        }
        }
    }
    return 0;
}
