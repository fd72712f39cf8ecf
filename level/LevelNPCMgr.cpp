#include "level/LevelNPCMgr.h"

#include "data/DataManagerGuide.h"
#include "data/LevelDataSup.h"
#include "engine/input/Input.h"
#include "framework/UDebugGate.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"

void LevelNPCMgr::Init() {
    isCheckWin = true;
    isCheck = true;
    curNpcNum = 0;
    levelRunTime = 0;
    leaveNpcCnt = 0;
    itemUseDic.clear();
    gameWin = false;
    GameUI* ui = GameUI::Live();
    if (ui) {
        levelMgr = ui->levelMgr.get();
        stuffMgr = ui->stuffMgr.get();
    }
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    LevelInfoManager& info = LevelInfoManager::Instance();
    levelTime = float(info.FindCurLevelTypeData(row));
    NPCCnt = info.FindCurLevelTypeData(row);
    levelType = info.FindCurLevelType(row);
    failCondition = info.FindLevelFailCondition(row);
    lvWinTarget = int(LevelDataSup::FindLevelWinTarget(row));
    goldNum = 0;
    isAccount = false;
}

void LevelNPCMgr::Update(float dt) {
    if (isAccount) return;
    AddNPC(dt);
    CheckDeveloperWin();
}

void LevelNPCMgr::AddNPC(float dt) {
    GameUI* ui = GameUI::Live();
    bool holdsFirstCustomer = DataManagerGuide::isInGuide && curNpcNum == 1;
    if (holdsFirstCustomer || (ui && ui->test)) return;
    levelRunTime += dt;
}

void LevelNPCMgr::CheckGameWin(EnumManager::eItemType failType) {
    (void)failType;  // the result test comes with the level result
}

void LevelNPCMgr::CheckDeveloperWin() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::W) || !UDebugGate::IsDeveloperBuild()) return;
    if (GameUI* ui = GameUI::Live()) ui->ShowDeveloperWin(this);
}
