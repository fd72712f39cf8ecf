#pragma once
// AnimatorStateMachine: an animator state behaviour that layouts may attach; it does nothing.
#include "engine/anim/Animator.h"

class AnimatorStateMachine : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override {}
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) {}
};
