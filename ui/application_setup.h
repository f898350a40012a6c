#pragma once

// installTranslators and translationsDirectory, shared with kolvanectl.
#include <desktop_language.h>

class QString;
class QWidget;

namespace kolvane {

// The program's name and version, which --version prints and every window
// and box shows. Needs the application object, of any kind.
void nameApplication();

// What every Kolvane process sets before it creates a window: its name and
// version, its icon, the desktop entry it belongs to, and one face for all
// the windows' text at the desktop's size: the designed face where it is
// installed, else the first Japanese face installed that stands in for it.
// Needs the QApplication.
void setUpApplication();

// Puts the address given on the command line into the main window's address
// field, as if it had been stored there, its start in view.
void setStartAddress(QWidget& mainWindow, const QString& address);

} // namespace kolvane
