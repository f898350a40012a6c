#pragma once

class QWidget;

namespace kolvane {

// Asks the desktop keyring for the passwords of the router whose address
// the main window shows, and returns at once. When they come, they fill the
// password fields that are still empty, unless the address has changed
// meanwhile. Without a keyring, or with nothing stored, nothing changes.
void fillPasswordsFromKeyring(QWidget& mainWindow);

// The same, once the main window has been painted for the first time: the
// keyring's library and its answer never hold the window's first picture up.
void fillPasswordsOnceShown(QWidget& mainWindow);

} // namespace kolvane
