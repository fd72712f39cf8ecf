#pragma once
// PlayerStateMachine: tells the chef's PlayerAnimBone which state was entered. A layout puts one
// on the animator's object per state; it hooks itself to the animator's entries into animName
// when it wakes ("" hooks every state, and each entry is then logged as unnamed).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "level/chef/PlayerAnimBone.h"

class PlayerStateMachine : public engine::Component, public engine::StateMachineBehaviour {
public:
    std::string animName;
    engine::Ref<PlayerAnimBone> animBone;  // found on the animator's object on first use

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

protected:
    void Awake() override;
};
