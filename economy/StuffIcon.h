#pragma once
// StuffIcon: one station's card on the older upgrade panel (LevelUp), its object named with the
// row id: the station's picture for its level with its slot count, "Lv. N name", what the next
// level changes (coins per dish, slots, make time: now and after) and its price, or for a station
// at its maximum or still locked what it has. While the panel allows videos, a station may rise
// by watching rewarded videos instead: (level - 1) + section of them per level, counted per row
// in "StuffWatchVideoTimes" (entries "id;videos" joined by '|').
//
// The upgrade button pays in chapter coins (page 8); a coin shortfall opens UpGradeUI, where the
// rest is paid in diamonds. A level gained plays the card's animation (the picture shrinks, the
// sound, the new picture grows, the effect for 1 s) and reports to the panel through BackFunc.
// What the level gives (stored level and slots, the queue of a running level, the day's task)
// is settled at the answer itself, so a purchase answered after the panel is gone still counts.
#include <functional>
#include <memory>

#include "data/DataPayItem.h"
#include "data/UDataStuff.h"
#include "economy/PayButtonConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

class StuffIcon : public engine::Component {
public:
    using LvUpBack = std::function<void(const UDataStuff*, bool)>;

    static constexpr float kIconSize = 160;  // the picture's longer side
    static constexpr float kShrinkSeconds = 0.5f, kGrowSeconds = 0.2f, kEffectSeconds = 1.f;
    static constexpr const char* kUpgradeSound = "餐具人物升级音效";

    // ---- layout references
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> stuffImg;
    engine::Ref<engine::Text> goldNumTxt;         // the price area's label (PayButtonConfig fills it)
    engine::Ref<engine::GameObject> maxLvTran;    // the maximum's mark
    engine::Ref<engine::GameObject> goldTran;     // the price area with the upgrade button
    engine::Ref<engine::Text> lvOpenTxt;          // the level that opens a locked station
    engine::Ref<engine::GameObject> data1Tran;    // what the next level changes
    engine::Ref<engine::GameObject> data1Gold, data1Time, data1Num;  // texts "starNum", "endNum"
    engine::Ref<engine::GameObject> data2Tran;    // what the station has
    engine::Ref<engine::GameObject> data2Gold, data2Time, data2Num;  // text "starNum"
    engine::Ref<engine::GameObject> effectTran;
    engine::Ref<engine::GameObject> redPointTran;
    engine::Ref<engine::Image> data1Img, data2Img;  // the two value areas' plates
    engine::Ref<engine::Image> stuffNumImg;         // "num_" + the owned slots, above one slot
    engine::Ref<PayButtonConfig> payConfig;
    engine::Ref<engine::GameObject> watchVideoBtn;
    engine::Ref<engine::Text> watchTimeTxt;
    engine::Ref<engine::GameObject> videoRedDotObj;

    // ---- state
    const UDataStuff* stuffData = nullptr;
    LvUpBack BackFunc;
    std::function<void()> WatchVideoFail;
    bool isCanClick = true;   // false while the card animates
    bool isShowIcon = false;  // the second '_' field of the row's StuffType is 1
    std::shared_ptr<const DataPayItem> payItem;

    // curLevel: the chapter's passed level; openVideo: the panel allows videos now.
    void InitStuffIcon(const UDataStuff* stuffData, LvUpBack OnLvUpBackFunc, bool isShowRedPoint, int curLevel,
                       bool openVideo, std::function<void()> WatchVideoFail);

    void OnUpgradeClick();
    void OnWatchVideoClick();
    // A coin shortfall's other offer, which nothing calls: a low spender with a video to offer
    // may watch one for 100 to 299 coins (times the chapter's passed levels / 10, at least once);
    // if it fails, and for the classes 1 to 4, the diamond window opens.
    void NotMoneyFull();
    // The level gained shown: shrink, sound, the new picture, the effect; then BackFunc(row, true).
    void PlayLvUpAnim();

    // Videos watched towards the row's next level ("StuffWatchVideoTimes"); 0 when none.
    static int WatchedVideos(const UDataStuff* row);
    // Videos a level costs: (level - 1) + the row's section.
    static int VideosForLevel(const UDataStuff* row, int level) { return level - 1 + row->section; }

private:
    engine::Routine LvUpAnim();
    void ShowPreview(int level, int owned);
    void ShowPlain(int level);
    int shownLevel_ = 0;
    bool upgradable_ = false;
};
