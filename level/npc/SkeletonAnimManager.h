#pragma once
// SkeletonAnimManager: the animation side of a customer model, on the node that carries the
// model's skeletal animation (which is also its renderer). When it is created it hands its three
// operations to the NPCModelControl of its node (added when missing), which is all the customer
// logic talks to.
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Renderer.h"
#include "level/npc/NPCModelControl.h"

class SkeletonAnimManager : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeleAnim;
    engine::Ref<NPCModelControl> npcModelVo;
    engine::Ref<engine::Renderer> skeleMeshRender;

    // Track 0 plays the animation now, replacing what played there.
    void PlaySkeletonAnim(const std::string& name, bool loop);
    // The slot "head_positive" shows the face attachment.
    void PlayFaceEmoji(const std::string& face);
    void SetNPCOrlderInLayer(int order);

protected:
    void Awake() override;

private:
    // The skeletal animation; null with an error line when the model has none.
    engine::SkeletonAnimation* Animation() const;
};
