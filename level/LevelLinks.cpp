/*
 * Forwards calls from level play to functions that other rooms have stored in one shared table of
 * std::function links. A forwarding method asks Linked whether its slot is filled, then either
 * makes the call or falls back to what a game without that room would do. For void calls the
 * fallback is usually to do nothing, but GameLevelUpLogic, FailUIShow and UseItemUIShow take a
 * step of their own so that the level does not hang. Calls with a result return a neutral value or
 * a simple built-in rule.
 */
#include "level/LevelLinks.h"

#include "framework/RoomLink.h"
#include "level/GameStateType.h"
#include "level/GameUI.h"
#include "level/npc/NPCState.h"

namespace {
constexpr int kFirstBurningLevel = 6;  // nothing burns in the first five levels

// Takes a slot of whatever signature, because the test needs just its conversion to bool. That
// conversion is explicit in std::function, hence the cast. The name is what the report of an empty
// link shows.
template <class F>
bool Linked(const F& link, const char* name) {
    return RoomLink::Present(static_cast<bool>(link), name);
}
}  // namespace

LevelLinks::Links& LevelLinks::Get() {
    // Built on the first call, so a static initialiser in another source file can fill a slot
    // before main, whatever order those initialisers run in.
    static Links links;
    return links;
}

void LevelLinks::AddDailyTaskData(int taskType, int count) {
    if (Linked(Get().addDailyTaskData, "TaskDataManager::AddDailyTaskData")) Get().addDailyTaskData(taskType, count);
}

void LevelLinks::ClearEffectList() {
    if (Linked(Get().clearEffectList, "GameLvUpManager::ClearEffectList")) Get().clearEffectList();
}

void LevelLinks::SetEffectTanActive() {
    if (Linked(Get().setEffectTanActive, "GameLvUpManager::SetEffectTanActive")) Get().setEffectTanActive();
}

void LevelLinks::GameLevelUpLogic() {
    if (Linked(Get().gameLevelUpLogic, "GameLvUpManager::GameLevelUpLogic")) {
        Get().gameLevelUpLogic();
        return;
    }
    // Level-up logic would normally bring the level back to Running. Without it the state is set
    // here, provided a panel is live.
    if (GameUI* ui = GameUI::Live()) ui->SetGameSate(GameStateType::Running, false, false);
}

void LevelLinks::AddEffectTranList(engine::Transform* trans) {
    if (Linked(Get().addEffectTranList, "GameLvUpManager::AddEffectTranList")) Get().addEffectTranList(trans);
}

void LevelLinks::ChangeFoodImage(engine::Transform* itemTrans) {
    if (Linked(Get().changeFoodImage, "GameLvUpManager::ChangeFoodImage")) Get().changeFoodImage(itemTrans);
}

void LevelLinks::MenuShow() {
    if (Linked(Get().menuShow, "MenuUI::Show")) Get().menuShow();
}

// Tests the same slot that PauseUIShow calls, so a caller can ask first and leave the game
// unpaused when no screen could resume it.
bool LevelLinks::HasPauseUI() { return Linked(Get().pauseUIShow, "PauseUI::Show"); }

void LevelLinks::PauseUIShow(const UDataLevel* levelData, std::function<void()> backFunc) {
    // With no pause screen backFunc is dropped without being run.
    if (HasPauseUI()) Get().pauseUIShow(levelData, std::move(backFunc));
}

void LevelLinks::WinUIShow(GameLevelMgr* levelMgr, int finishNum, bool isWin, LevelNPCMgr* npcMgr) {
    if (Linked(Get().winUIShow, "WinUI::Show")) Get().winUIShow(levelMgr, finishNum, isWin, npcMgr);
}

void LevelLinks::ActivitySettleShow(GameLevelMgr* levelMgr, bool isWin) {
    if (Linked(Get().activitySettleShow, "ActivitySettleWindows::Show")) Get().activitySettleShow(levelMgr, isWin);
}

void LevelLinks::FailUIShow(EnumManager::LevelLostCondition failType, engine::Transform* tranParent,
                            std::function<void()> OnUIClose) {
    if (Linked(Get().failUIShow, "FailUI::Show")) {
        Get().failUIShow(failType, tranParent, std::move(OnUIClose));
        return;
    }
    // A caller that carries on from the close action would otherwise wait for a banner that does
    // not exist.
    if (OnUIClose) OnUIClose();
}

void LevelLinks::UseItemUIShow(EnumManager::eItemType itemType, std::function<void()> OnCancleClicks,
                               std::function<void(EnumManager::eItemType)> UseItem, GameLevelMgr* levelMgr) {
    if (Linked(Get().useItemUIShow, "UseItemUI::Show")) {
        Get().useItemUIShow(itemType, std::move(OnCancleClicks), std::move(UseItem), levelMgr);
        return;
    }
    // Declining keeps the loss moving: LevelNPCMgr passes its OnCancleClick here, which opens the
    // lost result.
    if (OnCancleClicks) OnCancleClicks();
}

