#include "level/LevelNPCMgr.h"

#include <algorithm>

#include "data/DataManagerFood.h"
#include "data/DataManagerGuide.h"
#include "data/LevelDataSup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Random.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UDebugGate.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"
#include "level/LevelStuffMgr.h"
#include "level/npc/NpcModelMgr.h"
#include "level/seat/NPCFoodGroupVO.h"

void LevelNPCMgr::Init() {
    isCheckWin = true;
    isCheck = true;
    hitTime = 0;
    curNpcNum = 0;
    levelRunTime = 0;
    leaveNpcCnt = 0;
    itemUseDic.clear();
    angerModelObj = nullptr;
    gameWin = false;
    shortComboReported_ = false;
    GameUI* ui = GameUI::Live();
    if (ui) {
        levelMgr = ui->levelMgr.get();
        stuffMgr = ui->stuffMgr.get();
    }
    createNPCTime = std::max(0.0f, levelMgr ? levelMgr->GetCreateNPCTime() : 0.0f);
    gapTime = 0;
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    LevelInfoManager& info = LevelInfoManager::Instance();
    levelTime = float(info.FindCurLevelTypeData(row));
    NPCCnt = info.FindCurLevelTypeData(row);
    levelType = info.FindCurLevelType(row);
    failCondition = info.FindLevelFailCondition(row);
    lvWinTarget = int(LevelDataSup::FindLevelWinTarget(row));

    npcModelList.clear();
    for (int id : LevelDataSup::GetLevelNPCLib(row)) npcModelList.push_back(std::make_unique<NPCModelVO>(id));
    npcVOData.clear();
    npcShowList.clear();
    npcHideList.clear();
    engine::Transform* panel = ui ? ui->transform() : nullptr;
    npcGroupTrans = TavroMonoUtil::FindChild(panel, "3D/NPCGroup");
    NpcModelMgr::Instance().SetNpcParent(TavroMonoUtil::FindChild(panel, "3D/NpcParent"));
    for (int i = 1; i <= kSeats; ++i) {
        engine::Transform* seat = TavroMonoUtil::FindChild(npcGroupTrans.get(), "NPC" + std::to_string(i));
        if (!seat) break;
        npcVOData.push_back(std::make_unique<NPCVO>(i - 1, seat));
        npcHideList.push_back(i - 1);
    }

    goldNum = 0;
    favorNum = 0;
    orderNum = 0;
    npcAngerNum = 0;
    npcLeaveNum = 0;
    doubleHitNum = 0;
    doubleGoldNum = 0;
    isAccount = false;
}

void LevelNPCMgr::Update(float dt) {
    if (isAccount) return;
    AddNPC(dt);
    for (auto& seat : npcVOData)
        if (seat->state != NPCState::NONE) seat->Update(dt);
    CheckDeveloperWin();
}

void LevelNPCMgr::AddNPC(float dt) {
    gapTime += dt;
    GameUI* ui = GameUI::Live();
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    bool holdsFirstCustomer = DataManagerGuide::isInGuide && curNpcNum == 1;
    if (holdsFirstCustomer || (ui && ui->test)) {
        if (row && row->level <= 3) gapTime = 0;
        return;
    }
    levelRunTime += dt;
    if (gapTime < createNPCTime) return;
    gapTime = 0;
    const bool limit = levelType == int(EnumManager::elevelType::levelTime) ? levelRunTime >= levelTime : curNpcNum >= NPCCnt;
    if (npcHideList.empty() || npcModelList.empty() || limit) return;  // the turn is lost

    ++curNpcNum;
    const size_t free = size_t(engine::Random::Range(0, int(npcHideList.size())));
    const int index = npcHideList[free];
    npcHideList.erase(npcHideList.begin() + long(free));
    npcShowList.push_back(index);
    NPCVO* seat = npcVOData[size_t(index)].get();
    const size_t kind = size_t(engine::Random::Range(0, int(npcModelList.size())));
    seat->modelVO = std::move(npcModelList[kind]);
    npcModelList.erase(npcModelList.begin() + long(kind));
    seat->ShowModel();
    std::vector<int> order = stuffMgr ? stuffMgr->SetFoodGroup(index, curNpcNum) : std::vector<int>{};
    if (order.empty()) TavroLog::Error("食物数组为空:", index);
    seat->SaveCurNpcFoodList(std::move(order));
    seat->SetState(NPCState::ENTER);
    NextInterval();
}

void LevelNPCMgr::NextInterval() {
    const float wave = std::max(0.0f, levelMgr ? levelMgr->GetCreateNPCTime() : 0.0f);
    const float spread = levelMgr && levelMgr->UData() ? levelMgr->UData()->interValTime : 0.0f;
    createNPCTime = engine::Random::Range(std::max(0.0f, wave - spread), wave + spread);
}

