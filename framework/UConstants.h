#pragma once
// UConstants: the framework's fixed ids: the item ids of coins and diamonds, and the publisher's
// package-name prefix.
#include <cstdint>

class UConstants {
public:
    static constexpr int32_t COIN_ID = 2;
    static constexpr int32_t DIAMOND_ID = 1;
    static constexpr const char* PKG_PATH = "com.pelr.";
};