void LevelLinks::LoadMenu() {
    if (Linked(Get().loadMenu, "LoadingUI::LoadMenu")) Get().loadMenu();
}

void LevelLinks::LoadActivitySettle() {
    if (Linked(Get().loadActivitySettle, "LoadingUI::LoadActivitySettle")) Get().loadActivitySettle();
}

void LevelLinks::NoticeGuideShow(int step, std::function<void()> onEnd) {
    // Without the link onEnd does not run, so nothing that must happen may depend on it alone.
    if (Linked(Get().noticeGuideShow, "NoticeGuide::Show")) Get().noticeGuideShow(step, std::move(onEnd));
}

// The linked check takes no argument; levelNumber matters just to the fallback. There level 5
// gives false and level 6 gives true.
bool LevelLinks::CheckFoodIsCanStick(int levelNumber) {
    if (Linked(Get().checkFoodIsCanStick, "GuideDataManager::CheckFoodIsCanStick")) return Get().checkFoodIsCanStick();
    return levelNumber >= kFirstBurningLevel;
}

bool LevelLinks::CheckGuideLevelStuff(int stuffId, int prefilled, int& index) {
    // The && stops at an empty link, so index keeps the caller's value and may be read just after
    // a true result.
    return Linked(Get().checkGuideLevelStuff, "GuideDataManager::CheckGuideLevelStuff") &&
           Get().checkGuideLevelStuff(stuffId, prefilled, index);
}

bool LevelLinks::CheckGuideTypeDouble() {
    return Linked(Get().checkGuideTypeDouble, "GuideDataManager::CheckGuideTypeDouble") && Get().checkGuideTypeDouble();
}

bool LevelLinks::CheckNPCState(int npcState) {
    if (Linked(Get().checkNPCState, "OptionalGuideManager::CheckNPCState")) return Get().checkNPCState(npcState);
    // The state travels as an int and is turned back into NPCState for the fallback, which accepts
    // the three states listed below.
    NPCState state = static_cast<NPCState>(npcState);
    return state == NPCState::WAIT || state == NPCState::AngerWait || state == NPCState::GetFood;
}

std::vector<int> LevelLinks::GetGuideFood() {
    if (Linked(Get().getGuideFood, "GuideDataManager::GetGuideFood")) return Get().getGuideFood();
    return {};
}

int LevelLinks::GuideFoodId() {
    // LevelNPCMgr::CheckFood compares this with a dish id above 0, so the fallback 0 matches no
    // dish.
    return Linked(Get().guideFoodId, "OptionalGuideManager::foodId") ? Get().guideFoodId() : 0;
}

void LevelLinks::InitFoodPath(engine::Transform* levelParent, const UDataLevel* levelData) {
    if (Linked(Get().initFoodPath, "OptionalGuideManager::InitFoodPath")) Get().initFoodPath(levelParent, levelData);
}

std::string LevelLinks::FindFoodPath() {
    return Linked(Get().findFoodPath, "OptionalGuideManager::FindFoodPath") ? Get().findFoodPath() : std::string();
}

bool LevelLinks::InitFailImg(engine::Image* failImg, const UDataLevel* levelData) {
    return Linked(Get().initFailImg, "ChapterUIManager::InitFailImg") ? Get().initFailImg(failImg, levelData) : true;
}

int LevelLinks::InitWinImg(engine::Image* winImg, const UDataLevel* levelData) {
    return Linked(Get().initWinImg, "ChapterUIManager::InitWinImg") ? Get().initWinImg(winImg, levelData) : 0;
}

void LevelLinks::SetChapterMoneyImage(engine::Image* img) {
    if (Linked(Get().setChapterMoneyImage, "ChapterUIManager::SetChapterMoneyImage")) Get().setChapterMoneyImage(img);
}

void LevelLinks::SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds,
                                 int coinCollection) {
    if (Linked(Get().sendGameOverLog, "USDKUtils::ULogSender::SendGameOverLog"))
        Get().sendGameOverLog(isWin, revieveCount, distance, score, gameTimeSeconds, coinCollection);
}

void LevelLinks::PlayADV(EnumManager::VideoType videoPos, std::function<void()> onWatchSuccess,
                         std::function<void()> failCall) {
    // With no advert room both actions are dropped, so a reward is not granted and a failure is
    // not signalled either.
    if (Linked(Get().playADV, "SDKManager::PlayADV")) Get().playADV(videoPos, std::move(onWatchSuccess), std::move(failCall));
}

void LevelLinks::PopupClose(engine::GameObject* popAnim, bool isDestroy, std::function<void()> onEnd) {
    // Without the link onEnd is not run and popAnim is left as it is.
    if (Linked(Get().popupClose, "Popup::Close")) Get().popupClose(popAnim, isDestroy, std::move(onEnd));
}

void LevelLinks::EndlessAccountLoadUI() {
    if (Linked(Get().endlessAccountLoadUI, "LoadingUI::EndlessAccountLoadUI")) Get().endlessAccountLoadUI();
}
