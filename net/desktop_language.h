#pragma once

class QString;

namespace kolvane {

// Kolvane speaks the first of the desktop's languages (QLocale::system()'s
// UI languages, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG) that it has:
// English, in which it is written, or one that directory holds a
// translation for. Qt's own texts (buttons, context menus, --help) follow in
// the same language. The window and kolvanectl share it, so that both speak
// alike. Needs the application object, of any kind, and comes before every
// translated text is made.
void installTranslators(const QString& directory);

// Where Kolvane's translations are, installed or built: share/kolvane/
// translations beside the program's bin folder. The window and kolvanectl
// sit in folders of the same depth, installed and in the build.
QString translationsDirectory();

} // namespace kolvane
