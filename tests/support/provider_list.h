#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolvane::testing {

// The provider list as the window keeps it, for hosts without a window:
// items in the order they were added, one of them selected or none.
struct ProviderList {
    std::vector<std::string> items;
    // -1 while none is; a test may set any value, as a user's choice.
    int selected = -1;

    void add(std::string_view name) { items.emplace_back(name); }
    // An index with no item leaves none selected.
    void select(int index) { selected = holds(index) ? index : -1; }
    // The empty text for an index with no item.
    std::string text(int index) const { return holds(index) ? items[index] : std::string{}; }

private:
    bool holds(int index) const { return index >= 0 && index < static_cast<int>(items.size()); }
};

} // namespace kolvane::testing
