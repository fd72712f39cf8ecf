/*
 * Connects the customer logic to a model's skeletal animation and renderer. Awake finds the
 * components and stores three callbacks in the node's NPCModelControl; later requests made on that
 * control come back here and go on to the animation state, the skeleton or the renderer.
 */
#include "level/npc/SkeletonAnimManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "level/npc/FaceEmojiNames.h"

ENGINE_REGISTER(SkeletonAnimManager, engine::Component) {}

void SkeletonAnimManager::Awake() {
    skeleAnim = GetComponent<engine::SkeletonAnimation>();
    skeleMeshRender = GetComponent<engine::Renderer>();
    NPCModelControl* control = GetComponent<NPCModelControl>();
    if (!control) control = gameObject()->AddComponent<NPCModelControl>();
    npcModelVo = control;
    // The control may outlive this component: each callback checks that it is still there.
    engine::Ref<SkeletonAnimManager> self(this);
    control->SetSkeletonAnimFunc([self](const std::string& name, bool loop) {
        if (self) self->PlaySkeletonAnim(name, loop);
    });
    control->InitFaceEmoji([self](const std::string& face) {
        if (self) self->PlayFaceEmoji(face);
    });
    control->InitNPCLayer([self](int order) {
        if (self) self->SetNPCOrlderInLayer(order);
    });
}

// The check runs at each use, so every play request on a model without an animation logs a line.
// Callers must test the result for null.
engine::SkeletonAnimation* SkeletonAnimManager::Animation() const {
    if (!skeleAnim) engine::Debug::LogError("顾客模型缺少骨骼动画: " + gameObject()->name());
    return skeleAnim.get();
}

void SkeletonAnimManager::PlaySkeletonAnim(const std::string& name, bool loop) {
    if (auto* anim = Animation()) anim->state().SetAnimation(0, name, loop);
}

void SkeletonAnimManager::PlayFaceEmoji(const std::string& face) {
    // Only the attachment in the face slot changes; the body animation on track 0 plays on.
    if (auto* anim = Animation()) anim->skeleton().SetAttachment(FaceEmojiNames::kSlot, face);
}

void SkeletonAnimManager::SetNPCOrlderInLayer(int order) {
    if (skeleMeshRender) skeleMeshRender->sortingOrder = order;
}
