/*
 * Gives the provider name for a list row; -1 or any other row outside the list gives an empty
 * string.
 */
#include "terminal_view.h"

namespace kolvane {

std::string TerminalView::providerText(int index) const {
    if (index < 0 || index >= static_cast<int>(providers_.size())) {
        return {};
    }
    return providers_[static_cast<std::size_t>(index)];
}

} // namespace kolvane
