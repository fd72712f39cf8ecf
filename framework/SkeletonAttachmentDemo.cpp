/*
 * Collects attachment names once in Start and, on a pointer press, puts a random one into a fixed
 * slot. A skin changed later does not refresh the list.
 */
#include "framework/SkeletonAttachmentDemo.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/services/Random.h"

ENGINE_REGISTER(SkeletonAttachmentDemo, engine::Component) {
    type.Field("animation", &SkeletonAttachmentDemo::animation);
}

void SkeletonAttachmentDemo::Start() {
    // A reference that is already set wins over the component on the same object.
    if (!animation) animation = GetComponent<engine::SkeletonAnimation>();
    attachKeys.clear();
    engine::SkeletonAnimation* anim = animation.get();
    if (!anim || !anim->valid()) return;
    engine::Skeleton& skeleton = anim->skeleton();
    const std::string skin = skeleton.skinName().empty() ? "default" : skeleton.skinName();
    const engine::SkeletonData::SkinMap* map = skeleton.data()->FindSkin(skin);
    if (!map) return;
    // A name found under several slots is listed once, so it gets the same chance as the others.
    for (const auto& [slot, attachments] : *map)
        for (const auto& [name, sprite] : attachments)
            if (std::find(attachKeys.begin(), attachKeys.end(), name) == attachKeys.end()) attachKeys.push_back(name);
}

void SkeletonAttachmentDemo::Update() {
    if (attachKeys.empty() || !engine::Input::GetMouseButtonDown(0)) return;
    engine::SkeletonAnimation* anim = animation.get();
    if (!anim) return;
    // The empty check above guarantees at least one entry to pick from.
    const std::string& pick = attachKeys[size_t(engine::Random::Range(0, int(attachKeys.size())))];
    anim->skeleton().SetAttachment(kSlot, pick);
}
