/*
 * Combines group settings by walking from an object up through its parents, starting from full
 * alpha with both flags on.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiKind.h"

namespace engine {

CanvasGroup::State CanvasGroup::ChainOf(const GameObject* go) {
    State s;
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (auto& c : g->components()) {
            if (!(UiKindOf(*c) & kUiCanvasGroup) || !c->enabled()) continue;
            auto* group = static_cast<const CanvasGroup*>(c.get());
            s.alpha *= group->alpha;
            s.interactable = s.interactable && group->interactable;
            s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
            // Stopping waits until the whole object is read, so its other enabled groups still
            // count. A group with alpha 0.5 under a parent's 0.5 gives 0.25, or 0.5 if it ignores
            // parents.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

ENGINE_REGISTER(CanvasGroup, Component) {
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
