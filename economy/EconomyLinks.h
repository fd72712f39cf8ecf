#pragma once
// EconomyLinks: what the economy's windows call in the screens above them, which they may not
// include:
//
//   updateLevelEnergyUI   MenuUI::UpdateLevelEnergyUI(), the map's energy and level gift button
//   serverGiftBuySuccess  MenuUI::ServerGiftBuySuccess(), the map's server offer button
//   checkCurUIGuide       GuideDataManager::CheckCurUIGuide(screen, condition), a screen's tutorial step
//   hideScreenHint        OptionalGuideUI::HideUI(), the screen hint's finger (when it is shown)
//   showPowerData         MenuUI::ShowPowerData(), the map's energy display
//   timeGiftBuySuccess    MenuUI::TimeGiftBuySuccess(), the map's timed gift offer ended
//
// Filled from the screens' static initialiser; an empty link is reported once per run and does
// nothing, as a game without the map (and without the tutorial).
#include <functional>
#include <string>

#include "framework/RoomLink.h"

class EconomyLinks {
public:
    struct Links {
        std::function<void()> updateLevelEnergyUI;
        std::function<void()> serverGiftBuySuccess;
        std::function<void(const std::string& uiName, int conType)> checkCurUIGuide;
        std::function<void()> hideScreenHint;
        std::function<void()> showPowerData;
        std::function<void()> timeGiftBuySuccess;
    };
    static Links& Get();
    using Scoped = ScopedLinks<EconomyLinks>;

    static void UpdateLevelEnergyUI();
    static void ServerGiftBuySuccess();
    static void CheckCurUIGuide(const std::string& uiName, int conType);
    static void HideScreenHint();
    static void ShowPowerData();
    static void TimeGiftBuySuccess();
};
