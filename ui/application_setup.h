#pragma once

class QString;
class QWidget;

namespace kolvane {

// The program's name and version, which --version prints and every window
// and box shows. Needs the application object, of any kind.
void nameApplication();

// What every Kolvane process sets before it creates a window: its name and
// version, its icon, the desktop entry it belongs to, and the Japanese faces
// that stand in for the one the windows ask for. Needs the QApplication.
void setUpApplication();

// Kolvane speaks the first of the desktop's languages (QLocale::system()'s
// UI languages, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG) that it has:
// English, in which it is written, or one that directory holds a
// translation for. Qt's own texts (buttons, context menus) follow in the
// same language. Needs the application object, of any kind, and comes
// before every translated text is made.
void installTranslators(const QString& directory);

// Where Kolvane's translations are, installed or built: share/kolvane/
// translations beside the program's bin folder.
QString translationsDirectory();

// Puts the address given on the command line into the main window's address
// field, as if it had been stored there.
void setStartAddress(QWidget& mainWindow, const QString& address);

} // namespace kolvane
