#pragma once
// GameUI: the panel of a running level and the level's controller. The scene flow opens it by name
// once the level scene has loaded and destroys it when the level is left, so each level is played
// by a fresh instance that owns the level's three managers and its kitchen layout.
//
// Index: layout references; tunables; run-time state; creation; countdown; frame loop and clock;
// state, pause and leaving; display updates; developer win.
//
// Creation (_Awake): the back key becomes OnSpecialFunc; InitData (music, state Pause); InitUI;
// InitMgr (GameLevelMgr, the kitchen layout under "LevelParent", the dynamic difficulty, the
// order weights, LevelStuffMgr and LevelNPCMgr, the tutorial flags, the start countdown);
// InitTopInfo; JudgeNeedFirstFoodGuide; ShowGameBg.
//
// The level loop runs each frame unless the state is Pause or Over or the start countdown runs:
// the customers' step, the clock of timed levels, the combo display and the first-dish hint.
// Pausing is logical (the engine's time runs on): waits started before a pause still fire in it.
//
// The back key and the pause button do nothing while the start countdown runs (its overlay covers
// the button), while the level is being settled or while a result test is pending.
#include <memory>
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"
#include "level/DoubleData.h"
#include "level/GameLevelMgr.h"
#include "level/GameStateType.h"
#include "level/LevelNPCMgr.h"
#include "level/LevelStuffMgr.h"

class GameUI : public UPanelBase<GameUI> {
public:
    static constexpr const char* C_NAME = "GameUI";

    // ---- layout references
    engine::Ref<engine::Image> bgTran3D;          // kitchen background; its canvas orders the customers
    engine::Ref<engine::Image> throwImg;          // lose-condition icon
    engine::Ref<engine::Image> targetImg;         // target icon; flying coins and likes end here
    engine::Ref<engine::Image> targetSld;         // target bar (filled)
    engine::Ref<engine::Text> targetNum;          // "progress/target"
    engine::Ref<engine::Image> doubleHitTimeSld;  // combo timer bar (filled)
    engine::Ref<engine::GameObject> sldBgObj;     // combo bar background
    engine::Ref<engine::Text> doubleHitTxt;
    engine::Ref<engine::Text> npcNumTxt;          // customers still to come, or seconds left
    engine::Ref<engine::Image> lvImg;             // level-type icon
    engine::Ref<engine::Transform> fingerTran;    // first-dish hint finger
    engine::Ref<engine::Transform> decorateParent;  // one trash bin per kitchen layout
    engine::Ref<engine::GameObject> countDown3Obj;  // start countdown
    engine::Ref<engine::GameObject> countDown5Obj;  // last-seconds countdown, with an animator
    engine::Ref<engine::Image> deskImg;
    engine::Ref<engine::GameObject> topSldObj;      // target group (not in endless levels)
    engine::Ref<engine::GameObject> specialLvObj;   // endless-score group
    engine::Ref<engine::Image> specialCoinImg;
    engine::Ref<engine::Text> specialScoreTxt;
    engine::Ref<engine::Text> maxScoreTxt;
    engine::Ref<engine::GameObject> maxScoreObj;
    engine::Ref<engine::GameObject> emptyObj;       // input blocker: start countdown, time out
    engine::Ref<engine::Transform> diffuseTran;     // this layout's trash bin (set at creation)
    engine::Ref<engine::Transform> LevelParent;     // child "LevelParent", holder of the kitchen layout

    // ---- tunables (layout values; these defaults where the layout sets none)
    float boubleHitTime = 5;        // combo window, seconds
    float goldTargetPercent = 0.5f; // lowest patience share a customer pays for
    float NPCBackHpPercent = 0.25f; // patience share given back per served dish
    bool test = false;              // developer switch: no customer comes
    float cntdownTime = 5;          // start countdown, seconds
    DataClassManager::StuffColorGradual stuffColor;
    DataClassManager::GameUIParametData parametData;
    std::vector<DoubleData> doubleDataArr;
    std::vector<engine::Ref<engine::Transform>> gameCurAniList;  // images showing the chapter coin

    // ---- run-time state
    std::unique_ptr<LevelStuffMgr> stuffMgr;
    std::unique_ptr<GameLevelMgr> levelMgr;
    std::unique_ptr<LevelNPCMgr> npcMgr;
    int bgSortOrder = 0;
    int trashIndex = 0;
    bool isShowDouble = true;
    bool isOpenDownTime = false;
    int downTime = 0;
    float waitTime = 0;
    float doubleHitWaitTime = 0;
    int npcTotalCnt = 0;
    bool showLostUI = false;
    GameStateType gameState = GameStateType::NONE;
    int starTargetNum = 0;
    bool isRun = true;
    int curLevelType = 1;
    int endlessScore = 0;
    float guideTime = 1;
    bool isGuide = false;
    bool isInLevelUp = false;

    // The live level panel, or null (no log line, unlike Instance()).
    static GameUI* Live();
    // Opens the panel "GameUI"; everything else happens when it is created.
    static void Show();

    // The one way to change the level state.
    void SetGameSate(GameStateType state, bool hideCountDown = false, bool playAudio = false);
    // The clock of timed levels; run by the frame loop.
    void CheckGameIsOver();

    // ---- display updates (customers and rescue)
    void FlushTopTargetNum(int curNum);
    void FlushNPCNum();
    void SetNPCTotleCnt(int addCnt);
    void SetDownTime(int time);
    void FlushPlayerDoubleHit(int hitNum);

    // ---- buttons and callbacks
    void OnPauseClick();
    void OnPauseClose();
    void OnSpecialFunc() { OnPauseClick(); }
    void OnClickClose();
    void OnGoldClick(engine::GameObject* obj);
    void OnGoldFlyEnd();
    void OnLevelBackFunc();
    void OnLevelUpClick() {}
    void ClickTest();

    bool IsInLevelUp() const { return isInLevelUp; }
    void SetShowLostUI() { showLostUI = false; }
    void CalculateSkillType() { SetGameSate(GameStateType::Pause); }
    void PlayHeroSkill() { OnSkillPlayEnd(); }

    // The developer win (the test button and the key W): Over, and the result shown as won with
    // 9999 as its figure. Callers check the developer build.
    void ShowDeveloperWin(LevelNPCMgr* npc);

protected:
    void _Awake() override;
    void _OnDisable() override;
    void Update() override;

private:
    void InitData();
    void InitUI();
    void InitMgr();
    void InitTopInfo();
    void JudgeNeedFirstFoodGuide();
    void ShowGameBg();
    void OpenCountDown();
    void PlayCountDown();
    void OnSkillPlayEnd();
    void UpdateDoubleHit(float dt);
    void CheckIsOpenOptionGuide(float dt);
    // The forced tutorial runs in level 7: its clock stands still.
    bool CheckIsInGuide() const;
    const UDataLevel* LevelRow() const { return levelMgr ? levelMgr->UData() : nullptr; }

    engine::TimerId countDownCall_ = 0;
};
