// Feeds arbitrary router output, cut into arbitrary reads and mixed with
// button presses and lost connections, through the whole session core.
#include "quiet_host.h"
#include "session_console.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

using kolvane::SessionConsole;
using kolvane::testing::QuietHost;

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
            host.list.selected = input.ConsumeIntegralInRange<int>(-1, 31);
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
