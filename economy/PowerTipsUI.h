#pragma once
// PowerTipsUI: the warning shown when the player leaves a level: the level's name and the energy
// it costs (the endless icon for an endless level). Exit leaves the level; close runs the
// caller's action at once and, 0.3 s later, lets the level run again and hides the warning.
#include <functional>
#include <string>

#include "data/UDataLevel.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/UPanelBase.h"

class Popup;

class PowerTipsUI : public UPanelBase<PowerTipsUI> {
public:
    static constexpr const char* C_NAME = "PowerTipsUI";
    static constexpr const char* kEndlessIcon = "endlessicon";
    static constexpr const char* kEnergyIcon = "Img_energy";

    engine::Ref<engine::Text> levelNameTxt;
    engine::Ref<engine::Image> powerIcon;
    engine::Ref<Popup> popAnim;
    std::function<void()> actionFunc;

    static void Show(const std::string& str, const UDataLevel* levelData, std::function<void()> actionFunc);
    void ClickExit();
    void ClickClose();

protected:
    void _Awake() override;
};
