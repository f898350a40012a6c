#pragma once

#include "ctl_command_line.h"
#include "run_clock.h"

#include <router_keyring.h>

#include <QString>

#include <functional>

namespace kolvane::ctl_schedule {

// kolvanectl schedule: systemd user timers that run kolvanectl connect or
// disconnect daily, one of each, in $XDG_CONFIG_HOME/systemd/user. Returns
// the lines for standard output; failures throw CtlFailure, and then no file
// was written or deleted but those a remove's message says it removed. checkProvider asks the router, with the passwords
// the timer's run will use, whether the provider is there, and throws when
// it is not: a name mistyped now would fail unseen at night.
using ProviderCheck = std::function<void(const RouterPasswords&)>;
QString run(const CtlRequest& request, RunClock& clock, const ProviderCheck& checkProvider);

} // namespace kolvane::ctl_schedule
