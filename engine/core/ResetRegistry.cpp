/*
 * Keeps named reset functions in one list and runs them from last to first, skipping the device
 * ones on a restart.
 */
#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Item {
    std::string name;
    std::function<void()> fn;
    ResetScope scope;
};

// The local static is built on first use, so registrations made during static initialisation find
// it ready.
std::vector<Item>& Items() {
    static std::vector<Item> items;
    return items;
}

void Run(bool includeDevice) {
    // Copy: a reset function may register again (a singleton recreated on first use).
    auto items = Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->scope == ResetScope::Device && !includeDevice) continue;
        it->fn();
    }
}

}  // namespace

void ResetRegistry::Add(std::string_view name, std::function<void()> fn, ResetScope scope) {
    auto& items = Items();
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.name == name; });
    if (it != items.end()) {
        // Replaced in place, the name keeps its position: after A, B and A again, B still runs
        // before A.
        it->fn = std::move(fn);
        it->scope = scope;
        return;
    }
    items.push_back({std::string(name), std::move(fn), scope});
}

void ResetRegistry::ResetAll() { Run(true); }
void ResetRegistry::Restart() { Run(false); }

}  // namespace engine
