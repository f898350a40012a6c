#pragma once

#include "ctl_command_line.h"
#include "run_clock.h"

#include <router_keyring.h>

namespace kolvane {

// Where a kolvanectl run takes the two passwords from, and the keyring
// commands. Each wait on the keyring takes its share of the run's clock;
// failures throw CtlFailure (no passwords available).
namespace ctl_passwords {

// From --password-file when it is given (the keyring is not asked then),
// else from the keyring, else from the prompt on a terminal.
RouterPasswords forRouter(const CtlRequest& request, RunClock& clock);

// For kolvanectl schedule: the passwords the timer's run will use. It has
// no terminal to ask on, so the keyring must hold them now, unless the run
// reads a password file (which is read and checked as a run would).
RouterPasswords forTimer(const CtlRequest& request, RunClock& clock);

// kolvanectl passwords store, forget: each returns its line for standard
// output.
QString store(const CtlRequest& request, RunClock& clock);
QString forget(const CtlRequest& request, RunClock& clock);

} // namespace ctl_passwords

} // namespace kolvane
