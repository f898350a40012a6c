#pragma once

class QWidget;

namespace kolvane {

// The windows were laid out for MS PGothic; the face that stands in for it
// can be wider and taller. Each label and check box of window that cannot
// show its whole text is widened to the room its text needs, as the
// original's self-sizing labels would; labels also grow to the height of
// their text: its line, deeper where a glyph such as a parenthesis reaches
// below the line.
//
// A control widens to the right, unless that would cover another control or
// bring it nearer to the window's right edge than any control was drawn; it
// then widens to the left, keeping its right edge. A label with no room
// below for its height pushes the labels under it down, as a line of text
// pushes the next, if they stay inside the window without covering anything;
// otherwise it keeps the height it was drawn with. Nothing is ever narrowed,
// and nothing but a label moves. A window not yet visible is fitted when it
// is first shown, before it reaches the screen.
void fitControlsToText(QWidget& window);

} // namespace kolvane
