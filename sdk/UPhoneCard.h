#pragma once
// USDKUtils::UPhoneCard: the operator of the player's SIM card as the store-call layer sees it
// (inside the editor the linker's substitutes). False without the purchase coordinator. Nothing in
// the game asks.
namespace USDKUtils {

class UPhoneCard {
public:
    static bool IsCTCard();
    static bool IsCMCard();
    static bool IsCUCard();
};

}  // namespace USDKUtils
