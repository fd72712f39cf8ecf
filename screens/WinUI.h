#pragma once
// WinUI: the result panel of a regular level, for a win and for a loss. A win is settled once,
// when the panel is shown: interstitial, star and chapter progress, energy refund, chapter coins
// with a delayed count-up of the combo part, 3 to 5 diamonds, daily tasks, the rating prompt
// after level 5, a pushed gift offer and the game-over log. The buttons then add double coins
// for a video, a retry, the upgrade screen, and the way back to the map (sometimes behind a
// forced video). A loss shows how far the target was reached.
//
// Index: layout references; the level; buttons; settlement; count-up.
//
// The count-up shows the coins rising from the base to the total by at least one coin a step,
// 0.1 s apart, and always ends on the total. While the forced video of the way back plays, the
// background and the retry ignore presses; the way back runs once.
//
// Stored: "IsOpenFiveStarUI" (int flag: the rating prompt was opened from here), "BouncePlayCount".
#include <string>

#include "data/UDataLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class GameLevelMgr;
class LevelNPCMgr;

class WinUI : public UPanelBase<WinUI> {
public:
    static constexpr const char* C_NAME = "WinUI";
    static constexpr const char* IsOpenFiveStarUI = "IsOpenFiveStarUI";
    static constexpr float kComboDelay = 3.5f;
    static constexpr float kCountStep = 0.1f;

    // ---- layout references (declaration order)
    engine::Ref<engine::Text> lvTxt;
    engine::Ref<engine::Transform> starParent;
    engine::Ref<engine::Text> awardGoldTxt;
    engine::Ref<engine::GameObject> failTargetObj;
    engine::Ref<engine::Text> failTargetTxt;
    engine::Ref<engine::Image> failSldImg;
    engine::Ref<engine::Image> failImg;
    engine::Ref<engine::GameObject> winTitleObj, failTitleObj;
    engine::Ref<engine::GameObject> boubleBtnObj;
    engine::Ref<engine::Text> powerTxt;
    engine::Ref<engine::GameObject> LevelUpBtn;
    engine::Ref<engine::Image> FailTargetImg;
    engine::Ref<engine::Image> goldImg;
    engine::Ref<engine::Text> diamondNumTxt;
    engine::Ref<engine::GameObject> doubleGoldNumObj;
    engine::Ref<engine::Text> doubleNumTxt;
    engine::Ref<engine::GameObject> goldKeyAwardObj;

    // ---- the level (its managers belong to the level panel; read while settling)
    GameLevelMgr* levelMgr = nullptr;
    LevelNPCMgr* npcMgr = nullptr;
    int finishNum = 0;
    bool isWin = false;
    int finialGoldNum = 0;

    static void Show(GameLevelMgr* lvMger, int finishNum, bool isWin, LevelNPCMgr* npcMgr);

    // ---- buttons
    void OnBgClick();
    void OnDoubleGoldCLick();
    void TryAgainClick();
    void OnItemLevelUpClick();
    void RecordPlayCount();

    // The steps of the count-up from current to total: at least one coin a step, the last one
    // the total itself.
    static int CountStep(int total);
    // The loss bar's fill: reached ÷ target in [0, 1]; full when the target is 0 or less.
    static float FailFill(int reached, int target);

    int StarWon() const { return star_; }
    int DiamondsWon() const { return diamonds_; }

protected:
    void _Awake() override;
    void _OnDisable() override;

private:
    void InitData(bool isWin);
    void InitWinData();
    void InitFailUI();
    void PlayState(const char* state);
    void ShowStarSlots(int shown);
    void LoadBack();
    engine::Routine CountUp(int total);

    const UDataLevel* row_ = nullptr;
    int star_ = 0;
    int diamonds_ = 0;
    bool waitingVideo_ = false;
    bool leaving_ = false;
};
