#pragma once
// PlayerAnimBone: shows, for the animator state that plays, only its body-part nodes. Every node
// of allBoneTranList is shown exactly when the state's AnimBone lists it; when created, the first
// entry's nodes are shown.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "level/chef/AnimBone.h"

class PlayerAnimBone : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> allBoneTranList;
    std::vector<AnimBone> animBoneList;

    void ShowTrans(const AnimBone& animBone);
    // The first entry named animName; "" does nothing, an unknown name is logged.
    void ShowAnim(const std::string& animName);

protected:
    void Awake() override;
};
