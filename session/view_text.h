#pragma once

namespace kolvane {

// The texts the core shows the user (status texts, the boxes' texts and
// captions) are written here in English, as plain byte strings like every
// other text of the core; the window translates them when it shows them.
//
// KOLVANE_VIEW_TEXT marks such a text and is the text itself, so the core
// needs no Qt. lupdate is told to read it as QT_TR_NOOP, and
// KOLVANE_VIEW_TEXT_CONTEXT, which SessionConsole declares, as
// Q_DECLARE_TR_FUNCTIONS: the marked texts land in the translations under
// kViewTextContext, where the window looks them up.
#define KOLVANE_VIEW_TEXT(text) text
#define KOLVANE_VIEW_TEXT_CONTEXT(context)

inline constexpr char kViewTextContext[] = "SessionConsole";

} // namespace kolvane
