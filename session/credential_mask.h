#pragma once

#include <string>
#include <string_view>

namespace kolvane {

// What stands in a console line for a secret taken out of it: the word the
// record also shows for a password Kolvane typed.
inline constexpr std::string_view kHiddenSecret = "(password)";

// The router's console text as it may be shown or kept: a line that carries
// a credential (a PPP login's password, the console's own passwords, an
// IPsec key) with the secret and all that follows it replaced by
// kHiddenSecret. Any start of such a line is hidden as safely as the whole
// line, so a line can be shown while it is still arriving. Bytes are Shift
// JIS; only ASCII words are looked for, each after a space or a control
// byte, which never is the second byte of a two-byte character.
std::string maskCredentials(std::string_view line);

} // namespace kolvane
