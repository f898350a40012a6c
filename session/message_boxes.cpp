// The session's message boxes. Each is modal and runs its own event loop,
// which goes on delivering socket events into the record; a box that comes
// due meanwhile (a peer may log in again and fail again on the same
// connection) waits until the open one is closed, so boxes never nest.
#include "session_console.h"

#include <algorithm>

namespace kolvane {

void SessionConsole::showMessageBox(std::string_view text, std::string_view caption) {
    queueBox({std::string(text), std::string(caption)});
}

void SessionConsole::showMessage(std::string_view text) {
    queueBox({std::string(text), std::nullopt});
}

void SessionConsole::queueBox(DueBox box) {
    // A box already waiting is not queued again: it would tell the user
    // nothing more, and a peer cannot grow the queue without bound.
    if (std::find(dueBoxes_.begin(), dueBoxes_.end(), box) == dueBoxes_.end()) {
        dueBoxes_.push_back(std::move(box));
    }
    if (boxOpen_) {
        return;
    }
    boxOpen_ = true;
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{boxOpen_};
    while (!dueBoxes_.empty()) {
        const DueBox next = dueBoxes_.front();
        dueBoxes_.erase(dueBoxes_.begin());
        if (next.caption) {
            host_.showMessageBox(next.text, *next.caption);
        } else {
            host_.showMessage(next.text);
        }
    }
}

} // namespace kolvane
