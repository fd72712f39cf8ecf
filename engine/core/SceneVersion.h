#pragma once
// SceneVersion: two counters that passes computing from the scene (the UI's drawing order, its
// layout work list) compare to reuse what they computed last time.
//   structure  objects registered, unregistered, destroyed, (de)activated, re-parented or
//              reordered among their siblings; components added, removed, enabled or disabled;
//   placement  any transform's or rect's placement set (and every structure change).
// A counter only grows; a pass keeps the value it computed at and computes again when it differs.
// Public fields of components are not counted: a pass that reads one compares its value itself.
#include <cstdint>

namespace engine {

class SceneVersion {
public:
    static uint64_t Structure() { return structure_; }
    static uint64_t Placement() { return placement_; }
    static void StructureChanged() { ++structure_; ++placement_; }
    static void PlacementChanged() { ++placement_; }

private:
    static inline uint64_t structure_ = 1;
    static inline uint64_t placement_ = 1;
};

}  // namespace engine
