#pragma once
// AutoModeUI: the idle restaurant's main screen, opened over the chapter map (which only hides).
// It shows the player's head, title and nickname, the idle money, the income per second, the
// diamonds, the street of buildings on two pages of four with the road and the train track, and
// the buttons of the idle windows. Buildings earn only while it is shown: each open building runs
// its collect cycle (AutoBuildItem); time away is paid as offline earnings when it is shown again.
//
//   frame       InitData, InitUI (once, when created); UpdateData, ShowUI (each show);
//               ResetBuildRemove (each hide); each frame ShowDoubleTime, AddPhoneListener,
//               CheckAutoGuide, ShowSpcialTimeDown
//   refreshes   UpdateBenefitUI, ShowSecBenefit, UpdateCurrcy, UpdateBuildLvInfo, UpdateRoad,
//               UpdateTrain, ShowUserHead, ShowUserName, CheckBuildRed, CheckAceleRed, CheckRedPoint
//   buttons     ClickBack, ClickAccelerate, ClickVideoDouble, ClickBuild, ClikcUserSet, ClickTest,
//               ClickSpcialBene, ClickChangeBuild
//   boosts      UpdateDoubleData, DoubleCutingCall, DoubleCutEdnCall, GetOfflineBenefit,
//               ShowOffline, RecordOfflineTime, GetSpecialEndTime, FlySpecailBeneStart,
//               FlySpecialBeneEnd, SpecialTimeDownCall
//
// Stored moments: "AutoOfflineTime" (when the player last left, or was last paid for being
// away), "AutoDoubleBenefitTime" (the end of double income, "" when none), "AutoSpecialTime" (the
// next flying chest). Time away is paid once: the payment on show and storing now are one durable
// step, and now is stored again when the screen hides and on the application's pause or quit
// notice while it is shown; after a kill with no notice the time since the last show counts as
// away. The start and the end of double income are each one durable step with their multiplier
// changes, and so is a chest's payment with its next moment.
//
// At most 8 buildings: two pages of four. A longer list is logged and its extra rows not shown.
#include <string>
#include <vector>

#include "data/UDataAuto.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class AutoBuildItem;

class AutoModeUI : public UPanelBase<AutoModeUI> {
public:
    static constexpr const char* C_NAME = "AutoModeUI";
    static constexpr int kMaxBuilds = 8;
    static constexpr int kDoubleHours = 3;
    static constexpr int kChestMinSeconds = 1800, kChestMaxSeconds = 3599;

    // ---- layout
    engine::Ref<engine::Text> userNameText, userRankText;
    engine::Ref<engine::Image> userHeadImg;
    engine::Ref<engine::Text> benefitText, diaNumText, userSecBenefit, doubleBenefitTime;
    engine::Ref<engine::Image> roadImg, pathwayImg;
    engine::Ref<engine::GameObject> aceleRedPoint, moneyRedPoint, rankRedPoint, buildRedPoint;
    engine::Ref<engine::Transform> buildPar, buildChild;
    // the page arrows: each shows while the other page is shown
    engine::Ref<engine::GameObject> frontPageBtn, backPageBtn;
    // the flying chest
    engine::Ref<engine::Transform> specialBenefitTra;
    engine::Ref<engine::Button> specialBeneBtn;
    std::vector<engine::Ref<engine::Transform>> specialFlyPos;
    float specialMoveEndPos = 0;
    float specialMoveTime = 1;
    int specialFlyTime = 30;  // minutes between chests
    // thresholds
    int offlineOpenTime = 300;  // seconds away before the offline window opens
    int guideTrainNum = 4;      // the train guide at 10^n idle money
    int guideRankNum = 6;       // the ranking at 10^n idle money

    // ---- state
    // The profile refreshes run, by name ("ShowUserHead", "ShowUserName"), in order: what the
    // profile window's tests look at. Only those two record: they run at a show or on a change.
    std::vector<std::string> calls;
    std::vector<UDataAuto*> baseAutoData;
    std::vector<engine::Ref<AutoBuildItem>> buildUIList;
    bool isShowFront = true;
    int curOpenBuildCount = 0;
    double curAllBenefit = 0;
    std::string curTopPanelName;
    bool isApplyRank = false, isEndRank = false;
    float endTime = 0, reduceTime = 0;  // double income: seconds left when read, seconds since
    bool isCanCut = false;
    float curOfflineTime = 0;
    bool isDownSpecialTime = false;
    int specialEndTime = 0;
    float specialReduceTime = 0;
    int curSpecialFlyPosIndex = 0;

    // The idle screen while it exists (shown or hidden), else null; never logs.
    static AutoModeUI* Live();
    // The screen when it is shown, else null.
    static AutoModeUI* Shown();

    void InitData();
    void InitUI();
    void CreatBuildCall(int index, engine::Transform* child);
    void UpdateData();
    void ShowUI();
    void UpdateBuildUI();
    void ResetBuildRemove();

    // Redraws the idle money from the stored total ("AutoAllBenefit").
    void UpdateBenefitUI();
    void ShowSecBenefit();
    void UpdateCurrcy();
    // Every building's upgrade hint.
    void UpdateBuildLvInfo();
    void UpdateRoad();
    void UpdateTrain();
    // The rank title and the head picture "head" + the stored head index.
    void ShowUserHead();
    // The nickname; in English a first "玩家" name becomes "player" (sent once to the account).
    void ShowUserName();
    void CheckBuildRed();
    void CheckAceleRed();
    void CheckRedPoint();
    // The train guide, once per player, while this screen is on top.
    void CheckAutoGuide();

    void ClickBack();
    void EscListener() { ClickBack(); }
    void ClickAccelerate();
    void ClickVideoDouble();
    void ClickBuild();
    // The head picture: opens the profile window.
    void ClikcUserSet();
    // The test button (shown only in a developer build): opens the panel "TestAutoDataWindows".
    void ClickTest();
    void ClickSpcialBene();
    void ClickChangeBuild(bool showFront);

    // ---- double income
    void UpdateDoubleData();
    void ShowDoubleTime();
    void DoubleCutingCall(float remaining, const std::string& text);
    void DoubleCutEdnCall();
    // Seconds of double income left; ≤ 0 when none runs.
    static int GetDoubleBenefitTime();
    // Starts it, or adds kDoubleHours while it runs (the multipliers doubled only at its start).
    static void StartDoubleIncome();
    // Its end: the multipliers halved, in one step with clearing its stored end.
    static void EndDoubleIncome();
    // ---- offline earnings
    void GetOfflineBenefit();
    void ShowOffline();
    static void RecordOfflineTime();
    void AddPhoneListener();
    // ---- the flying chest
    void GetSpecialEndTime();
    void ShowSpcialTimeDown();
    void FlySpecailBeneStart();
    void FlySpecialBeneEnd();
    void SpecialTimeDownCall();
    int GetSpecialFlyIndex() const;
    // ---- the one-hour boost: its red dot shows while it can be taken
    static bool IsAccelerateReady();

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayDoubleAttention(bool play);
    void ShowPageButtons();

    int noticeId_ = 0;
    bool shown_ = false;
    engine::Tween attention_;
};
