#pragma once
// SceneVersion: counters that passes computing from the scene (the UI's drawing order, its
// layout work list) compare to reuse what they computed last time.
//   structure  objects registered, unregistered, destroyed, (de)activated, re-parented or
//              reordered among their siblings; components added, removed, enabled or disabled;
//   placement  any transform's or rect's placement set (and every structure change);
//   links      an object's parent link set or cleared (made under a parent, moved, detached,
//              made a root), a scene's roots reordered, the scenes cleared or switched: which
//              root each object is under, and the order of the roots, hold while it reads the
//              same (each such change is a structure change too).
// A counter only grows; a pass keeps the value it computed at and computes again when it differs.
// Public fields of components are not counted: a pass that reads one compares its value itself.
//
// Epochs tell where a structure change happened: each one is also marked, with the epoch of the
// moment, on the object it concerns and on every ancestor of it (GameObject::SubtreeChangedAt),
// a removed or moved object's old parent included. A pass that wants to reuse what it computed
// for the subtrees that did not change starts an epoch when it reads the scene (StartEpoch) and
// keeps the epoch it got: a subtree whose mark is not above it is unchanged since that pass.
// (Placements have marks of their own, on the transforms: see Transform.)
#include <cstdint>

namespace engine {

class SceneVersion {
public:
    static uint64_t Structure() { return structure_; }
    static uint64_t Placement() { return placement_; }
    static void StructureChanged() { ++structure_; ++placement_; }
    static void PlacementChanged() { ++placement_; }
    static uint64_t Links() { return links_; }
    static void LinksChanged() { ++links_; }
    static uint64_t Epoch() { return epoch_; }
    // The epoch now; changes from here on are marked with a later one.
    static uint64_t StartEpoch() { return epoch_++; }

private:
    static inline uint64_t structure_ = 1;
    static inline uint64_t placement_ = 1;
    static inline uint64_t epoch_ = 1;
    static inline uint64_t links_ = 1;
};

}  // namespace engine