void LevelNPCMgr::HideNPC(NPCVO* seat) {
    if (!seat) return;
    npcHideList.push_back(seat->ind);
    std::erase(npcShowList, seat->ind);
    if (seat->modelVO) {
        seat->modelVO->SetModelParent();
        npcModelList.push_back(std::move(seat->modelVO));
    }
}

bool LevelNPCMgr::CheckFood(int foodId, engine::Transform* from) {
    NPCVO* seat = GetConditionNPCData(foodId);
    if (!seat) return false;
    if (!seat->foodGroup->CheckFood(foodId, from, [this](NPCVO* s) { OnFoodFlyEnd(s); }, seat)) return false;
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    if (levelMgr && levelMgr->isExistFoodGuide) {
        std::vector<int> guided = LevelDataSup::GetGuideFoodList(row);
        if (std::find(guided.begin(), guided.end(), foodId) != guided.end()) {
            DataManagerFood::Instance().SetFirstGuide(foodId);
            levelMgr->isExistFoodGuide = LevelDataSup::IsExistFoodGuide(row);
        }
    }
    seat->SetNpcCanLeave(false);
    return true;
}

NPCVO* LevelNPCMgr::GetConditionNPCData(int foodId) {
    NPCVO* best = nullptr;
    float bestShare = 0;
    for (int index : npcShowList) {
        NPCVO* seat = npcVOData[size_t(index)].get();
        if (!LevelLinks::CheckNPCState(int(seat->state))) continue;
        if (!seat->foodGroup) {
            TavroLog::Error("NPC食物数组获取失败");
            continue;
        }
        if (seat->foodGroup->GetNPCFoodList().empty()) {
            TavroLog::Error("此NPC没有食物:", index);
            continue;
        }
        if (!seat->foodGroup->HasWaitingFood(foodId)) continue;
        const float share = seat->GetSliderTime();
        if (share > 0 && (!best || share < bestShare)) {
            best = seat;
            bestShare = share;
        }
    }
    return best;
}

void LevelNPCMgr::OnFoodFlyEnd(NPCVO* seat) {
    if (!seat || !seat->foodGroup) return;
    seat->foodGroup->ShowDoubleHitNum(doubleHitNum);
    seat->SetNpcCanLeave(true);
    if (seat->foodGroup->IsComplete()) seat->SetNPCGetAllFood();
    else seat->SetNPCGetFood();
}

void LevelNPCMgr::CalculateDoubleHit() {
    GameUI* ui = GameUI::Live();
    const float window = ui ? ui->boubleHitTime : 5.0f;
    const double now = engine::Time::GameTime();
    int combo = 1;
    if (DataManagerGuide::isInGuide && LevelLinks::CheckGuideTypeDouble()) combo = doubleHitNum + 1;
    else if (now - hitTime <= window) combo = doubleHitNum + 1;
    SetDoubleHitNum(combo);
    hitTime = now;
}

void LevelNPCMgr::SetDoubleHitNum(int num) {
    doubleHitNum = std::min(num, kMaxDoubleHit);
    if (GameUI* ui = GameUI::Live()) ui->FlushPlayerDoubleHit(doubleHitNum);
}

void LevelNPCMgr::ReportShortComboTable(int combo) {
    if (shortComboReported_) return;
    shortComboReported_ = true;
    TavroLog::Error("连击加成表太短,使用最后一项:", combo);
}

void LevelNPCMgr::OnFlyEnd() {
    if (levelType == int(EnumManager::elevelType::NpcCnt)) CheckGameWin(EnumManager::eItemType::Target_NotEnought);
    IsCheckWin(true);
}

namespace {
void FlushTarget(int lvWinTarget, EnumManager::LevelWinCondition kind, int total) {
    if (lvWinTarget != int(kind)) return;
    if (GameUI* ui = GameUI::Live()) ui->FlushTopTargetNum(total);
}
}  // namespace

void LevelNPCMgr::setGoldNum(int add) {
    goldNum += add;
    FlushTarget(lvWinTarget, EnumManager::LevelWinCondition::GoldNum, goldNum);
}

void LevelNPCMgr::setFavorNum(int add) {
    favorNum += add;
    FlushTarget(lvWinTarget, EnumManager::LevelWinCondition::FavorNum, favorNum);
}

void LevelNPCMgr::setOrderNum(int add) {
    orderNum += add;
    FlushTarget(lvWinTarget, EnumManager::LevelWinCondition::OrderNum, orderNum);
}

void LevelNPCMgr::CheckGameWin(EnumManager::eItemType failType) {
    (void)failType;  // the result test comes with the level result
}

void LevelNPCMgr::CheckDeveloperWin() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::W) || !UDebugGate::IsDeveloperBuild()) return;
    if (GameUI* ui = GameUI::Live()) ui->ShowDeveloperWin(this);
}
