#include "level/LevelStuffMgr.h"

#include "engine/core/Log.h"
#include "framework/TavroMonoUtil.h"
#include "level/GameUI.h"

void LevelStuffMgr::Init(engine::Transform* levelRoot) { InitLevelTrans(levelRoot); }

void LevelStuffMgr::InitLevelTrans(engine::Transform* levelRoot) {
    levelTrans = levelRoot;
    stuffParentTrans = TavroMonoUtil::FindChild(levelRoot, "Stuff");
    if (!stuffParentTrans && levelRoot)
        engine::Debug::LogError("关卡布局缺少Stuff节点:" + levelRoot->gameObject()->name());
    if (GameUI* ui = GameUI::Live()) {
        npcMgr = ui->npcMgr.get();
        levelMgr = ui->levelMgr.get();
    }
}
