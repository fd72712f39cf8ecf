#pragma once
// The pop animation of an idle window (its child "PopAnim") plays only while no forced tutorial
// step is on screen: a step opens the window at once, without it, at its full size and opacity
// (whatever an earlier close left).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/TavroMonoUtil.h"
#include "idle/IdleLinks.h"

inline void AutoPopAnim(engine::Component* window) {
    engine::Transform* pop = window ? TavroMonoUtil::FindChild(window->transform(), "PopAnim") : nullptr;
    engine::Animator* animator = pop ? pop->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    const bool play = !IdleLinks::NoticeGuideIsShow();
    animator->SetEnabled(play);
    if (play) return;
    pop->SetLocalScale({1, 1, 1});
    if (auto* group = pop->gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
}
