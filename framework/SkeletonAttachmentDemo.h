#pragma once
// SkeletonAttachmentDemo: a demo of skin attachments. When it starts it lists the names of the
// attachments of its skeleton's current skin (the default skin while none is set); in each frame
// in which the primary pointer button goes down, the slot "head_positive" gets one of them picked
// uniformly at random. An empty list (no skeleton, no attachments) does nothing.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SkeletonAttachmentDemo : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> animation;
    std::vector<std::string> attachKeys;

    static constexpr const char* kSlot = "head_positive";

protected:
    void Start() override;
    void Update() override;
};
