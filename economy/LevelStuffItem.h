#pragma once
// LevelStuffItem: one station's card on the upgrade screen (LevelUI), its object named with the
// row id: the station's picture for its level (a bag with a lock while locked), its name and
// level, and a button showing what the next level costs: the chapter coins, "free" with the day's
// video upgrade, the maximum reached, or nothing while locked. The recommended station carries the
// red dot.
//
// The button upgrades at once during the tutorial (coins, through the purchase flow), else opens
// the detail window (LevelInfoWindows). After an upgrade the card shows the upgrade effect for
// 1.5 s.
#include "data/UDataStuff.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

class LevelStuffItem : public engine::Component {
public:
    static constexpr float kIconSize = 150;       // the picture's longer side
    static constexpr float kEffectSeconds = 1.5f;

    // ---- layout references
    engine::Ref<engine::Image> btnBG;
    engine::Ref<engine::Image> stuffIcon;
    engine::Ref<engine::Image> costIcon;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> redDot;
    engine::Ref<engine::GameObject> vTagObj;
    engine::Ref<engine::GameObject> levelEffect;
    engine::Ref<engine::Text> nameText;   // the station's name, "???" while locked
    engine::Ref<engine::Text> levelText;  // its level, empty while locked

    // ---- state
    const UDataStuff* curStuffData = nullptr;
    int curStuffLevel = 0;
    bool isOpen = false;
    bool isShowVideo = false;

    void Show(const UDataStuff* row, bool isOpen, bool isShowVideo, bool isShowRedDot, int recommendID);
    // Draws the card for its row as it stands (this may unlock a row whose opening level was
    // passed: its level becomes 1).
    void UpdateLevelInfo(bool isShowVideo, bool canShow, int recommendID);
    // The red dot alone: shown on an open card below its maximum when canShow and the card is the
    // recommended one.
    void UpdateRedDot(bool canShow, int recommendID);
    void ClickLv();
    engine::Routine ShowLvEffect();

    // What follows a paid upgrade of row (the tutorial's, the detail window's coin upgrade): the
    // new level's slots (flushSlots; a shortfall paid in diamonds gave them already), the day's
    // upgrade task, the toast; then, while they still exist, the card (effect, drawn again without
    // a red dot) and the screen's red dots. The screen hint is put away.
    static void OnUpgraded(const UDataStuff* row, engine::Ref<LevelStuffItem> card, bool flushSlots);

protected:
    void Awake() override;

private:
    engine::Vector2 costTextPos_{};  // the cost text's laid-out place, beside its icon
};
