#pragma once
// AutoBuildItem: one building slot of the idle screen. An open building runs a repeating collect
// cycle while the screen is shown: its circle fills over the collect time T and each full circle
// pays the building's income per cycle, as the building earns it at that moment (an upgrade, a
// buff or a double income started meanwhile counts at once). A cycle of T = 0 runs once a second,
// with the circle hidden and the coins kept up. A closed building shows grey, locked, with the
// level that opens it, and ignores taps; a tap on an open one opens its upgrade window.
//
// Cycles: MoveCircle starts one only while isCanRemoveListener is set (no cycle of this item runs)
// and clears it; the screen's hide kills every cycle and sets it again (ResetBuildRemove). A time
// upgrade sets isChangeTime: the cycle then running ends at its old length and the next one, of
// the new length, starts at once, whichever page is shown.
#include "data/UDataAuto.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/motion/Tween.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class AutoBuildItem : public engine::Component {
public:
    static constexpr int kBuildsPerPage = 4;

    // ---- layout
    engine::Ref<engine::Image> buildIcon;
    engine::Ref<engine::Button> clickBtn;
    engine::Ref<engine::Text> buildNameText;
    engine::Ref<engine::Image> timeCircleImg;  // its parent is the circle's holder
    engine::Ref<engine::GameObject> levelObj;  // an upgrade is affordable
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Text> lockText;
    engine::Ref<engine::GameObject> coinEffect;

    // ---- state
    const UDataAuto* curAutoData = nullptr;  // set once the building is open
    float autoTime = 0;
    double autoBenefit = 0;
    bool isChangeTime = false;
    int curBuildIndex = 0;
    bool isCanRemoveListener = true;
    engine::Tween curCircleTwe;

    // Shows building `autoData` as slot curIndex; an open building starts its cycle.
    void Init(const UDataAuto& autoData, int curIndex, bool showFront);
    // Takes the building's current T and B; changeTime makes the next cycle use the new T (and a
    // call without it leaves a restart already asked for).
    void GetAutoData(const UDataAuto& autoData, bool changeTime);
    // levelObj shows when the idle money reaches a price of a track below its maximum.
    void UpdateLevelHint();
    void MoveCircle(const UDataAuto* autoData);
    void ShowBuild(const UDataAuto& baseData);
    // The slot shows on its page: 0-3 on the front page, from 4 on the back page.
    void UpdateShow(bool showFront);
    void ShowCoinEffect();
    // Kills the cycle of an open building; the item may start one again.
    void RemoveListener();
    void SetRemoveListener(bool canRemove) { isCanRemoveListener = canRemove; }

    // The building's tap: its upgrade window, for an open building.
    void ClickBuild();

    // One full circle: pays the income, shows the coins, refreshes the screen.
    void Collect();
};
