#pragma once
// LevelUI: the station upgrade screen of one upgrade section: a card per station row of the
// section (LevelStuffItem, table order), the chapter coins and the diamonds. Opened from the map's
// upgrade buttons, the pre-level window (with a back action) and the win screen; made anew on
// every opening and destroyed on closing, which runs the back action, or opens the chapter map
// without one.
//
// A level is paid in chapter coins, for a coin shortfall in diamonds (ten coins a diamond), or
// once a day by a rewarded video (the video offer, IsShowWatchVideoBtn). The recommended station
// (StuffDataManager, in the section numbered like the current chapter) carries a red dot.
//
// Stored (ints): "LevelUpWatchTimes" (1 once today's video upgrade is used), "LevelUpWatchFailTime"
// (upgrade videos failed today); the boot's daily reset clears both.
//
// Opening runs the tutorial's screen check ("LevelUp") when checkGuide is set; closing and every
// upgrade put the screen hint away, so its finger never stays over another screen.
#include <functional>
#include <vector>

#include "economy/LevelStuffItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/UPanelBase.h"

class LevelUI : public UPanelBase<LevelUI> {
public:
    static constexpr const char* C_NAME = "LevelUI";
    static constexpr const char* kGuideName = "LevelUp";  // the upgrade screens' tutorial name

    // ---- layout references and values
    engine::Ref<engine::RectTransform> levelItemPar;  // the cards' holder (a scroll view's content)
    engine::Ref<engine::GameObject> levelItem;        // the card template, kept inactive
    engine::Ref<engine::Text> coinCountText;
    engine::Ref<engine::Text> diamodCountText;
    engine::Ref<engine::Image> coinIcon;      // the chapter coin's picture beside its count
    engine::Ref<engine::GameObject> testObj;  // the developer's section buttons
    int watchFailTime = 3;
    int videoOpenLevel = 5;
    bool checkGuide = false;
    int columns = 3;  // the cards' grid
    engine::Vector2 cardSize{320, 380};
    engine::Vector2 cardSpacing{24, 20};

    // ---- state
    int curSection = 0;
    int curChapterId = 1;
    int curOpenMaxLvId = 0;
    std::function<void()> backAction;
    std::vector<engine::Ref<LevelStuffItem>> items;

    static void Show(int stuffSection, std::function<void()> backAction);
    // The screen while it is open; null (not logged) otherwise.
    static LevelUI* Live();

    // Whether open cards below their maximum offer the free video upgrade: a rewarded video can
    // be offered, today's is not used, fewer than watchFailTime failed today, and the chapter's
    // passed level reaches videoOpenLevel.
    bool IsShowWatchVideoBtn() const;
    // Every card drawn again, the video offer, red dot and recommendation computed anew.
    void UpdateLevelUI();
    // After a failed video: once the day's failures reach watchFailTime, the cards lose the offer.
    void UpdateVideoFail();
    void UpdateRedDot();
    void ShowCurrencyUI(int changedId);

    void ClickClose();
    // Developer builds only: the next (isAdd) or previous section's cards added to the list.
    void ClickTest(bool isAdd);

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;
    void Start() override;

private:
    void InitData();
    void ShowLevelUI(int stuffSection);
    void PlaceCards();
    void ClearCards();
};
