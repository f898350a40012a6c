#pragma once

#include <QString>

namespace kolvane::desktop_notice {

// Shows a desktop notification (org.freedesktop.Notifications) as Kolvane,
// on the session bus the environment names. A run from a timer has nobody
// reading its standard error, so the desktop is told instead. Never starts a
// bus; no bus or no notification service is not an error, and nothing is
// reported. failed makes it urgent, so that it stays until it is seen.
void show(const QString& summary, const QString& body, bool failed);

} // namespace kolvane::desktop_notice
