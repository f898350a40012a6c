#pragma once

class QWidget;

namespace kolvane {

// The windows were drawn for a light system palette, with some texts in
// fixed colours. Under the palette the system gives now, each of those
// colours is kept where it reads well and otherwise replaced by the nearest
// shade of its hue that does: lighter on a dark theme, darker where even a
// light one leaves too little contrast. A control's fixed colour is its
// "designedColour" property and holds for everything inside the control (the
// drop-down list of a combo box as well). The system's selection colour is
// deepened the same way where selected text would not read on it, or where
// the frame of a focused control, drawn in it, would not stand out.
//
// Call it when the window is built and whenever its palette changes; it sets
// the palettes of the window's controls, never the window's own.
void applyReadableColours(QWidget& window);

} // namespace kolvane
