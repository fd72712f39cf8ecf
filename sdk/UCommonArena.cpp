// USDKUtils::UCommon's arena members: straight to Arena::ArenaAPI.
#include "sdk/ArenaAPI.h"
#include "sdk/UCommon.h"

namespace USDKUtils {

// The callback is moved on, so the answer, or its absence, comes from ArenaAPI alone.
void UCommon::getArenaList(ArenaCallback callback) { Arena::ArenaAPI::getArenaList(std::move(callback)); }

void UCommon::getArenaRival(ArenaCallback callback) { Arena::ArenaAPI::getArenarRival(std::move(callback)); }

// All four values are texts and go on in the same order; swapping two would still compile, so keep
// this order in step with ArenaAPI.
void UCommon::submitArenaResult(const std::string& rival_uid, const std::string& is_win, const std::string& my_srore,
                                const std::string& rival_score, ArenaCallback callback) {
    Arena::ArenaAPI::submitArenaResult(rival_uid, is_win, my_srore, rival_score, std::move(callback));
}

}  // namespace USDKUtils
