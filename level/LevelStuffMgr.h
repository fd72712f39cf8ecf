#pragma once
// LevelStuffMgr: the kitchen of the running level. A plain object made and owned by the level panel
// (GameUI), which calls Init once the kitchen layout stands, after the order generator and the
// customer manager exist; it goes with the panel.
//
// The layout is "UIPrefabs/GameLevel/" + levelPrefab: its child "Stuff" holds one node per station,
// named by the station id.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class GameLevelMgr;
class LevelNPCMgr;

class LevelStuffMgr {
public:
    engine::Ref<engine::Transform> levelTrans;        // root of the kitchen layout
    engine::Ref<engine::Transform> stuffParentTrans;  // its child "Stuff"
    LevelNPCMgr* npcMgr = nullptr;
    GameLevelMgr* levelMgr = nullptr;

    LevelStuffMgr() = default;
    LevelStuffMgr(const LevelStuffMgr&) = delete;
    LevelStuffMgr& operator=(const LevelStuffMgr&) = delete;

    // Builds the kitchen of the layout node: InitLevelTrans, then the seats' objects.
    void Init(engine::Transform* levelTrans);
    // Keeps the layout and its "Stuff" node (logged when missing) and takes the managers from the
    // level panel.
    void InitLevelTrans(engine::Transform* levelTrans);
};
