#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace kolvane {

// The router's console speaks Shift JIS; the window and kolvanectl speak Unicode. These are
// the only places where text crosses between the two.
namespace shift_jis {

// Bytes the router sent, for display. Malformed bytes, a character cut
// off at the end included, show as U+FFFD.
QString decode(std::string_view bytes);

// Text for the router. A character with no Shift JIS form would go out as
// a substitute byte pair: check with firstUnencodable first.
std::string encode(const QString& text);

// The first character of text that Shift JIS cannot write, if any.
std::optional<QString> firstUnencodable(const QString& text);

} // namespace shift_jis

} // namespace kolvane
