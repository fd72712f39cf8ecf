#pragma once
// MovedTransforms: for a pass that keeps a list of items, each derived from its transform's kept
// values (a world map copied, boxes placed), the items whose transforms dropped those values since
// the pass last brought the list up to date, read from the drop journal (see Transform) through
// an index of the list by transform, so that the pass looks at what moved and not at every item.
//
// The list's transforms must live while its stamp stands (a list made anew has a new stamp): a
// journalled address that matches one of them is then that very transform, since it was alive
// when it was journalled, after the list was made, and so was the list's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class MovedTransforms {
public:
    // Brings a list of n items up to date: calls each(item) once for every item under a transform
    // dropped since the last call and returns true; or returns false and the caller brings every
    // item up to date itself, when the list is new (stamp differs from the last call's: its first
    // pass looks at all, the index is made at the second), when the journal no longer holds all
    // that dropped since, or holds more of them than half the items. index(add) is asked for the
    // list when the index is made: add(transform, item) for each item number below n.
    template <class Index, class Each> bool Follow(uint64_t stamp, size_t n, Index&& index, Each&& each) {
        const uint64_t since = seen_;
        seen_ = Transform::DropCount();
        if (!listed_ || stamp != stamp_) {
            listed_ = true, stamp_ = stamp, indexed_ = false;
            return false;
        }
        if ((seen_ - since) * 2 > n) return false;
        if (!indexed_) {
            Start(n);
            index([this](const Transform* t, uint32_t item) { Add(t, item); });
            indexed_ = true;
        }
        if (++round_ == 0) {  // wrapped: no slot may read as looked at in this call
            for (Slot& s : slots_) s.round = 0;
            round_ = 1;
        }
        return Transform::ForEachDroppedSince(since, [&](const Transform* t) {
            Slot* s = Find(t);
            if (!s || s->round == round_) return;  // not in the list, or looked at already
            s->round = round_;
            for (uint32_t i = s->head; i != kEnd; i = next_[i]) each(i);
        });
    }
    // Forgets the list: the next call looks at every item.
    void Clear() { listed_ = indexed_ = false; }

private:
    static constexpr uint32_t kEnd = UINT32_MAX;
    struct Slot {
        const Transform* key;  // null: an empty slot
        uint32_t head;         // its first item; next_ chains the others
        uint32_t round;        // the call that last looked at it
    };
    void Start(size_t n);
    void Add(const Transform* t, uint32_t item);
    Slot* Find(const Transform* t);
    size_t SlotOf(const Transform* t) const;

    std::vector<Slot> slots_;
    std::vector<uint32_t> next_;
    uint64_t seen_ = 0;   // DropCount() when the list was last brought up to date
    uint64_t stamp_ = 0;
    uint32_t round_ = 0;
    bool listed_ = false, indexed_ = false;
};

}  // namespace engine
