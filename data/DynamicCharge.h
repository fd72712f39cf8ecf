#pragma once
// DynamicCharge: the publisher's limited-time offer as the SDK bridge hands it over: the address
// of the offer button's picture, its packs and the local date and time it ends. Declared with the
// game data, which keeps the offer, because the SDK bridge sits above the game data.
#include <string>
#include <vector>

#include "data/DynamicChargeItem.h"
#include "engine/services/DateTime.h"

struct DynamicCharge {
    std::string icon;                     // address of the offer button's picture
    std::vector<DynamicChargeItem> skus;  // the packs
    engine::DateTime endTime;             // when the offer ends (local time)
};
