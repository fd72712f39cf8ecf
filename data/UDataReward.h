#pragma once
// UDataReward: one item and its amount, as reward texts ("itemId_count") and offers carry them.
#include <cstdint>

struct UDataReward {
    int32_t itemId = 0;
    int32_t count = 0;
    bool operator==(const UDataReward&) const = default;
};
