// Fills level play's link into the SDK bridge (level/LevelLinks.h). Level play and the SDK bridge
// stand side by side and may not include each other, so the lowest room above both wires it, from
// a static initialiser, so every program linking the economy is wired.
#include "level/LevelLinks.h"
#include "sdk/ULogSender.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    LevelLinks::Get().sendGameOverLog = [](bool isWin, int revieveCount, float distance, float score,
                                           int gameTimeSeconds, int coinCollection) {
        USDKUtils::ULogSender::SendGameOverLog(isWin, revieveCount, distance, score, gameTimeSeconds, coinCollection);
    };
    return true;
}();
}  // namespace
