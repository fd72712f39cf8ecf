#pragma once
// NPCModelVO: one customer kind of the level and, while one of its customers sits at the counter,
// that customer's model. The customer logic talks only to this object: it moves the model between
// the pool and a seat and passes animation, face and drawing-order requests to the model's
// NPCModelControl. Every request while no model is shown does nothing.
#include <string>

#include "data/UDataNPC.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "level/npc/NPCModelControl.h"

class NPCModelVO {
public:
    // Takes the kind's row (DataManagerNPC::GetNPC, which logs a missing one).
    explicit NPCModelVO(int id);

    const UDataNPC* data() const { return data_; }
    int id() const { return id_; }
    engine::Transform* modelTrans() const { return modelTrans_.get(); }
    engine::GameObject* modelObj() const { return modelObj_.get(); }
    NPCModelControl* modelControl() const { return modelControl_.get(); }

    // The model of the row's prefab comes out of the pool into the seat with unit scale; its
    // control is the NPCModelControl of its first child (added when missing); its drawing order
    // becomes bgSortOrder + 2 (the kitchen background's order is the base of every model).
    void ShowModel(engine::Transform* seat, int bgSortOrder);
    // The shown model goes back to the pool and is forgotten.
    void SetModelParent();
    void SetModelOrderInLayer(int order);
    void SkeletonAnimChange(const std::string& name, bool loop);
    void PlayFaceEmoji(const std::string& face);
    // The shown model faces the other way (scale (-1, 1, 1)); ShowModel turns it back.
    void SetModelRoate();

    static constexpr int kPlacedOrder = 2;

private:
    int id_ = 0;
    const UDataNPC* data_ = nullptr;
    engine::Ref<engine::Transform> modelTrans_;
    engine::Ref<engine::GameObject> modelObj_;
    engine::Ref<NPCModelControl> modelControl_;
};
