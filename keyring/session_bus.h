#pragma once

#include <QString>

namespace kolvane {

// The session bus's address as the environment gives it, without the
// autolaunch: kinds (they would start a bus): DBUS_SESSION_BUS_ADDRESS,
// else $XDG_RUNTIME_DIR/bus when it is a socket; empty when there is none.
// Asking QtDBus for the session bus with no such address makes libdbus fork
// dbus-launch, which a program that only asks whether a service is there
// must not do.
QString sessionBusAddress();

} // namespace kolvane
