#pragma once

#include <session_outcome.h>

#include <QString>

namespace kolvane {

// What the window's box and kolvanectl say of a fault (SessionOutcome::
// isFault), in the user's language; empty for any other outcome.
QString faultText(const SessionOutcome& outcome);

} // namespace kolvane
