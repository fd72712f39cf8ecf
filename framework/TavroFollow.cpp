/*
 * Copies a target's position and rotation onto this object each frame. Start records the object's
 * own position in pos_, and Update overwrites only the flagged axes before writing it back, in one
 * space throughout.
 */
#include "framework/TavroFollow.h"

#include "engine/core/TypeRegistry.h"
#include "framework/TavroLog.h"

ENGINE_REGISTER(TavroFollow, engine::Component) {
    type.Field("target", &TavroFollow::target);
    type.Field("isGlobal", &TavroFollow::isGlobal);
    type.Field("isRot", &TavroFollow::isRot);
    type.Field("isPosX", &TavroFollow::isPosX);
    type.Field("isPosY", &TavroFollow::isPosY);
    type.Field("isPosZ", &TavroFollow::isPosZ);
    type.Method("SetFollow", &TavroFollow::SetFollow);
}

void TavroFollow::Start() {
    if (!target) SetEnabled(false);
    pos_ = isGlobal ? transform()->position() : transform()->localPosition();
}

void TavroFollow::Update() {
    engine::Transform* to = target.get();
    if (!to) {
        TavroLog::Error("跟随目标为空");
        return;
    }
    engine::Vector3 p = isGlobal ? to->position() : to->localPosition();
    if (isPosX) pos_.x = p.x;
    if (isPosY) pos_.y = p.y;
    // With isPosY off, a start y of 1 and a target at (5, 6, 7), the result is (5, 1, 7).
    if (isPosZ) pos_.z = p.z;
    engine::Transform* self = transform();
    if (isGlobal) {
        self->SetPosition(pos_);
        if (isRot) self->SetRotation(to->rotation());
    } else {
        self->SetLocalPosition(pos_);
        if (isRot) self->SetLocalRotation(to->localRotation());
    }
}

// Running Start again takes the unflagged axes from the object's current position. It never
// enables the component, so one that disabled itself moves just this once.
void TavroFollow::SetFollow() {
    Start();
    Update();
}
