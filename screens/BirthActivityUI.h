#pragma once
// BirthActivityUI: the map of the birthday activity (chapter 21001): one node per activity level
// along a winding path, opened one by one, with a marker on the next level; four stage boxes
// that open after 5, 10, 15 and 20 passed levels; a cookie bar towards the one-time egg of 100
// cookies (item 24); the diamond count; and the way back to the chapter the player came from.
//
// Index: layout references; values; opening; taps; refreshes used by the egg window.
//
// Layout contract: levelPar holds the nodes (levelChildList, in map order), each with "Level"
// (the button) holding "LevelIcon" and "numBG/Text". A stage box (saveRewardUIList, a layout
// object of RewardObj, boxLight, boxImg, rewardItemPar) has an Animator on boxImg's object, run
// while the box can be claimed. The scroll step of one level is 75/1860 of the scroll range,
// so the layout spaces its nodes by that share of the range.
//
// Back (also the back key): the panel hides (kept) and the chapter it was opened from becomes
// current again, else the chapter stored when an activity level started, and the map opens.
// Without it the stack would reopen the map with the activity still the current chapter.
#include <array>
#include <vector>

#include "data/UDataAcChapter.h"
#include "data/UDataLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/UPanelBase.h"
#include "kit/UIClassManager.h"

class BirthActivityUI : public UPanelBase<BirthActivityUI> {
public:
    static constexpr const char* C_NAME = "BirthActivityUI";
    static constexpr int kChapterID = 21001;
    static constexpr int kEggCookies = 100;
    static constexpr const char* kBoxIconPrefab = "UIPrefabs/GameIcon/ACBoxIcon";
    static constexpr const char* kCookiePrefab = "UI/CookiePrefab";

    // ---- layout references (declaration order)
    engine::Ref<engine::Transform> levelPar;
    engine::Ref<engine::Text> showDiaCountUI;
    engine::Ref<engine::Image> eggSliderImg;
    engine::Ref<engine::Text> eggProText;
    engine::Ref<engine::ScrollRect> s_rect;
    engine::Ref<engine::Transform> curLevelTopEff;
    engine::Ref<engine::GameObject> eggObj;
    std::vector<engine::Ref<engine::Transform>> levelChildList;
    std::vector<UIClassManager::ACBirthRewardUI> saveRewardUIList;
    std::vector<UIClassManager::ActivityLevelUI> levelChildComList;

    // ---- values
    float eggSliderTime = 1.0f;
    std::vector<UDataLevel*> baseActivityLevelData;
    std::vector<std::vector<ACBirthRewadData>> birthRwardList;
    int lastChapterID = 0;
    int curPassIndex = 0;
    int curPassLevel = 0;
    std::array<bool, 4> isShowBox{};
    std::array<int, 4> saveRewardNumList{5, 10, 15, 20};
    float mapPos = 0;

    // Makes the activity current, opens the map and the rules window over it, and remembers the
    // chapter to go back to.
    static void Show(int lastChapter);

    // ---- taps
    // Node i opens its level once the level before it is passed (node 0 always); a node beyond
    // the activity's level rows does nothing.
    void ClickLevelBtn(int index);
    void ClickRewardBox(int index);
    void ClickBack();
    void ClickOpenEggView();
    void ClickOpenInduce();

    // ---- used by the egg window and the box rewards
    // Scrolls to the next level and opens it; with every level passed, scrolls to the first
    // unclaimed box's stage instead.
    void MoveMapPos();
    void ShowCurrencyUI();
    void ShowEgg();
    void ShowRewardBox();
    // The cookies fly from the panel to the bar, and the bar fills to the new count.
    void ShowEggSlider();

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitLevelChild();
    void InitRewardBox();
    void ShowLevelState();
    void ShowEggProgress(float fill);
    void OnScrollChanged(engine::Vector2 position);
    void ScrollTo(float position);
    engine::Routine HideBoxPreview(int index);

    int scrollListener_ = 0;
    bool cookieFillStarted_ = false;
};
