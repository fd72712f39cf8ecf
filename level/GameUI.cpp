/*
 * Runs the level screen from its creation to its settle or exit. Creation starts paused, builds
 * the managers and the layout, fills the top bar and leaves a countdown running; after it, Update
 * drives the customers, the clock, the combo timer and the pointing finger. Update works only
 * while isRun is set and the level state is neither Pause nor Over, so countdown, pause and
 * time-out stop the level through these two. LevelNPCMgr::CheckGameWin judges the outcome, at
 * time-out or, in customer-count levels, when coins land or a pause closes.
 */
#include "level/GameUI.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "data/ChapterDataManager.h"
#include "data/DataManagerGuide.h"
#include "data/DataManagerLevel.h"
#include "data/GameCommonLogicMgr.h"
#include "data/LevelDataSup.h"
#include "data/StuffDataManager.h"
#include "data/UDataFormat.h"
#include "data/UserDynDiManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/SoundManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UDebugGate.h"
#include "framework/UPanelManager.h"
#include "framework/USoundManager.h"
#include "level/GameStateManger.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"

namespace {

constexpr const char* kLevelLayoutPath = "UIPrefabs/GameLevel/";

// Holds the panel that woke last and is not cleared when it goes, so readers use Live, which turns
// a destroyed panel into null.
engine::Ref<GameUI>& LivePanel() {
    static engine::Ref<GameUI> live;
    return live;
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void SetActive(engine::Transform* tr, bool active) {
    if (tr) tr->gameObject()->SetActive(active);
}
void SetText(engine::Text* txt, const std::string& text) {
    if (txt) txt->text = text;
}

// The integer after the first '_' ("Kitchen1_1" gives 1); 0 when there is none.
int TrashIndexOf(const std::string& levelPrefab) {
    size_t cut = levelPrefab.find('_');
    int value = 0;
    if (cut == std::string::npos || !UDataFormat::TryInt(std::string_view(levelPrefab).substr(cut + 1), value)) return 0;
    return value;
}

// The level number of a layout left in the panel: its name from the seventh character on.
int PlacedLevelNumber(const std::string& name) {
    // "abcdef12" gives 12. The 0 of an unreadable name is raised to level 1 by GameLevelMgr::Init.
    int value = 0;
    if (name.size() <= 6 || !UDataFormat::TryInt(std::string_view(name).substr(6), value)) {
        engine::Debug::LogError("关卡布局名称无法解析关卡编号:" + name);
        return 0;
    }
    return value;
}

// The coin-target rate of the level: 0.8 when a regular level already has 3 stars and a coin
// target, else 1. Decided once per level, so the shown target, every payment and the target test
// agree.
float SpecialRateOf(const UDataLevel* row) {
    // A specialLevel or isAcLevel row keeps rate 1 whatever its stars.
    if (!row || row->specialLevel || row->isAcLevel) return 1;
    bool coins = LevelDataSup::FindLevelWinTarget(row) == EnumManager::LevelWinCondition::GoldNum;
    return coins && LevelDataSup::GetPassLevelStar(row) >= 3 ? 0.8f : 1;
}

}  // namespace

GameUI* GameUI::Live() {
    GameUI* ui = LivePanel().get();
    return engine::IsAlive(ui) ? ui : nullptr;
}

void GameUI::Show() {
    if (auto* mgr = UPanelManager::Instance()) mgr->OpenPanel(C_NAME);
    else engine::Debug::LogError(std::string("打开") + C_NAME + "失败：找不到UPanelManager");
}

// ---------------------------------------------------------------------------------------------
// Creation

void GameUI::_Awake() {
    LivePanel() = this;
    // The callback holds a Ref and tests it, because it could be called after the panel is gone.
    engine::Ref<GameUI> self = this;
    SetSpecialBackFunction([self] {
        if (GameUI* ui = self.get(); engine::IsAlive(ui)) ui->OnSpecialFunc();
    });
    // The order matters. InitData pauses the level before there are managers to update; InitMgr
    // makes levelMgr and sets the coin rate and trashIndex; the three steps after it read these,
    // InitTopInfo the rate for the target and ShowGameBg the index for a sprite name.
    InitData();
    InitUI();
    InitMgr();
    InitTopInfo();
    JudgeNeedFirstFoodGuide();
    ShowGameBg();
}

// Takes back the handler set in _Awake, so a disabled panel no longer answers the back action.
void GameUI::_OnDisable() { SetSpecialBackFunction(nullptr); }

void GameUI::InitData() {
    SoundManager::Instance().PlayBgSound("餐厅背景音乐");
    SoundManager::Instance().ClearStuffAudioDic();
    doubleHitWaitTime = 0;
    isRun = true;
    isInLevelUp = false;
    // The state stays Pause through loading and the countdown, until OnSkillPlayEnd sets Enter.
    SetGameSate(GameStateType::Pause, false, false);
}

void GameUI::InitUI() {
    SetActive(countDown3Obj.get(), false);
    SetActive(countDown5Obj.get(), false);
    SetActive(fingerTran.get(), false);
}

void GameUI::InitMgr() {
    levelMgr = std::make_unique<GameLevelMgr>();
    LevelParent = TavroMonoUtil::FindChild(transform(), "LevelParent");
    if (!LevelParent) engine::Debug::LogError("GameUI缺少LevelParent节点");

    engine::Transform* layout = nullptr;
    // A single layout already under LevelParent is used as it stands, and its name, not
    // curLevelId, picks the level. With no child or several, the level comes from curLevelId and
    // its prefab is loaded; if that fails, layout stays null and creation goes on without it.
    if (LevelParent && LevelParent->childCount() == 1) {
        layout = LevelParent->GetChild(0);
        levelMgr->Init(PlacedLevelNumber(layout->gameObject()->name()));
    } else {
        levelMgr->Init(LevelInfoManager::Instance().curLevelId);
        const UDataLevel* row = LevelRow();
        if (row && LevelParent) {
            engine::GameObject* prefab = engine::Assets::Load(kLevelLayoutPath + row->levelPrefab);
            if (prefab) layout = engine::Instantiate(prefab, LevelParent.get())->transform();
            else engine::Debug::LogError("找不到关卡布局:" + std::string(kLevelLayoutPath) + row->levelPrefab);
        }
    }
    const UDataLevel* row = LevelRow();
    LevelInfoManager& info = LevelInfoManager::Instance();
    // Stored before InitTopInfo reads it for the shown target. Computing it here, once, keeps it
    // fixed if the level's stars change later.
    info.SpecialRate(SpecialRateOf(row));

    // Has to run before GetSeachArea, which takes npcOrderFix from the same manager to shift the
    // order-size weights.
    UserDynDiManager::Instance().AdjustUserDiff(row, info.FindCurLevelType(row),
                                                int(LevelDataSup::FindLevelWinTarget(row)));
    LevelLinks::ClearEffectList();
    levelMgr->GetSeachArea();
    stuffMgr = std::make_unique<LevelStuffMgr>();
    npcMgr = std::make_unique<LevelNPCMgr>();

    if (layout && row) {
        TavroMonoUtil::ResetLocal(layout);
        // The finger guide looks for its targets under a child of LevelParent named levelPrefab,
        // so the layout must carry exactly that name. A placed layout's old name has already been
        // read for its level number by now.
        layout->gameObject()->SetName(row->levelPrefab);
        trashIndex = TrashIndexOf(row->levelPrefab);
    }
    StuffDataManager::Instance().CheckHaveNewFoodDeLock(row);

    isShowDouble = true;
    int step = row ? row->guideStep : 0;
    int progress = DataManagerGuide::GetGuideStep();
    // A guide runs only while the saved progress is below the level's guideStep: with step 12,
    // progress 9 starts it and progress 12 does not. During a guide isShowDouble is off; otherwise
    // it needs progress of 24 or more.
    if (step <= 0) {
        isShowDouble = progress > 23;
    } else if (progress < step) {
        DataManagerGuide::isInGuide = true;
        isGuide = true;
        isShowDouble = false;
        DataManagerGuide::guideData = DataManagerGuide::FindGuideDataByStep(step);
        if (!DataManagerGuide::guideData) TavroLog::Error("查找不到新手引导数据:", step);
    } else {
        DataManagerGuide::guideData = nullptr;
        isShowDouble = progress > 23;
    }

    stuffMgr->Init(layout);
    npcMgr->Init();
    // Comes last, so the countdown starts only when both managers are initialised.
    OpenCountDown();
}

void GameUI::InitTopInfo() {
    // Stays false when the row is missing, so CheckGameIsOver never times out a level without
    // data.
    isOpenDownTime = false;
    const UDataLevel* row = LevelRow();
    if (!row) {
        TavroLog::Error("关卡数值错误，查找不到。");
        return;
    }
    LevelInfoManager& info = LevelInfoManager::Instance();
    curLevelType = info.FindCurLevelType(row);
    LevelLinks::InitFailImg(throwImg.get(), row);
    LevelLinks::InitWinImg(targetImg.get(), row);

    int count = UDataFormat::PartInt(LevelDataSup::FindLevelTarget(row), 1);
    // The fraction is cut off: a target of 101 at rate 0.8 is 80.8 and shows as 80.
    starTargetNum = engine::Mathf::TruncateToInt(info.SpecialRate() * float(count));
    SetText(targetNum.get(), "0/" + std::to_string(starTargetNum));
    if (targetSld) targetSld->fillAmount = 0;

    // The same number means customers in a customer-count level and seconds in the others, and
    // both share npcNumTxt.
    int n = info.FindCurLevelTypeData(row);
    npcTotalCnt = n;
    SetText(npcNumTxt.get(), std::to_string(n));
    if (curLevelType != int(EnumManager::elevelType::NpcCnt)) {
        downTime = n;
        isOpenDownTime = true;
        waitTime = 0;
    }

    info.SetCurLevelTypeImage(lvImg.get(), row);
    if (doubleHitTimeSld) doubleHitTimeSld->fillAmount = 0;
    SetActive(doubleHitTxt ? doubleHitTxt->gameObject() : nullptr, false);
    SetActive(sldBgObj.get(), false);
    showLostUI = false;

    SetActive(specialLvObj.get(), row->specialLevel);
    SetActive(topSldObj.get(), !row->specialLevel);
    if (specialCoinImg)
        LoadSpriteManager::LoadSpriteByName(specialCoinImg.get(), ChapterDataManager::Instance().GetChapterMoneyImage(), false);
    if (row->specialLevel) {
        endlessScore = DataManagerLevel::GetEndLessScore(row->level);
        SetText(specialScoreTxt.get(), "0");
        SetText(maxScoreTxt.get(), std::to_string(endlessScore));
        SetActive(maxScoreObj.get(), endlessScore > 0);
        if (specialLvObj) {
            engine::Transform* tr = specialLvObj->transform();
            engine::Vector3 p = tr->localPosition();
            // Without a best score maxScoreObj is hidden and the group moves to x = 100; with one
            // it sits at 0.
            tr->SetLocalPosition({endlessScore > 0 ? 0.f : 100.f, p.y, 0});
        }
    }
}

void GameUI::JudgeNeedFirstFoodGuide() {
    const UDataLevel* row = LevelRow();
    levelMgr->isExistFoodGuide = row && LevelDataSup::IsExistFoodGuide(row);
    if (levelMgr->isExistFoodGuide) LevelLinks::InitFoodPath(LevelParent.get(), row);
}

void GameUI::ShowGameBg() {
    const UDataLevel* row = LevelRow();
    if (!row) return;
    LoadSpriteManager::LoadSpriteByName(bgTran3D.get(), row->levelBg, false);
    LoadSpriteManager::LoadSpriteByName(deskImg.get(), row->desk, false);
    if (!decorateParent) return;
    for (int i = 0; i < decorateParent->childCount(); ++i) {
        engine::Transform* child = decorateParent->GetChild(i);
        // Only the decoration named like the level's prefab stays visible. For "Kitchen1_1"
        // trashIndex is 1, so its sprite is "lv1_garbage_close".
        bool mine = child->gameObject()->name() == row->levelPrefab;
        child->gameObject()->SetActive(mine);
        if (!mine) continue;
        diffuseTran = child;
        LoadSpriteManager::LoadSpriteByName(child->gameObject()->GetComponent<engine::Image>(),
                                            "lv" + std::to_string(trashIndex) + "_garbage_close", false);
    }
}

// ---------------------------------------------------------------------------------------------
// Countdown before play

void GameUI::OpenCountDown() {
    // Holds Update back while the countdown shows, whatever the level state.
    isRun = false;
    SetActive(countDown3Obj.get(), true);
    SetActive(emptyObj.get(), true);
    // Drops a countdown still pending, so that opening it again cannot start the level twice.
    if (countDownCall_) CancelInvoke(countDownCall_);
    countDownCall_ = Invoke([this] { PlayCountDown(); }, cntdownTime);
}

void GameUI::PlayCountDown() {
    // The call has fired, so its id is forgotten and a later OpenCountDown does not cancel it.
    countDownCall_ = 0;
    SetActive(emptyObj.get(), false);
    SetActive(countDown3Obj.get(), false);
    OnSkillPlayEnd();
}

void GameUI::OnSkillPlayEnd() {
    if (LevelInfoManager::Instance().GetGameSkillData(int(EnumManager::SkillType::Add_FoodStick)))
        Invoke([] { LevelLinks::SetEffectTanActive(); }, 2.2f);
    isRun = true;
    if (bgTran3D)
        if (auto* canvas = bgTran3D->gameObject()->GetComponentInParent<engine::Canvas>(true))
            bgSortOrder = canvas->sortingOrder;
    // With isRun set above, leaving Pause lets the next Update through. The guide notice follows,
    // once the level counts as started.
    SetGameSate(GameStateType::Enter, false, false);
    if (isGuide && LevelRow()) LevelLinks::NoticeGuideShow(LevelRow()->guideStep, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Frame loop and clock

void GameUI::Update() {
    // Also covers the time before InitMgr has made npcMgr. Customers are updated ahead of the
    // clock, so their work for this frame is done when time-out is judged. While
    // CheckGuideTypeDouble holds, combo timer and finger stand still but the clock has already
    // moved.
    if (GameStateManger::Instance().IsStopped() || !isRun || !npcMgr) return;
    float dt = engine::Time::DeltaTime();
    npcMgr->Update(dt);
    CheckGameIsOver();
    if (LevelLinks::CheckGuideTypeDouble()) return;
    UpdateDoubleHit(dt);
    CheckIsOpenOptionGuide(dt);
}

bool GameUI::CheckIsInGuide() const {
    // Stops the clock for the guide on level 7 alone; guides on other levels run against the time.
    return DataManagerGuide::isInGuide && LevelRow() && LevelRow()->level == 7;
}

void GameUI::CheckGameIsOver() {
    if (!isOpenDownTime || showLostUI || CheckIsInGuide()) return;
    waitTime += engine::Time::DeltaTime();
    // At most one second is taken per frame and the remainder is dropped: a frame of 2.5 s costs
    // one second, not two.
    if (waitTime >= 1) {
        waitTime = 0;
        --downTime;
        SetText(npcNumTxt.get(), std::to_string(downTime));
        if (downTime == 6) SetActive(countDown5Obj.get(), true);
        // From 90 seconds this plays at 60 and 30; the test above 0 keeps it silent at the end.
        if (downTime > 0 && downTime % 30 == 0) USoundManager::Play("每30秒计时");
    }
    // Checked on each frame, not only on a tick, so a level that starts with 0 seconds ends too.
    // showLostUI is set first and makes the early return above catch later calls, so the outcome
    // is asked for once per time-out.
    if (downTime <= 0) {
        showLostUI = true;
        SetGameSate(GameStateType::Over, false, true);
        SetActive(emptyObj.get(), true);
        npcMgr->CheckGameWin(EnumManager::eItemType::TIME_NotEnough);
    }
}

void GameUI::UpdateDoubleHit(float dt) {
    doubleHitWaitTime += dt;
    // The bar shows the share of the combo window left: with boubleHitTime 4 and 1 second waited
    // it stands at 0.75. The test for a window of 0 or less avoids a division by zero.
    if (doubleHitTimeSld && doubleHitTimeSld->fillAmount > 0)
        doubleHitTimeSld->fillAmount = boubleHitTime > 0 ? (boubleHitTime - doubleHitWaitTime) / boubleHitTime : 0;
    else
        SetActive(sldBgObj.get(), false);
    // The window ran out without a new hit, so the combo and its display go back to nothing.
    if (doubleHitWaitTime >= boubleHitTime) FlushPlayerDoubleHit(0);
}

void GameUI::CheckIsOpenOptionGuide(float dt) {
    if (!levelMgr->isExistFoodGuide || DataManagerGuide::isInGuide) {
        SetActive(fingerTran.get(), false);
        return;
    }
    // Looks for the target at most once per 0.2 s, because each look searches the layout by path.
    guideTime += dt;
    if (guideTime < 0.2f) return;
    guideTime = 0;
    std::string path = LevelLinks::FindFoodPath();
    engine::Transform* target = nullptr;
    // Works only because InitMgr renamed the layout to levelPrefab; the path is resolved from
    // there.
    if (!path.empty() && LevelParent && LevelRow())
        target = TavroMonoUtil::FindChild(LevelParent.get(), LevelRow()->levelPrefab + "/Stuff/" + path);
    SetActive(fingerTran.get(), !path.empty());
    if (target && fingerTran) fingerTran->SetPosition(target->position());
}

// ---------------------------------------------------------------------------------------------
// State, pause and leaving

void GameUI::SetGameSate(GameStateType state, bool hideCountDown, bool playAudio) {
    // Both copies are written together: objects outside the panel read the manager's, which
    // remains when the panel is gone. Set the state through here, or the two drift apart.
    GameStateManger::Instance().SetGameSate(state);
    gameState = state;
    if (countDown5Obj && hideCountDown) countDown5Obj->SetActive(false);
    if (playAudio) USoundManager::Play("倒计时结束");
    for (auto& node : gameCurAniList)
        if (node)
            for (engine::Image* img : node->gameObject()->GetComponentsInChildren<engine::Image>(true))
                LevelLinks::SetChapterMoneyImage(img);
}

void GameUI::OnPauseClick() {
    // Refused during the countdown (isRun is off) and once the level is being settled.
    if (!npcMgr || npcMgr->isAccount || !npcMgr->isCheck || !isRun) return;
    // Tested before the state changes: OnPauseClose is what resumes the level, and without a
    // dialog nothing would call it.
    if (!LevelLinks::HasPauseUI()) return;
    SetGameSate(GameStateType::Pause, false, false);
    if (countDown5Obj)
        if (auto* animator = countDown5Obj->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    isInLevelUp = true;
    engine::Ref<GameUI> self = this;
    LevelLinks::PauseUIShow(LevelRow(), [self] {
        if (GameUI* ui = self.get(); engine::IsAlive(ui)) ui->OnPauseClose();
    });
}

void GameUI::OnPauseClose() {
    isInLevelUp = false;
    if (countDown5Obj)
        if (auto* animator = countDown5Obj->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    // The level resumes first; then the win test of a customer-count level is run again.
    SetGameSate(GameStateType::Running, false, false);
    OnGoldFlyEnd();
}

void GameUI::OnGoldFlyEnd() {
    // Timed levels are left out, since CheckGameIsOver ends those.
    if (curLevelType == int(EnumManager::elevelType::NpcCnt) && npcMgr)
        npcMgr->CheckGameWin(EnumManager::eItemType::Target_NotEnought);
}

void GameUI::OnLevelBackFunc() {
    isInLevelUp = false;
    LevelLinks::GameLevelUpLogic();
    OnGoldFlyEnd();
}

void GameUI::OnClickClose() {
    // A level being settled is not left a second way, which would also send a second game-over
    // log. The log goes out before the scene change, while npcMgr can still give the items used,
    // the run time and the coins.
    if (!npcMgr || npcMgr->isAccount || !npcMgr->isCheck) return;
    int itemCode = GameCommonLogicMgr::CalculateGameItemUseCnt(npcMgr->ItemUseDic());
    LevelLinks::SendGameOverLog(false, itemCode, 0, 0, int(npcMgr->GetGameRunTime()), npcMgr->GetGoldNum());
    SoundManager::Instance().RemoveAllStuffAudio();
    const UDataLevel* row = LevelRow();
    if (row && row->isAcLevel) LevelLinks::LoadActivitySettle();
    else LevelLinks::LoadMenu();
}

// ---------------------------------------------------------------------------------------------
// Display updates

void GameUI::FlushTopTargetNum(int curNum) {
    if (!npcMgr || !npcMgr->isCheck) return;
    SetText(targetNum.get(), std::to_string(curNum) + "/" + std::to_string(starTargetNum));
    // Once the bar is full, coins beyond the target start no further tweens. Halfway, 80 of 160,
    // it moves to 0.5.
    if (targetSld && targetSld->fillAmount < 1) {
        // A target of 0 counts as reached.
        float fill = starTargetNum > 0 ? float(curNum) / float(starTargetNum) : 1.f;
        engine::UiTweens::DoFillAmount(targetSld.get(), fill, 0.5f);
    }
    SetText(specialScoreTxt.get(), std::to_string(curNum));
}

void GameUI::FlushNPCNum() {
    // In a timed level npcNumTxt shows seconds, which a customer count must not overwrite.
    if (isOpenDownTime) return;
    npcTotalCnt = std::max(0, npcTotalCnt - 1);
    SetText(npcNumTxt.get(), std::to_string(npcTotalCnt));
}

void GameUI::SetNPCTotleCnt(int addCnt) {
    SetText(npcNumTxt.get(), std::to_string(addCnt));
    npcTotalCnt += addCnt;
    SetActive(emptyObj.get(), false);
}

void GameUI::SetDownTime(int time) {
    // Replaces the seconds left instead of adding to them, and removes emptyObj, which time-out
    // puts up. The level state is not touched: while it is Over, Update does not count the new
    // time down.
    downTime = time;
    SetText(npcNumTxt.get(), std::to_string(downTime));
    SetActive(emptyObj.get(), false);
}

void GameUI::FlushPlayerDoubleHit(int hitNum) {
    // The first hit already fills the bar and starts the window, though nothing is shown until the
    // second. The display stops at 5, so a seventh hit reads 5; 0 empties the bar and hides
    // everything.
    if (doubleHitTimeSld) doubleHitTimeSld->fillAmount = hitNum > 0 ? 1.f : 0.f;
    doubleHitWaitTime = 0;
    hitNum = std::min(hitNum, 5);
    bool shown = hitNum > 1;
    SetActive(doubleHitTxt ? doubleHitTxt->gameObject() : nullptr, shown);
    SetActive(doubleHitTimeSld ? doubleHitTimeSld->gameObject() : nullptr, shown);
    SetActive(sldBgObj.get(), shown);
    if (shown)
        SetText(doubleHitTxt.get(),
                LocalizationManager::Instance().GetLocalizationText("doublekill") + std::to_string(hitNum));
}

void GameUI::OnGoldClick(engine::GameObject* obj) {
    if (!obj) {
        TavroLog::Error("点击对象为空");
        return;
    }
    const std::string& name = obj->name();
    // The seat is the fifth character of the object's name, a single digit counted from 1, while
    // piles count from 0: "Gold3" gives seat 3 and pile 2. Shorter names give 0 and are refused.
    int seat = name.size() > 4 ? name[4] - '0' : 0;
    NPCFoodGoldVO* pile = stuffMgr && seat >= 1 ? stuffMgr->GetFoodGoldVO(seat - 1) : nullptr;
    if (!pile) {
        TavroLog::Error("金币数值为空:", seat);
        return;
    }
    // The coins were counted when the customer left; the flight only moves them.
    engine::Ref<GameUI> self(this);
    pile->SetGoldFlyAnim(targetImg ? targetImg->transform() : nullptr, [self] {
        if (self) self->OnGoldFlyEnd();
    });
}

// ---------------------------------------------------------------------------------------------
// Developer win

void GameUI::ClickTest() {
    if (!UDebugGate::IsDeveloperBuild()) return;
    TavroLog::Log("点击测试");
    ShowDeveloperWin(npcMgr.get());
}

void GameUI::ShowDeveloperWin(LevelNPCMgr* npc) {
    // Stops the level first, so clock and customers stand still behind the settle.
    SetGameSate(GameStateType::Over, false, false);
    const UDataLevel* row = LevelRow();
    if (row && row->isAcLevel) LevelLinks::ActivitySettleShow(levelMgr.get(), true);
    else LevelLinks::WinUIShow(levelMgr.get(), 9999, true, npc);
}

// ---------------------------------------------------------------------------------------------
// Layout fields

namespace engine {

// The layout gives the panel's records as objects of their fields; a field left out keeps its
// default.
template <class Record>
struct RecordFieldTraits {
    template <class V>
    static bool ReadMember(const Json& j, const char* key, V& out, ReadContext& ctx) {
        // An absent key counts as success and leaves out untouched; a present key must be
        // readable. The callers chain these with &&, so the first bad member fails the whole
        // record.
        return !j.contains(key) || FieldTraits<V>::Read(j[key], out, ctx);
    }
    static void Copy(const Record& s, Record& d, const CopyMap&) { d = s; }
};

template <>
struct FieldTraits<DataClassManager::GameUIParametData> : RecordFieldTraits<DataClassManager::GameUIParametData> {
    static bool Read(const Json& j, DataClassManager::GameUIParametData& out, ReadContext& ctx) {
        return j.is_object() && ReadMember(j, "npcMoveTime", out.npcMoveTime, ctx) &&
               ReadMember(j, "delStuffTime", out.delStuffTime, ctx);
    }
};

template <>
struct FieldTraits<DataClassManager::StuffColorGradual> : RecordFieldTraits<DataClassManager::StuffColorGradual> {
    static bool ReadColour(const Json& j, const char* key, std::array<float, 4>& out) {
        if (!j.contains(key)) return true;
        const Json& v = j[key];
        // A colour must have exactly four numbers; [1, 0.5] is refused. A non-number found midway
        // also fails, with the components before it already written.
        if (!v.is_array() || v.size() != 4) return false;
        for (size_t i = 0; i < 4; ++i) {
            if (!v[i].is_number()) return false;
            out[i] = v[i].get<float>();
        }
        return true;
    }
    static bool Read(const Json& j, DataClassManager::StuffColorGradual& out, ReadContext&) {
        return j.is_object() && ReadColour(j, "fv4", out.fv4) && ReadColour(j, "sv4", out.sv4);
    }
};

template <>
struct FieldTraits<DoubleData> : RecordFieldTraits<DoubleData> {
    static bool Read(const Json& j, DoubleData& out, ReadContext& ctx) {
        return j.is_object() && ReadMember(j, "doubleNum", out.doubleNum, ctx) &&
               ReadMember(j, "percentAdd", out.percentAdd, ctx);
    }
};

}  // namespace engine

// The layout finds fields and methods by these strings, so a changed string breaks the layouts
// that use the old one. The unusual spellings have to stay for the same reason.
ENGINE_REGISTER(GameUI, UVisualPanel) {
    type.Field("bgTran3D", &GameUI::bgTran3D);
    type.Field("throwImg", &GameUI::throwImg);
    type.Field("targetImg", &GameUI::targetImg);
    type.Field("targetSld", &GameUI::targetSld);
    type.Field("targetNum", &GameUI::targetNum);
    type.Field("doubleHitTimeSld", &GameUI::doubleHitTimeSld);
    type.Field("sldBgObj", &GameUI::sldBgObj);
    type.Field("doubleHitTxt", &GameUI::doubleHitTxt);
    type.Field("npcNumTxt", &GameUI::npcNumTxt);
    type.Field("lvImg", &GameUI::lvImg);
    type.Field("fingerTran", &GameUI::fingerTran);
    type.Field("decorateParent", &GameUI::decorateParent);
    type.Field("countDown3Obj", &GameUI::countDown3Obj);
    type.Field("countDown5Obj", &GameUI::countDown5Obj);
    type.Field("deskImg", &GameUI::deskImg);
    type.Field("topSldObj", &GameUI::topSldObj);
    type.Field("specialLvObj", &GameUI::specialLvObj);
    type.Field("specialCoinImg", &GameUI::specialCoinImg);
    type.Field("specialScoreTxt", &GameUI::specialScoreTxt);
    type.Field("maxScoreTxt", &GameUI::maxScoreTxt);
    type.Field("maxScoreObj", &GameUI::maxScoreObj);
    type.Field("emptyObj", &GameUI::emptyObj);
    type.Field("boubleHitTime", &GameUI::boubleHitTime);
    type.Field("goldTargetPercent", &GameUI::goldTargetPercent);
    type.Field("NPCBackHpPercent", &GameUI::NPCBackHpPercent);
    type.Field("test", &GameUI::test);
    type.Field("cntdownTime", &GameUI::cntdownTime);
    type.Field("stuffColor", &GameUI::stuffColor);
    type.Field("parametData", &GameUI::parametData);
    type.Field("doubleDataArr", &GameUI::doubleDataArr);
    type.Field("gameCurAniList", &GameUI::gameCurAniList);
    type.Method("OnPauseClick", &GameUI::OnPauseClick);
    type.Method("OnClickClose", &GameUI::OnClickClose);
    type.Method("OnGoldClick", &GameUI::OnGoldClick);
    type.Method("OnLevelUpClick", &GameUI::OnLevelUpClick);
    type.Method("ClickTest", &GameUI::ClickTest);
}
