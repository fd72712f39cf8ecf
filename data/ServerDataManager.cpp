/*
 * Supplies server-sent settings with fallbacks, and loads the pictures of a limited-time offer.
 * Level texts come from the server's override text when it has a usable record and from the level
 * table otherwise; LevelEntryAt repeats that choice for a single entry. An offer goes from
 * GetServerDynamicGift to OnDynamicGift, which resets the shared state and starts LoadServerImg.
 * That routine walks urls with curUrlIndex, tries the cache before the network, and passes each
 * result to Keep. Keep depends on curUrlIndex and on the icon being first in urls.
 */
#include "data/ServerDataManager.h"

#include <set>
#include <string_view>
#include <vector>

#include "data/DataLinks.h"
#include "data/DataManager.h"
#include "data/UDataFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Files.h"
#include "engine/ui/Sprite.h"
#include "framework/MD5.h"
#include "framework/TavroLog.h"
#include "framework/UPlayerUtils.h"

ENGINE_REGISTER(ServerDataManager, engine::Component) {}

namespace {

std::set<std::string>& ReportedOverrides() {
    static std::set<std::string> reported;
    return reported;
}

// Emptied on an engine reset, so a bad override is reported again afterwards.
ENGINE_ON_RESET(ServerDataManagerReports) { ReportedOverrides().clear(); }

std::string Printable(const std::string& url) { return engine::WebRequest::LoggableAddress(url); }

}  // namespace

void ServerDataManager::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

bool ServerDataManager::IsOpenCode() { return DataLinks::ServerParamI("iscode", 0) == 1; }

std::string ServerDataManager::ServerLevelData() { return DataLinks::ServerParamS("CookStarTarget", ""); }

std::string ServerDataManager::GetServerLevelData(const UDataLevel* levelData,
                                                  EnumManager::eServerDataType serverType) const {
    std::string text = ServerLevelData();
    if (text.empty() || !levelData) return FindLevelInitData(levelData, serverType);
    // Position inside a record, where 0 is the level number. For "12$a$b$c", failCondition picks 2
    // and returns "b".
    size_t field = serverType == EnumManager::eServerDataType::failCondition    ? 2
                   : serverType == EnumManager::eServerDataType::levelCondition ? 3
                                                                                 : 1;
    for (std::string_view record : UDataFormat::Split(text, '|')) {
        std::vector<std::string_view> fields = UDataFormat::Split(record, '$');
        int level = 0;
        if (!UDataFormat::TryInt(fields[0], level)) break;
        if (level != levelData->level) continue;
        // The first record of the level decides: if it is too short, a later record for the same
        // level is not consulted.
        if (field < fields.size()) return std::string(fields[field]);
        break;
    }
    return FindLevelInitData(levelData, serverType);
}

std::string ServerDataManager::FindLevelInitData(const UDataLevel* levelData, EnumManager::eServerDataType serverType) {
    if (!levelData) return "";
    switch (serverType) {
        case EnumManager::eServerDataType::levelType: return levelData->levelType;
        case EnumManager::eServerDataType::failCondition: return levelData->lostCondition;
        case EnumManager::eServerDataType::levelCondition: return levelData->levelTarget;
        default: return "";
    }
}

std::string ServerDataManager::LevelText(const UDataLevel* levelData, EnumManager::eServerDataType serverType) {
    if (const ServerDataManager* server = Instance()) return server->GetServerLevelData(levelData, serverType);
    return FindLevelInitData(levelData, serverType);
}

std::string ServerDataManager::LevelEntryAt(const UDataLevel* levelData, EnumManager::eServerDataType serverType,
                                            int index, bool (*wellFormed)(std::string_view entry)) {
    // LevelText copes with null, but the error line and the switch below read levelData directly.
    if (!levelData) return "";
    std::string text = LevelText(levelData, serverType);
    // Equal texts mean there is no override or one that changes nothing; both go straight to the
    // table row and report nothing.
    if (text != FindLevelInitData(levelData, serverType)) {
        std::vector<std::string_view> entries = UDataFormat::Split(text, ';');
        // The range test comes before the indexing, so a negative index never reaches the cast to
        // size_t. wellFormed is called without a null check, so callers must pass a function.
        if (index >= 0 && index < static_cast<int>(entries.size()) && wellFormed(entries[size_t(index)]))
            return std::string(entries[size_t(index)]);
        std::string overrides = ServerLevelData();
        // The key is the whole override text, not the level. One text that is bad for several
        // levels logs once, with the level that met it first.
        if (ReportedOverrides().insert(overrides).second)
            TavroLog::Error("服务器关卡配置不可用,使用配置表:", levelData->level, overrides);
    }
    switch (serverType) {
        case EnumManager::eServerDataType::levelType: return std::string(levelData->LevelTypeAt(index));
        case EnumManager::eServerDataType::failCondition: return std::string(levelData->LostConditionAt(index));
        case EnumManager::eServerDataType::levelCondition: return std::string(levelData->LevelTargetAt(index));
        default: return "";
    }
}

