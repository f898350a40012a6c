#include "session_bus.h"

#include <QFile>
#include <QStringList>

#include <sys/stat.h>

namespace kolvane {

QString sessionBusAddress() {
    const QString named = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!named.isEmpty()) {
        QStringList kept;
        for (const QString& address : named.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!address.startsWith(QLatin1String("autolaunch:")))
                kept.append(address);
        }
        return kept.join(QLatin1Char(';'));
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    const QString bus = runtime + QStringLiteral("/bus");
    struct stat status {};
    if (::stat(QFile::encodeName(bus).constData(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return {};
    return QStringLiteral("unix:path=") + bus;
}

} // namespace kolvane
