#pragma once
// UPayContentCheck: the pay configuration against the game's content. Every purchase the game
// makes has a usable price row (shop rows, energy for diamonds, the item-offer rows by their own
// ids, each bringing its item, task swaps, each station level, the gift packs sold for money, the
// rescue offer's packs, each bringing a rescue item, coin and diamond top-ups); each charge point
// a row names is in the pay configuration and in the boot scene's charge-point table at one price;
// each row's rewards read and name rows that exist. Reads the loaded tables and pay configuration.
#include <string>
#include <vector>

namespace USDKUtils {

class UPayContentCheck {
public:
    // One line per fault; empty when the content agrees.
    static std::vector<std::string> Run();
    // The boot scene's charge points: id and Google Play price ("Scenes/Boot").
    static std::vector<std::pair<int, float>> BootChargePoints();
    // The packs the rescue offer's layout lists beside its item ("UIPrefabs/UseItemUI").
    static std::vector<int> RevivePacks();
};

}  // namespace USDKUtils
