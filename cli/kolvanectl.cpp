// kolvanectl: Kolvane from a terminal or a timer.

#include "kolvanectl_app.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kolvanectl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOLVANE_VERSION));
    return kolvane::runKolvanectl(QCoreApplication::arguments());
}
