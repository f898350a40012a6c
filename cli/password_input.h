#pragma once

#include <router_keyring.h>

#include <QString>

namespace kolvane {

// Where kolvanectl takes the passwords from besides the keyring. Each throws
// CtlFailure (no passwords available) when it cannot give them.
namespace password_input {

bool standardInputIsTerminal();

// The user password on the first line, the administrator password on the
// second (not read with sameAsUser), UTF-8. Refused, as ssh refuses a
// private key, when the file is not a regular file of the user's own or
// when anyone else may read or write it; refused too when a password holds
// a control character (a NUL, an escape, a carriage return before the line's
// end).
RouterPasswords readFile(const QString& path, bool sameAsUser);

// Asks on the terminal (standard input, prompts on standard error) with
// echo off.
RouterPasswords prompt(bool sameAsUser);

// Refuses passwords the router's console could not receive: a character
// with no Shift JIS form.
void checkSendable(const RouterPasswords& passwords);

} // namespace password_input

} // namespace kolvane
