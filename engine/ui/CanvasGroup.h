#pragma once
// CanvasGroup: alpha and pointer settings for a whole subtree. Alphas multiply down the chain of
// groups, interactable and blocksRaycasts combine with "and"; a group with ignoreParentGroups
// starts the chain afresh. A graphic under a group that does not block raycasts is no pointer
// target; a selectable under a non-interactable group ignores the pointer.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of the enabled groups on go and above it.
    static State ChainOf(const GameObject* go);
};

}  // namespace engine
