#pragma once

class QWidget;

namespace kolvane {

// Styles mark focus only after the Tab key has moved it, and some marks
// barely show. Every control of window shows its focus however it got it:
// the window opening with focus in a control counts as much as the Tab key.
// Check boxes and text areas, which Fusion marks faintly or not at all,
// get a plain line around their text or along their frame in the selection
// colour, in a shade that stands out from the window's background.
//
// Call it once, when the window's controls are built.
void showFocusPlainly(QWidget& window);

} // namespace kolvane
