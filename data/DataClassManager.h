#pragma once
// DataClassManager: small plain records shared by several rooms.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DynamicChargeItem.h"
#include "data/EnumManager.h"
#include "engine/services/DateTime.h"
#include "engine/ui/Texture.h"

class DataClassManager {
public:
    // The server-defined offer: its button icon, pack pictures, packs, count, end and version.
    class ServerGiftData {
    public:
        std::string btnIconUrl;
        engine::TextureRef btnIconTexture;
        std::vector<engine::TextureRef> giftBgTetureList;
        std::vector<DynamicChargeItem> giftChargeList;
        int32_t giftCount = 0;
        engine::DateTime endTime;
        std::string giftVersion;
    };

    // One reward of the birthday activity (also the idle ranking tiers' rewards).
    class ACBirthRewadData {
    public:
        int32_t acRewardID = 0;  // item id
        int32_t acRewardCount = 0;
        bool operator==(const ACBirthRewadData&) const = default;
    };

    // Level-screen tuning, set on the level screen.
    class GameUIParametData {
    public:
        float npcMoveTime = 3;     // seconds a customer walks
        float delStuffTime = 0.2f; // seconds: two taps on a station's ready items within it discard
    };

    // The two colours (0-255 red, green, blue, alpha) a slot's progress image cycles between.
    class StuffColorGradual {
    public:
        std::array<float, 4> fv4{255, 184, 184, 255};
        std::array<float, 4> sv4{229, 229, 229, 255};
    };

    // One level achievement of an idle building.
    class AutoAchieveData {
    public:
        int32_t achieveLevel = 0;
        EnumManager::AtuoAchieveType achieveType = EnumManager::AtuoAchieveType::单体收益;
        float achieveBenefit = 0;
    };

    // One line of the idle-mode ranking.
    class AutoRankData {
    public:
        std::string nick;
        int32_t headIcon = 0;
        std::string rank;
        double benefit = 0;
        bool isUser = false;
    };
};

// Short names used across the game data.
using ACBirthRewadData = DataClassManager::ACBirthRewadData;
using AutoAchieveData = DataClassManager::AutoAchieveData;
