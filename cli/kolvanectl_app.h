#pragma once

#include <QStringList>

namespace kolvane {

// One kolvanectl invocation from its arguments (the program's name first):
// reports on standard output and standard error and returns the exit code.
// Needs a QCoreApplication.
int runKolvanectl(const QStringList& arguments);

} // namespace kolvane
