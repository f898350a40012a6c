#pragma once

#include <QString>

namespace kolvane {

class ConsoleRecord;

// The record as the Router console shows, copies and saves it: each
// connection under a heading with its start and address, then the router's
// lines as the router wrote them, the telnet negotiation and Kolvane's typed
// lines marked as such, and how the connection ended.
QString consoleTranscript(const ConsoleRecord& record);

// The mark that starts each line Kolvane typed.
inline constexpr char16_t kTypedMark[] = u"» ";

} // namespace kolvane
