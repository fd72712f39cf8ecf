/*
 * Lets economy code call screens it does not include, by passing each call to a stored function
 * after RoomLink::Present has been told whether that function is set.
 */
#include "economy/EconomyLinks.h"

EconomyLinks::Links& EconomyLinks::Get() {
    // Built on the first call, so a static initialiser in another source file can fill the links
    // whatever order the files are initialised in.
    static Links links;
    return links;
}

void EconomyLinks::UpdateLevelEnergyUI() {
    if (RoomLink::Present(static_cast<bool>(Get().updateLevelEnergyUI), "EconomyLinks.updateLevelEnergyUI"))
        Get().updateLevelEnergyUI();
}

void EconomyLinks::ServerGiftBuySuccess() {
    if (RoomLink::Present(static_cast<bool>(Get().serverGiftBuySuccess), "EconomyLinks.serverGiftBuySuccess"))
        Get().serverGiftBuySuccess();
}

void EconomyLinks::CheckCurUIGuide(const std::string& uiName, int conType) {
    if (RoomLink::Present(static_cast<bool>(Get().checkCurUIGuide), "EconomyLinks.checkCurUIGuide"))
        Get().checkCurUIGuide(uiName, conType);
}

void EconomyLinks::HideScreenHint() {
    if (RoomLink::Present(static_cast<bool>(Get().hideScreenHint), "EconomyLinks.hideScreenHint"))
        Get().hideScreenHint();
}

void EconomyLinks::ShowPowerData() {
    if (RoomLink::Present(static_cast<bool>(Get().showPowerData), "EconomyLinks.showPowerData")) Get().showPowerData();
}

void EconomyLinks::TimeGiftBuySuccess() {
    if (RoomLink::Present(static_cast<bool>(Get().timeGiftBuySuccess), "EconomyLinks.timeGiftBuySuccess"))
        Get().timeGiftBuySuccess();
}
