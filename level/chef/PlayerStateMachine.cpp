/*
 * Hooks itself to the animator of its own object in Awake, then passes animName to a
 * PlayerAnimBone on each state entry.
 */
#include "level/chef/PlayerStateMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

void PlayerStateMachine::Awake() {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->AddBehaviour(animName, this);
    else engine::Debug::LogError("动画状态脚本找不到动画控制器:" + gameObject()->Path());
}

void PlayerStateMachine::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // A reference set beforehand wins over the search, and a search that found nothing is repeated
    // on the next entry.
    if (!animBone) animBone = animator.gameObject()->GetComponent<PlayerAnimBone>();
    if (animName.empty()) engine::Debug::LogError("动画名称为空");
    if (PlayerAnimBone* bone = animBone.get()) bone->ShowAnim(animName);
}

ENGINE_REGISTER(PlayerStateMachine, engine::Component) {
    type.Field("animName", &PlayerStateMachine::animName);
    type.Field("animBone", &PlayerStateMachine::animBone);
}
