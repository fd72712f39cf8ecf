// Fills the links the economy's and the idle restaurant's windows keep into the chapter map
// (economy/EconomyLinks.h, idle/IdleLinks.h), and the map's answers to them. Runs from a static
// initialiser, so every program linking the screens is wired.
#include "economy/EconomyLinks.h"
#include "engine/core/GameObject.h"
#include "idle/IdleLinks.h"
#include "screens/MenuUI.h"

void MenuUI::UpdateLevelEnergyUI() {
    ShowPowerData();
    ShowLevelGift();
}

void MenuUI::ServerGiftBuySuccess() {
    isServerTimeDown = false;
    if (serverGiftImg) serverGiftImg->gameObject()->SetActive(false);
}

namespace {
// The map when it exists (shown or hidden under another screen).
MenuUI* Map() {
    MenuUI* map = MenuUI::Instance();
    return map && engine::IsAlive(map) ? map : nullptr;
}

[[maybe_unused]] const bool kFilled = [] {
    EconomyLinks::Links& e = EconomyLinks::Get();
    e.updateLevelEnergyUI = [] {
        if (MenuUI* map = Map()) map->UpdateLevelEnergyUI();
    };
    e.serverGiftBuySuccess = [] {
        if (MenuUI* map = Map()) map->ServerGiftBuySuccess();
    };
    IdleLinks::Get().menuShow = [] { MenuUI::Show(); };
    return true;
}();
}  // namespace
