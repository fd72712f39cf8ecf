#pragma once
// MenuUI: the chapter map, the main screen between levels. This file holds the level path: which
// chapter is shown, the nodes of its levels (open, passed, starred, key-locked, special), a tap
// on a node, the unlock of the next section with golden keys, the finder that scrolls to a level,
// the move to the next chapter, and the map's back key. The currencies, energy, star boxes and
// gift buttons of the same panel come with the map's top bar.
//
// Index: layout references; values; creation and first frame; the path; taps; scrolling.
//
// Layout contract: mapParent holds one map per chapter (chapter N at child index N − 1), each with
// "Bg/startView" and "Bg/endView" (their x positions span the scroll range) and "Level", whose
// child i is the node of the chapter's i-th level. A node has "Key", "Level" (the button) with
// "Level/stars/star1..3", "Level/numBG/Text" and "Level/LevelIcon", "SectionOpen" with "KeyNum"
// and "slider"; its child 2 holds the special-level coin.
//
// Stored: "IsOpenSection" (int: the key-locked level whose section was unlocked last),
// "SpecialLevelList" + chapter (entries level;variant joined by '|'), "GetLevelGift" (int).
#include <map>
#include <string>
#include <vector>

#include "data/UDataLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/UPanelBase.h"

class MenuUI : public UPanelBase<MenuUI> {
public:
    static constexpr const char* C_NAME = "MenuUI";
    static constexpr const char* IsOpenSection = "IsOpenSection";
    static constexpr const char* SpecialLevelList = "SpecialLevelList";
    static constexpr const char* GetLevelGift = "GetLevelGift";

    // ---- layout references (declaration order)
    engine::Ref<engine::GameObject> chapterRedObj, endlessDotObj;
    engine::Ref<engine::Text> endLessNameTxt;
    engine::Ref<engine::Text> goldTxt, diamondTxt;
    engine::Ref<engine::ScrollRect> s_rect;
    engine::Ref<engine::Text> powerTxt, downTimeTxt;
    engine::Ref<engine::GameObject> bookRedDotObj, taskRedDotObj;
    engine::Ref<engine::Transform> starPosTran;
    engine::Ref<engine::GameObject> maskObj;
    engine::Ref<engine::Transform> effectParentTran;
    engine::Ref<engine::GameObject> levelOpenEffObj;
    engine::Ref<engine::GameObject> watchVideoObj, endlessPowerObj;
    engine::Ref<engine::Image> goldImg;
    engine::Ref<engine::Text> timeGiftUI;
    engine::Ref<engine::GameObject> timeGiftBtn;
    engine::Ref<engine::Image> serverGiftImg;
    engine::Ref<engine::Text> serverGiftText, totleStarNumTxt;
    engine::Ref<engine::Image> sldVal;
    engine::Ref<engine::Transform> starTran, endTran, boxParent, lightParent;
    engine::Ref<engine::Text> chapterNameTxt;
    engine::Ref<engine::Transform> mapParent;
    engine::Ref<engine::GameObject> levelEnergyGift;
    engine::Ref<engine::Transform> mapStartView, mapEndView;
    std::vector<engine::Ref<engine::Transform>> nextSectionList;
    engine::Ref<engine::Transform> levelTran;
    std::map<const engine::GameObject*, int> lvObjDic;
    std::vector<engine::Ref<engine::Transform>> levelTranList;
    engine::Ref<engine::Transform> curLevelTran;

    // ---- values
    int openSpecialLevel = 10;   // levels passed in the chapter before special levels appear
    int birthOpneLevelNum = 0;   // passed level of chapter 1 that opens the activity
    int curChapterId = 1;
    std::vector<int> specialLevelList;
    std::map<const engine::GameObject*, int> boxDic;
    std::vector<UDataLevel*> levelDataList;
    float timeGiftRedeceD = 1;
    int endTime = 0;
    bool isTimeDown = false;
    float serverGiftRedeceD = 1;
    int serverGiftTime = 0;
    bool isServerTimeDown = false;

    static void Show();

    // ---- the path
    void InitLevelInfo();
    void CalculateSpecialLevel(int curPassLv);
    void InitEffect();
    void InitLevelBgData(engine::Transform* map);
    int FindLevelIndex(int level) const;
    int CalculateLevelIndex(int level) const;

    // ---- taps and answers
    void OnMapLevelClick(engine::GameObject* node);
    void OpenLevelInfoUI(const UDataLevel* levelData, int levelId);
    void OnLockClick(const UDataLevel* levelData);
    void OnFindLevel(const UDataLevel* levelData);
    void OnFindKeyClick(const UDataLevel* levelData);
    void EnterNextChapter();
    void OnChapterDeLockClick();
    void OnCookGameClick();
    void OnChapterStoryEnd();
    // Leaves for the title screen (also the back key).
    void OnBackLodingUI();

    // ---- scrolling
    void SetSViewMove(int index, bool setRotate);
    void OnScrollRectChanged(engine::Vector2 position);
    // Normalised scroll position of a node x between the map's two markers; 0 when the markers
    // stand at the same x.
    float NormalisedX(float x) const;

    // ---- top bar (filled with the map's currencies and timers)
    void ShowPowerData() {}
    void TimeGiftBuySuccess() {}
    void ShowLevelGift();
    // The level energy gift window took its gift: the energy and the gift button drawn again.
    void UpdateLevelEnergyUI();
    // The server offer was bought: its countdown stops and its button hides.
    void ServerGiftBuySuccess();

    // ---- routes to the other screens
    void OnChapterUIClick();
    void ClickAutoMode();
    void OnDailyTaskClick();
    void EnterAtlasUI();
    void ClickLevelGift();

    // Routine of the section unlock: the next section's nodes one by one, then the map again.
    engine::Routine ShowDelockLevel();
    bool IsUnlocking() const { return unlocking_; }

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;
    void Start() override;

private:
    void InitUI();
    void CheckUI();
    void SetBackKey();
    void TapNode(engine::Transform* node);
    const UDataLevel* LevelOfNode(const engine::GameObject* node) const;
    int Passed() const;

    int scrollListener_ = 0;
    bool unlocking_ = false;
};
