/*
 * Hashes transform addresses into an open-addressed table; each slot heads a chain of item numbers
 * through next_, so items that share a transform share one slot.
 */
#include "engine/core/MovedTransforms.h"

#include <algorithm>
#include <bit>

namespace engine {

void MovedTransforms::Start(size_t n) {
    // At most half full, so a miss (most journalled transforms) ends after a probe or two.
    slots_.assign(std::bit_ceil(std::max<size_t>(2 * n, 16)), Slot{nullptr, kEnd, 0});
    next_.assign(n, kEnd);
    round_ = 0;
}

size_t MovedTransforms::SlotOf(const Transform* t) const {
    const uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull;
    return size_t(h >> 32) & (slots_.size() - 1);
}

void MovedTransforms::Add(const Transform* t, uint32_t item) {
    size_t s = SlotOf(t);
    while (slots_[s].key && slots_[s].key != t) s = (s + 1) & (slots_.size() - 1);
    Slot& slot = slots_[s];
    slot.key = t;
    next_[item] = slot.head;
    slot.head = item;
}

MovedTransforms::Slot* MovedTransforms::Find(const Transform* t) {
    // The probe ends because an empty slot remains: n items fill at most n of at least 2n slots,
    // as 100 items get 256.
    for (size_t s = SlotOf(t);; s = (s + 1) & (slots_.size() - 1)) {
        if (slots_[s].key == t) return &slots_[s];
        if (!slots_[s].key) return nullptr;
    }
}

}  // namespace engine
