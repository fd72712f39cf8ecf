#pragma once
// ServerDataManager: the publisher server's parameters that the game data reads, and the server's
// limited-time offer with its pictures. A component of a kept scene object that is found, never
// made (Instance is null while no scene holds one); callers that find none use the table's values.
//
// Level overrides ("CookStarTarget"): records joined by '|', each level$levelType$lostCondition$
// levelTarget, the last three in the forms of the level table's columns.
//
// The offer's pictures (the button icon first, then one per pack, in pack order) are fetched one
// after the other into serverGiftData and kept in the cache folder FileSavePath (the data folder +
// SERVERIMGPATH). Only http and https addresses are fetched, at most kMaxImageBytes each; a cached
// file is named by the MD5 digest of the whole address and holds the bytes exactly as downloaded,
// so it is found again whatever the address looks like and never lands outside the folder. A
// failed download (or bytes that are no PNG or JPEG picture) writes nothing and leaves that
// picture empty (the button stays hidden); a cached file that no longer reads as a picture is
// removed and fetched again. A second offer answer stops the fetching and starts over with the
// new offer.
//
// Stored: "ServerGiftVersion" (text, the end time of the last offer seen), "BuyServerGiftCount"
// (int, purchases of the current offer; 0 when a new version arrives) and, per pack bought, the
// offer version followed by its product id (int, 1 = owned).
#include <memory>
#include <string>
#include <vector>

#include "data/DataClassManager.h"
#include "data/DynamicCharge.h"
#include "data/EnumManager.h"
#include "data/UDataLevel.h"
#include "engine/core/Routine.h"
#include "engine/services/WebRequest.h"
#include "framework/USingletonMono.h"

class ServerDataManager : public USingletonMono<ServerDataManager> {
public:
    static constexpr const char* SERVERIMGPATH = "/GameResources/2D/UI/serverImg/";
    static constexpr size_t kMaxImageBytes = 4u << 20;
    static constexpr const char* ServerGiftVersion = "ServerGiftVersion";
    static constexpr const char* BuyServerGiftCount = "BuyServerGiftCount";

    DataClassManager::ServerGiftData serverGiftData;
    std::vector<std::string> urls;
    std::string FileSavePath;
    std::shared_ptr<engine::WebRequest> www;
    int curUrlIndex = 0;

    // "iscode" is 1: the title screen shows the redeem-code entry.
    static bool IsOpenCode();
    // The "CookStarTarget" text; "" when the server has none.
    static std::string ServerLevelData();
    // One field of a level: the field of the first record for its level number (levelType for
    // every type but failCondition and levelCondition); the table value when the text is empty,
    // no record matches, a record before the match has no readable level number, or the matching
    // record lacks the field.
    std::string GetServerLevelData(const UDataLevel* levelData, EnumManager::eServerDataType serverType) const;
    // The table value: levelType (1), lostCondition (2), levelTarget (3); "" for another type or a
    // null level.
    static std::string FindLevelInitData(const UDataLevel* levelData, EnumManager::eServerDataType serverType);
    // The field's text in use: the live component's override, else the table's.
    static std::string LevelText(const UDataLevel* levelData, EnumManager::eServerDataType serverType);
    // Entry `index` of that text. An override whose entry is missing there or not wellFormed gives
    // way to the table row's entry at that index (its last entry, logged, when the index is past the
    // table's too); an unusable override is reported once per distinct override text. "" for a null
    // level or a type without a field.
    static std::string LevelEntryAt(const UDataLevel* levelData, EnumManager::eServerDataType serverType, int index,
                                    bool (*wellFormed)(std::string_view entry));

    // "userGiftBounce", "bounceGiftLevel" or defaultValue.
    static std::string ServerBounceScore(const std::string& defaultScore);
    static std::string ServerBounceLevel(const std::string& defaultLevelID);
    // "userScoreSection" (0), "bounceAllProSection" (1), "userBounceChargeSec" (2) or the default;
    // "" for any other type.
    static std::string GetServerPushData(int pushType, const std::string& defaultPushStr);

    // Asks the SDK for the limited-time offer (not on iOS builds); its answer fills serverGiftData
    // and starts fetching the pictures.
    void GetServerDynamicGift();
    // Takes an offer answer (null: none, logged "读取动态配置为空").
    void OnDynamicGift(std::shared_ptr<const DynamicCharge> offer);
    // The stored key of a pack of an offer version, 1 once it is bought.
    static std::string OwnedKey(const std::string& giftVersion, const std::string& skuId);
    // A pack of that offer version paid: owned, and counted in "BuyServerGiftCount" while that
    // version is the current one (a pack of an earlier offer, paid late, leaves the new count be).
    static void OnPackBought(const std::string& giftVersion, const std::string& skuId);
    // The cache file of an address.
    std::string CachePath(const std::string& url) const;
    // True while pictures are being fetched.
    bool IsLoading() const { return loadingNow_; }

protected:
    // Keeps the object across scene loads: the level scene and the return to the map read it.
    void Awake() override;

private:
    engine::Routine LoadServerImg();
    // The bytes of the cached picture of url, if it reads as a picture.
    std::shared_ptr<const engine::Sprite> FromCache(const std::string& url, const std::string& path) const;
    // The downloaded picture of url, written to the cache; null (nothing written) when the download
    // failed or its bytes are no picture.
    std::shared_ptr<const engine::Sprite> FromDownload(const std::string& url, const engine::WebRequest& request) const;
    void Keep(std::shared_ptr<const engine::Sprite> picture);
    engine::RoutineHandle loading_;
    bool loadingNow_ = false;  // the routine may finish inside StartCoroutine
};
