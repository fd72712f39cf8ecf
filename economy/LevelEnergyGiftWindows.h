#pragma once
// LevelEnergyGiftWindows: the level energy gift, offered on the map for the passed level. For now
// a popup naming the level with a take and a close button. Taking it stores "GetLevelGift" = 1 (the
// map then hides its button) and has the map redraw its energy and gift button.
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "framework/UPanelBase.h"

class Popup;

class LevelEnergyGiftWindows : public UPanelBase<LevelEnergyGiftWindows> {
public:
    static constexpr const char* C_NAME = "LevelEnergyGiftWindows";

    engine::Ref<engine::Text> levelTxt;
    engine::Ref<Popup> popAnim;
    int curLevel = 0;

    static void Show(int curLevel);
    void ClickGet();
    void ClickClose();

protected:
    void _Awake() override;
};