std::string ServerDataManager::ServerBounceScore(const std::string& defaultScore) {
    return DataLinks::ServerParamS("userGiftBounce", defaultScore);
}

std::string ServerDataManager::ServerBounceLevel(const std::string& defaultLevelID) {
    return DataLinks::ServerParamS("bounceGiftLevel", defaultLevelID);
}

std::string ServerDataManager::GetServerPushData(int pushType, const std::string& defaultPushStr) {
    switch (pushType) {
        case 0: return DataLinks::ServerParamS("userScoreSection", defaultPushStr);
        case 1: return DataLinks::ServerParamS("bounceAllProSection", defaultPushStr);
        case 2: return DataLinks::ServerParamS("userBounceChargeSec", defaultPushStr);
        default: return "";
    }
}

void ServerDataManager::GetServerDynamicGift() {
    if (DataManager::isIOS()) return;
    // The answer can arrive after this component is gone, so the callback holds a Ref and checks
    // it instead of relying on this.
    engine::Ref<ServerDataManager> self(this);
    DataLinks::DynamicChargeConfig([self](std::shared_ptr<const DynamicCharge> offer) {
        if (ServerDataManager* alive = self.get()) alive->OnDynamicGift(std::move(offer));
    });
}

void ServerDataManager::OnDynamicGift(std::shared_ptr<const DynamicCharge> offer) {
    // Leaves before the reset below, so an empty answer keeps the earlier offer and lets its
    // picture fetching go on.
    if (!offer) {
        TavroLog::Log("读取动态配置为空");
        return;
    }
    // A new answer replaces the offer whole, pictures included.
    if (loadingNow_) StopCoroutine(loading_);
    loading_ = {};
    loadingNow_ = false;
    // Safe to clear only once the old routine is stopped, because on resuming it reads both www
    // and urls.
    www = nullptr;
    urls.clear();
    curUrlIndex = 0;
    serverGiftData = {};
    serverGiftData.btnIconUrl = offer->icon;
    serverGiftData.giftCount = static_cast<int32_t>(offer->skus.size());
    serverGiftData.endTime = offer->endTime;
    // The end time serves as the version, so two offers that end at the same moment count as the
    // same one.
    serverGiftData.giftVersion = offer->endTime.ToString();
    serverGiftData.giftChargeList = offer->skus;

    // The same offer arriving again, for example after a restart, keeps its purchase count; only a
    // different version sets it to 0.
    if (UPlayerUtils::GetString(ServerGiftVersion, "") != serverGiftData.giftVersion) {
        UPlayerUtils::Save(ServerGiftVersion, serverGiftData.giftVersion);
        UPlayerUtils::Save(BuyServerGiftCount, 0);
    }

    // The order matters to Keep: index 0 is the icon and pack n sits at n + 1. Two packs make
    // three addresses.
    urls.push_back(offer->icon);
    for (const DynamicChargeItem& pack : offer->skus) urls.push_back(pack.imgUrl);
    // Must be set before the routine starts, since CachePath builds on it.
    FileSavePath = engine::Files::PersistentDataPath().string() + SERVERIMGPATH;
    // Raised before the start because the routine can run to its end inside StartCoroutine and
    // lower it there; raising it afterwards would leave IsLoading true with nothing running.
    loadingNow_ = true;
    loading_ = StartCoroutine(LoadServerImg());
}

std::string ServerDataManager::OwnedKey(const std::string& giftVersion, const std::string& skuId) {
    return giftVersion + skuId;
}

