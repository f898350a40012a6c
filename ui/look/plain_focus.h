#pragma once

class QWidget;

namespace kolvane {

// Styles mark focus only after the Tab key has moved it, and their marks can
// be faint: Fusion's frame is a shade of the selection colour that, at 100 %,
// stands out from an unfocused frame by 2:1 in a dark theme, and its check
// box mark is fainter still. So every control of window that takes focus
// shows it with a plain line of its own, however the focus came: round the
// control, or round a check box's text. The line is the selection colour in
// a shade that stands out by 3:1 from the window's background and from the
// line of an unfocused frame.
//
// Call it once, when the window's controls are built.
void showFocusPlainly(QWidget& window);

} // namespace kolvane
