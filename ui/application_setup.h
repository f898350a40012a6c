#pragma once

namespace kolvane {

// What every Kolvane process sets before it creates a window: the
// application's name and version, its icon, and the Japanese faces that
// stand in for the one the windows ask for. Needs the QApplication.
void setUpApplication();

} // namespace kolvane