void ServerDataManager::OnPackBought(const std::string& giftVersion, const std::string& skuId) {
    // Ownership is stored before the version check, so a late payment for an earlier offer still
    // counts as owned.
    UPlayerUtils::Save(OwnedKey(giftVersion, skuId), 1);
    if (UPlayerUtils::GetString(ServerGiftVersion, "") != giftVersion) return;
    // The sum is made in 64 bits and then saturated, so a count at the int maximum stays there
    // instead of wrapping to a negative number.
    UPlayerUtils::Save(BuyServerGiftCount, engine::Mathf::SaturateToInt(1LL + UPlayerUtils::GetInt(BuyServerGiftCount, 0)));
}

std::string ServerDataManager::CachePath(const std::string& url) const { return FileSavePath + MD5::HexDigest(url); }

std::shared_ptr<const engine::Sprite> ServerDataManager::FromCache(const std::string& url,
                                                                    const std::string& path) const {
    // A file that was never cached is the normal first case and gives no warning.
    if (!engine::Files::Exists(path)) return nullptr;
    std::string bytes;
    std::shared_ptr<const engine::Sprite> picture;
    if (engine::Files::ReadAll(path, bytes)) picture = engine::Sprite::FromImageBytes(MD5::HexDigest(url), bytes);
    // Covers both a failed read and bytes that do not decode. The null result then makes
    // LoadServerImg download the picture again.
    if (!picture) {
        engine::Debug::LogWarning("ServerDataManager: the cached picture of " + Printable(url) +
                                  " is unreadable, fetching it again");
        engine::Files::Remove(path);
    }
    return picture;
}

void ServerDataManager::Keep(std::shared_ptr<const engine::Sprite> picture) {
    // Stays empty when there is no picture, and is stored all the same. Skipping it would shift
    // later packs: the picture at curUrlIndex 2 must land in slot 1 of the list.
    engine::TextureRef texture;
    if (picture) texture = std::move(picture);
    if (curUrlIndex == 0)
        serverGiftData.btnIconTexture = std::move(texture);
    else
        serverGiftData.giftBgTetureList.push_back(std::move(texture));  // one slot per pack, empty on failure
}

std::shared_ptr<const engine::Sprite> ServerDataManager::FromDownload(const std::string& url,
                                                                       const engine::WebRequest& request) const {
    if (!request.succeeded()) {
        engine::Debug::LogWarning("ServerDataManager: picture not fetched (" + request.error() + "): " + Printable(url));
        return nullptr;
    }
    // Decoding comes before writing, so bytes that are no picture never enter the cache.
    std::shared_ptr<const engine::Sprite> picture = engine::Sprite::FromImageBytes(MD5::HexDigest(url), request.bytes());
    if (!picture) {
        engine::Debug::LogWarning("ServerDataManager: not a PNG or JPEG picture: " + Printable(url));
        return nullptr;
    }
    std::string path = CachePath(url);
    // The write is not tried when the folder cannot be made. Either failure is only logged: the
    // picture is still returned for this run, and with no cached file the next run downloads it
    // again.
    if (!engine::Files::MakeDir(FileSavePath) || !engine::Files::WriteAtomic(path, request.bytes()))
        TavroLog::Error("写入文件错误:", path);
    return picture;
}

// Handles one address per pass and suspends only for a download, so a fully cached offer finishes
// without waiting. A failed picture does not end the loop; it goes to Keep as null.
engine::Routine ServerDataManager::LoadServerImg() {
    // The routine only waits; the work is in plain functions.
    while (curUrlIndex < static_cast<int>(urls.size())) {
        const std::string& url = urls[size_t(curUrlIndex)];
        std::shared_ptr<const engine::Sprite> picture;
        bool fetchable = engine::WebRequest::IsSupportedAddress(url);
        if (!fetchable)
            engine::Debug::LogWarning("ServerDataManager: not an http or https address, picture left out: " +
                                      Printable(url));
        else
            picture = FromCache(url, CachePath(url));
        if (!picture && fetchable) {
            // Held in the member so that the request outlives the suspension and the wait
            // condition can reach it through this.
            www = engine::WebRequest::Get(url, kMaxImageBytes);
            // A named awaitable capturing nothing owned: the compiler keeps it in the frame.
            engine::WaitUntil downloaded([this] { return www->isDone(); });
            co_await downloaded;
            picture = FromDownload(urls[size_t(curUrlIndex)], *www);
        }
        Keep(std::move(picture));
        // Advanced only after Keep, which reads the index to choose the slot.
        ++curUrlIndex;
    }
    www = nullptr;
    // Tells OnDynamicGift that no routine is left to stop.
    loadingNow_ = false;
}
