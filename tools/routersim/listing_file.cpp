#include "listing_file.h"

#include <QFile>

namespace kolvane {

std::optional<QByteArrayList> readListingFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the listing %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArrayList lines = file.readAll().split('\n');
    // The line end after the last line leaves an empty piece behind.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace kolvane
