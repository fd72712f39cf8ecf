#pragma once
// LevelEnergyGiftWindows: the level energy gift, 30 minutes of timed infinite energy given once
// the current chapter's progress is above 4 (PowerTimeManager::TakeLevelEnergyGift). The map
// opens it with that progress. Taking it with the progress reached grants the minutes, stores
// "GetLevelGift" = 1 and has the map redraw its energy and hide the gift's button; before, it
// toasts "levelUpLock" with the level to pass. Either way, and on close, the window goes.
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class Popup;

class LevelEnergyGiftWindows : public UPanelBase<LevelEnergyGiftWindows> {
public:
    static constexpr const char* C_NAME = "LevelEnergyGiftWindows";
    // The level to pass: the first progress above PowerTimeManager::kLevelGiftAboveProgress.
    static constexpr int kOpenLevel = 5;

    engine::Ref<engine::Text> progressTxt;  // the chapter's progress towards the gift
    engine::Ref<Popup> popAnim;
    int curPassLevel = 0;

    static void Show(int curLevel);
    void ClickGet();
    void ClickClose();

protected:
    void _Awake() override;

private:
    bool closing_ = false;
};
