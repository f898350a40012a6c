#pragma once

#include <QByteArrayList>
#include <QString>

#include <optional>

namespace kolvane {

// The lines of a listing file, byte for byte, without their line ends
// (LF or CR LF). A last line without a line end counts as a line.
std::optional<QByteArrayList> readListingFile(const QString& path, QString* error);

} // namespace kolvane
