#pragma once
// NpcModelMgr: the pool of customer models. Idle models are children of the level panel's
// "3D/NpcParent", each named after its model name; a model is made once per model name and
// panel (two customers of one model name at once use two), and goes with the panel.
//
// The customer manager names the pool node when it sets up the customers; without a pool node
// models are still made, and one handed back is destroyed (logged).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/TavroInstanceEasy.h"

class NpcModelMgr : public TavroInstanceEasy<NpcModelMgr> {
public:
    void SetNpcParent(engine::Transform* npcParent) { npcParent_ = npcParent; }
    engine::Transform* NpcParent() const { return npcParent_.get(); }

    // The first pooled model named exactly name, else a new copy of "NPC/" + name named name; put
    // under parent on its origin with unit scale. Null (logged) when the resource is missing.
    engine::GameObject* ShowNpcModel(engine::Transform* parent, const std::string& name);
    // The model goes back under the pool node, on its origin with unit scale.
    void InitNpcModelParent(engine::GameObject* model);

    static constexpr const char* kResourceFolder = "NPC/";

private:
    engine::Ref<engine::Transform> npcParent_;
};
