#pragma once
// LevelUp: the older upgrade panel of one upgrade section, for the chapter map (state Enter) and
// for a running level (state Running, the level waiting behind it): one tab per station type of
// the section, a scrolling row of station cards (StuffIcon) per tab, the chapter coins and the
// diamonds. Nothing in the game opens it yet.
//
// The recommended station carries the red dot and chooses the first tab: on the map the upgrade
// suggestion of StuffDataManager, in a level the level's own station of the lowest level below
// its maximum (ties: the lower priority). A level raised here is stored at once; inside a level
// it is also queued in GameLvUpManager, whose GameLevelUpLogic, run by the back action the level
// gives, applies the queue to the stations already built.
//
// Videos may pay for levels while a rewarded video can be offered, fewer than dailyWatchCnt
// upgrade videos were watched today ("LevelUpWatchTimes"), fewer than watchFailTime failed
// ("LevelUpWatchFailTime") and the chapter's passed level reaches levelOpen.
//
// Closing (its button or the back key) destroys the panel and runs the back action; without one
// the screen hint is put away and the chapter map opens.
#include <functional>
#include <utility>
#include <vector>

#include "data/UDataStuff.h"
#include "economy/StuffIcon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/UPanelBase.h"
#include "level/GameStateType.h"

class LevelUp : public UPanelBase<LevelUp> {
public:
    static constexpr const char* C_NAME = "LevelUp";
    static constexpr int kArrowCards = 4;  // more cards than this scroll, with arrows
    static constexpr float kTabAlpha = 0.8f;

    // ---- layout values and references
    int dailyWatchCnt = 3;
    int levelOpen = 5;
    int watchFailTime = 3;
    float titleScale = 0.8f;
    engine::Ref<engine::Transform> titleParent;      // the tabs' holder
    engine::Ref<engine::GameObject> titleBtn;        // the tab template, kept inactive
    engine::Ref<engine::ScrollRect> scrollTran;      // the cards' horizontal scroll view
    engine::Ref<engine::GameObject> leftArrowObj, rightArrowObj;
    engine::Ref<engine::Text> diamondTxt, goldNumTxt;
    engine::Ref<engine::Image> goldImg;
    engine::Ref<engine::Text> levelUpName;           // the panel's title
    engine::Ref<engine::RectTransform> itemParentTran;  // the scroll view's content
    engine::Ref<engine::GameObject> stuffItem;       // the card template, kept inactive
    engine::Vector2 cardSize{300, 760};
    float cardSpacing = 24;

    // ---- state
    int chapterCnt = 0;  // the section shown
    int curUIFlag = 0;   // the selected tab's station type
    const UDataStuff* stuffData = nullptr;  // the recommended row
    std::function<void()> OnLevelUpBack;
    GameStateType stateType = GameStateType::Enter;
    std::vector<engine::Ref<engine::GameObject>> titleBtnList;
    std::vector<engine::Ref<engine::Button>> btnList;
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> titleDic;  // tab -> station type
    bool isShowRedDot = false;
    std::vector<engine::Ref<StuffIcon>> stuffIconList;

    static void Show(std::function<void()> OnBackFunc, GameStateType gameState, int stuffSection);
    // The panel while it is open; null (not logged) otherwise.
    static LevelUp* Live();
    // What a level raised on the panel gives besides the level itself, also when the panel is
    // gone by the time it is answered: the screen hint away, the row queued for a running level,
    // its video count dropped, the day's upgrade task counted.
    static void OnUpgraded(const UDataStuff* row);

    // Texts, recommendation, red-dot flag and the cards of the selected tab, anew.
    void Refresh();
    void SelectTab(int type);
    // Whether the cards may offer videos now.
    bool IsVideoOpen() const;

    void OnCloseClick();
    void OnShopClick();
    void OnLeftArrowClick();
    void OnRightArrowClick();

protected:
    void _Awake() override;
    void _OnEnable() override;
    void _OnDisable() override;
    void Start() override;

private:
    void ShowCurrency(int changedId);
    void FindRecommend();
    void CreateTabs();
    void ShowTabLook();
    void ShowCards();
    void PlaceCards(int count);
    void UpdateArrows();
    void OnCardBack(const UDataStuff* row, bool success);
    void OnVideoFail();
    int scrollListener_ = 0;
};
