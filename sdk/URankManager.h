#pragma once
// USDKUtils::URankManager: the game's door to the daily best-score rank (URank): the all-time
// maxima, a distance, a finished game's score and the rank list.
#include <cstdint>
#include <functional>

#include "sdk/URank.h"

namespace USDKUtils {

class URankManager {
public:
    static float MaxScore() { return URank::MaxScore(); }
    static void SetMaxScore(float value) { URank::SetMaxScore(value); }
    static float MaxDistance() { return URank::MaxDistance(); }
    static void SetMaxDistance(float value) { URank::SetMaxDistance(value); }
    static bool SaveDistance(int32_t dis) { return URank::SaveDistance(dis); }
    static void HandlePlayerScoreOnGameOver(int32_t score) { URank::HandlePlayerScoreOnGameOver(score); }
    static void GetGameRank(std::function<void(const URankData&)> callBack) { URank::GetGameRank(std::move(callBack)); }
};

}  // namespace USDKUtils
