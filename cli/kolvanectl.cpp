// kolvanectl: Kolvane from a terminal or a timer.

#include "kolvanectl_app.h"

#include <desktop_language.h>

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    // The window's language, from the same translations.
    kolvane::installTranslators(kolvane::translationsDirectory());
    QCoreApplication::setApplicationName(QStringLiteral("kolvanectl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOLVANE_VERSION));
    return kolvane::runKolvanectl(QCoreApplication::arguments());
}
