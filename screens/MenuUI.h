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
    std::vector<int> levelStars_;  // the stars of each of levelDataList, read once per InitLevelInfo
    uint64_t levelStarsFrame_ = 0;  // the frame levelStars_ were read in: within it they stand
    int ChapterStars(int chapter) const;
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

    // ---- top bar: currencies, energy, star bar and boxes, gift and offer timers
    // (screens/MenuTopBar.cpp). The box index is the box's child index under boxParent, 0 first.
    //
    // Stored: "FreeGiftEndTime" and "NextGiftShowTime" (the free pack's period and its next
    // showing), "ADChiefEndTime" (the video build's chef pack), read with the infinite-energy keys
    // of PowerTimeManager and "BuyServerGiftCount" of ServerDataManager.
    static constexpr float kGiftHours = 6;    // the free pack is offered this long
    static constexpr int kGiftPauseDays = 2;  // then hidden this long
    static constexpr int kChefPackMinutes = 30;

    // The refresh each time the map is shown: back key, counter listener, red dots, currencies,
    // energy, scroll clamp, star bar, both gift timers, the coin icon, the offer picture and the
    // automatic gift offer.
    void ShowUI();
    // Any counter changed: coins, diamonds and the energy count drawn again.
    void OnBuyItemBack(int id);
    void ShowPowerData();
    // The energy timer added a point (or the timed infinite energy ran out).
    void OnPowerAdd();
    void InitChapterStarData(int chapter);
    void OnStarAwardClick(engine::GameObject* box);
    // The reward window's claim of box `index`: the box is recorded opened and the bar redrawn.
    void OnGetAwardBackFun(int index);
    void GetLocalEndTime();
    void GetServerGiftEnd();
    // Both timers read again, their accumulators reset; GetEndTime keeps the accumulators.
    void InitData();
    void GetEndTime();
    // The per-frame step of both countdowns.
    void ShowCutTime();
    void TimeGiftDown();
    // A gift pack was bought (from the pre-level window or a gift window).
    void TimeGiftBuySuccess();
    // The offer button's picture: the one the data layer fetched for the offer; without one the
    // button stays hidden, and a fetch still running sets it when it lands while the map shows.
    void ShowServerBtnIcon();
    void ShowTimeGift(engine::Text* text, const std::string& value);
    // The automatic gift offer after a settled level (won or lost).
    void BounceGiftUI(int passLevel);
    void ShowLevelGift();
    // The level energy gift window took its gift: the energy and the gift button drawn again.
    void UpdateLevelEnergyUI();
    // The server offer was bought: its countdown stops and its button hides.
    void ServerGiftBuySuccess();
    // The offer button waits for the data layer's picture.
    bool IsAwaitingOfferPicture() const { return awaitingOfferPicture_; }

private:
    void RefreshCurrencies();
    // What the top bar shows of the chapter: its name, coins and coin icon, stars and boxes (again
    // after moving to the next chapter).
    void ShowChapterTopBar();
    // Shows the offer button when its countdown runs and its picture is set.
    void ShowOfferButton();
    bool SetOfferPicture();
    // While the offer button waits: its picture once the data layer's fetch lands with one.
    void WatchOfferPicture();
    static bool IsVideoBuild();
    bool awaitingOfferPicture_ = false;
    bool offerPictureSet_ = false;

public:

    // ---- routes to the other screens (the layout's buttons; the map hides with HidePanelSelf,
    // destroyed only for the chapter list, the upgrade screen and the title)
    void OnChapterUIClick();
    // The idle restaurant once level 10 is passed, the map kept under it.
    void ClickAutoMode();
    // The activity map once chapter 1's passed level reaches birthOpneLevelNum, the map kept.
    void ClickBirthActivity();
    // The shop on its item tab; its close refreshes the map.
    void ClickShop();
    // The coin add button: the video coin pack in the video build, else the shop.
    void OnGoldBuyClick();
    // The shop closed: the map drawn again as when it is shown.
    void OnBuySuccess(bool isOk);
    // The gift-pack button: 20001; in the video build 20010 unless its countdown runs.
    void ClickTimeGift();
    // A gift pack drawn uniformly: 20006-20007 in the video build, else 20002-20008.
    void ClickForeverGift();
    // The server offer window once all its pack pictures are fetched.
    void ClickDyGift();
    void ClickLevelGift();
    // The energy shop while energy is below full and not infinite for good.
    void OnBuyPowerClick();
    void OnDailyTaskClick();
    void EnterAtlasUI();
    // A rewarded video: 20 diamonds and one item 108, shown in the reward window.
    void WatchVideoGetAward();
    // The upgrade screen of the section of the next level to play.
    void ClickLevelUp();
    void OnLevelUpClick(int section);
    // 1 when nothing of the current chapter is passed yet (its next level is then curLevel + 1),
    // else 0.
    int IsNeedAddLevel(int curLevel) const;
    // The developer test panel (its button shows only in a developer build).
    void TestBtn();

    // Routine of the section unlock: the next section's nodes one by one, then the map again.
    engine::Routine ShowDelockLevel();
    bool IsUnlocking() const { return unlocking_; }

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void InitUI();
    // The video and test buttons' visibility, set once when the map is created.
    void InitRouteButtons();
    void CheckUI();
    void SetBackKey();
    // The scroll clamp as a listener of the map's scroll view (once while shown).
    void ListenToScroll();
    void TapNode(engine::Transform* node);
    const UDataLevel* LevelOfNode(const engine::GameObject* node) const;
    int Passed() const;

    int scrollListener_ = 0;
    bool unlocking_ = false;
};
