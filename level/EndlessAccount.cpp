/*
 * Settles an endless level: Show opens the panel, hands it the two level managers and calls
 * InitUIInfo, which turns the score into coins and diamonds, pays them, saves the score and sends
 * the game-over log. Payment happens on opening, so closing grants nothing. CloseUI plays the
 * popup's close and, after a delay, hides the panel and calls EndlessAccountLoadUI.
 */
#include "level/EndlessAccount.h"

#include <algorithm>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/GameCommonLogicMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/SoundManager.h"
#include "framework/UConstants.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "level/GameLevelMgr.h"
#include "level/LevelLinks.h"
#include "level/LevelNPCMgr.h"

namespace {
constexpr int kMaxDiamonds = 20;
constexpr int kAllDiamondsScore = 2100;
}  // namespace

// Scores of 0 or less earn nothing, and the fraction is cut: 7 gives 8.4, paid as 8.
int EndlessAccount::RewardOf(int score) {
    // 1.2 times a score near the top of the int range is beyond it: the reward saturates.
    return score > 0 ? engine::Mathf::SaturateToInt(static_cast<long long>(double(score) * 1.2)) : 0;
}

// One diamond per full 100 points: 99 gives 0, 250 gives 2, and 2000 or more gives 20.
int EndlessAccount::DiamondsOf(int score) {
    if (score <= 0) return 0;
    return score >= kAllDiamondsScore ? kMaxDiamonds : std::min(score / 100, kMaxDiamonds);
}

void EndlessAccount::Show(GameLevelMgr* levelMgr, LevelNPCMgr* npcMgr) {
    UPanelManager* mgr = UPanelManager::Instance();
    if (!mgr) {
        engine::Debug::LogError(std::string("打开") + C_NAME + "失败：找不到UPanelManager");
        return;
    }
    mgr->OpenPanel(C_NAME);
    engine::GameObject* go = mgr->GetPanel(C_NAME);
    EndlessAccount* panel = go ? go->GetComponent<EndlessAccount>() : nullptr;
    if (!panel) return;  // the manager logged why
    // Both managers must be set before InitUIInfo, which reads the score and the level row from
    // them.
    panel->levelMgr = levelMgr;
    panel->npcMgr = npcMgr;
    panel->InitUIInfo();
}

void EndlessAccount::_Awake() {
    // The back function may outlive the panel, so it holds a Ref and tests it instead of using a
    // bare this.
    engine::Ref<EndlessAccount> self = this;
    SetSpecialBackFunction([self] {
        if (EndlessAccount* p = self.get(); engine::IsAlive(p)) p->OnESCClick();
    });
}

void EndlessAccount::_OnDisable() { SetSpecialBackFunction(nullptr); }

void EndlessAccount::InitUIInfo() {
    // Lets a panel that is shown again be closed again.
    closing_ = false;
    LevelLinks::PlayADV(EnumManager::VideoType::无尽关卡赢的界面, nullptr, nullptr);
    transform()->SetLocalPosition({0, 0, -300});
    USoundManager::Play("UI弹出音效");
    SoundManager::Instance().PlayBgSound("游戏结算");

    // The score comes from npcMgr, so without it the method stops before paying, saving or
    // logging.
    if (!npcMgr) {
        engine::Debug::LogError("无尽结算缺少顾客管理器，不发奖励");
        return;
    }
    const int score = npcMgr->goldNum;
    const int reward = RewardOf(score);
    if (awardNumTxt) awardNumTxt->text = std::to_string(reward);
    // Paid on every run of this method, so it must be called once per finished game.
    ChapterDataManager::Instance().AddChapterMoney(reward);

    const int diamonds = DiamondsOf(score);
    if (diamondObj) diamondObj->SetActive(diamonds > 0);
    if (diamonds > 0) {
        if (diamondNumTxt) diamondNumTxt->text = std::to_string(diamonds);
        DataManager::addCount(UConstants::DIAMOND_ID, diamonds);
    }

    // A missing level row costs only the saved score; the rewards above are already paid and the
    // log below is still sent.
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    if (row) DataManagerLevel::SetEndLessScore(row->level, score);
    else engine::Debug::LogError("无尽结算缺少关卡数据，最高分未保存");
    LevelLinks::SetChapterMoneyImage(currencyIcon.get());
    int itemCode = GameCommonLogicMgr::CalculateGameItemUseCnt(npcMgr->ItemUseDic());
    LevelLinks::SendGameOverLog(true, itemCode, 0, float(score), int(npcMgr->GetGameRunTime()), reward);
}

void EndlessAccount::CloseUI() {
    // A second call during the delay would otherwise queue EndlessAccountLoadUI twice.
    if (closing_) return;
    closing_ = true;
    if (popAnim) LevelLinks::PopupClose(popAnim.get(), false, nullptr);
    engine::Ref<EndlessAccount> self = this;
    engine::Tweens::DelayedCall(kCloseDelay, [self] {
        if (EndlessAccount* p = self.get(); engine::IsAlive(p)) p->HidePanelSelf(true);
        // Outside the check on purpose of flow: even if the panel is gone by now, the game still
        // leaves the finished level's screen through this call.
        LevelLinks::EndlessAccountLoadUI();
    });
}

ENGINE_REGISTER(EndlessAccount, UVisualPanel) {
    type.Field("awardNumTxt", &EndlessAccount::awardNumTxt);
    type.Field("popAnim", &EndlessAccount::popAnim);
    type.Field("diamondObj", &EndlessAccount::diamondObj);
    type.Field("diamondNumTxt", &EndlessAccount::diamondNumTxt);
    type.Field("currencyIcon", &EndlessAccount::currencyIcon);
    type.Method("CloseUI", &EndlessAccount::CloseUI);
}
