#include "economy/GiftPushManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "data/UDataFormat.h"
#include "engine/core/Log.h"

void GiftPushManager::GetMastBounceLevel(const std::string& levelIDStr) {
    mastBounceLevelID.clear();
    if (levelIDStr.empty()) return;
    for (std::string_view piece : UDataFormat::Split(levelIDStr, '_')) {
        int id = 0;
        if (UDataFormat::TryInt(piece, id))
            mastBounceLevelID.push_back(id);
        else
            engine::Debug::LogError("GiftPushManager: forced-offer level is not a number: " + std::string(piece));
    }
}

bool GiftPushManager::IsMastBounceGift(int levelID) const {
    return std::find(mastBounceLevelID.begin(), mastBounceLevelID.end(), levelID) != mastBounceLevelID.end();
}

void GiftPushManager::ParseBaseData(const std::string& userScoreSecStr, const std::string& userAllBouncePro,
                                    const std::string& userChargeBouncePro) {
    std::vector<std::string_view> sections = UDataFormat::Split(userScoreSecStr, ',');
    std::vector<std::string_view> popups = UDataFormat::Split(userAllBouncePro, ',');
    std::vector<std::string_view> charges = UDataFormat::Split(userChargeBouncePro, ',');
    if (sections.size() != popups.size() || charges.size() != popups.size())
        engine::Debug::LogError("GiftPushManager: the offer section texts differ in length: " + userScoreSecStr +
                                " / " + userAllBouncePro + " / " + userChargeBouncePro);
    for (size_t i = 0; i < popups.size(); ++i) {
        auto section = i < sections.size() ? UDataFormat::TryIntPair(sections[i], '_') : std::nullopt;
        auto popup = UDataFormat::TryIntPair(popups[i], '_');
        auto charge = i < charges.size() ? UDataFormat::TryIntPair(charges[i], '_') : std::nullopt;
        if (!section || !popup || !charge) {
            engine::Debug::LogError("GiftPushManager: offer section " + std::to_string(i) + " left out, not low_high");
            continue;
        }
        serverPushData.userBounceSection.push_back(*section);
        serverPushData.userAllProSection.push_back(*popup);
        serverPushData.userBounceChargePro.push_back(*charge);
    }
}
