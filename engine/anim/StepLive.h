#pragma once
// StepLive: one frame of a motion system over the components of its kind that are enabled.
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Calls step on each component of the list that is still there and active and enabled. The
// handles are taken before the first step, so a step may free or disable others (they are
// skipped) or enable new ones (they wait for the next frame). The handles' storage is lent from
// one pass to the next rather than made each frame; a pass started inside a step makes its own.
template <class T, class F> void StepLive(const std::vector<T*>& live, F&& step) {
    static std::vector<Ref<T>> spare;
    std::vector<Ref<T>> handles;
    handles.swap(spare);
    handles.assign(live.begin(), live.end());
    struct GiveBack {
        std::vector<Ref<T>>& handles;
        ~GiveBack() {
            handles.clear();
            spare.swap(handles);
        }
    } giveBack{handles};
    for (Ref<T>& ref : handles)
        if (T* c = ref.get(); c && c->isActiveAndEnabled()) step(*c);
}

}  // namespace engine
