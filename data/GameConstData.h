#pragma once
// GameConstData: game-wide constants (sound group names, replay and order tuning, tutorial
// thresholds).
#include <cstdint>

class GameConstData {
public:
    // Sound groups.
    static constexpr const char* UIAudioPath = "UI";
    static constexpr const char* FXAudioPath = "FX";
    static constexpr const char* MusicAduioPath = "Music";

    // Factor on the coin target and on the coins earned when a three-star coin level is replayed.
    static constexpr float specialRate = 0.8f;
    // Most single-dish orders kept among the pre-built orders.
    static constexpr int32_t singleFoodCnt = 2;
    // Combo steps that raise the coin bonus; longer combos use the fifth.
    static constexpr int32_t maxDoubleHit = 5;
    // The result screen offers double coins by video only once the tutorial progress passed 23.
    static constexpr int32_t ShowDoubleAward = 24;

    // Declared values; no behaviour is bound to them here.
    static constexpr int32_t guideNpcTime = 3;
    static constexpr int32_t specialGuide6 = 10;
    static constexpr int32_t foodStick = 5;
    static constexpr int32_t specialGuide7 = 7;
    static constexpr int32_t specialLevelStoryId = 990;
};
