/*
 * Each function returns a road that does nothing until it is called with a Road. It then writes
 * the player's progress and saved values, and only afterwards goes through OpenStreet, so the map
 * and the street open on the prepared store.
 */
#include "app/gallery/IdleRoads.h"

#include "data/DataManagerTime.h"
#include "data/EnumManager.h"
#include "data/PlayerPrefKey.h"
#include "framework/UPlayerUtils.h"
#include "screens/GuideDataManager.h"

namespace gallery {

namespace {

// The chain stops at the first step that fails, and its false becomes the road's own result.
bool OpenStreet(Road& r) {
    return r.Map() && r.Tap(Road::kNormal + "MenuUI/Right/AutoBtn") && r.Opened(Road::kNormal + "AutoModeUI");
}

}  // namespace

std::function<bool(Road&)> IdleWith(std::string money) {
    return [money = std::move(money)](Road& r) {
        r.PrepareProgress(12);
        UPlayerUtils::Save(PlayerPrefKey::AutoAllBenefit, money);
        return OpenStreet(r);
    };
}

std::function<bool(Road&)> IdleSeasonOver() {
    return [](Road& r) {
        r.PrepareProgress(12);
        UPlayerUtils::Save(PlayerPrefKey::AutoAllBenefit, std::string("5000000"));
        UPlayerUtils::Save(PlayerPrefKey::IsApplyAutoRank, 1);
        // The negative amounts, with the sign-up flag above, stand for a season already over.
        DataManagerTime::Instance().AddTime(PlayerPrefKey::AutoRankIntervalTime, -3, EnumManager::TimeType::天);
        DataManagerTime::Instance().AddTime(PlayerPrefKey::AutoRankEndTime, -1, EnumManager::TimeType::分);
        // No tap comes in between: the result window has to open by itself over the street, or the
        // road fails.
        return OpenStreet(r) && r.Opened(Road::kPopups + "AutoRankSettWindows");
    };
}

std::function<bool(Road&)> IdleContestGuide() {
    return [](Road& r) {
        r.PrepareProgress(12);
        UPlayerUtils::Save(PlayerPrefKey::AutoAllBenefit, std::string("1000000"));
        // Written after PrepareProgress, so this zero is the last value stored for the guide.
        UPlayerUtils::Save(GuideDataManager::AutoGuideKey(EnumManager::AutoGuideType::比赛), 0);
        return OpenStreet(r);
    };
}

}  // namespace gallery
