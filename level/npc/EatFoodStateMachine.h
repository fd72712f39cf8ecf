#pragma once
// EatFoodStateMachine: the animator state behaviour of the eating state; it does nothing.
#include "engine/anim/Animator.h"

class EatFoodStateMachine : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override {}
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) {}
};
