// Server parameters, level overrides and the limited-time offer with its pictures, fetched from a
// local HTTP server into the cache folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "CatalogTestSupport.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/ServerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "framework/UPlayerUtils.h"
#include "sdk/KVXSDK.h"
#include "sdk/UServerData.h"

namespace {

using engine::LogType;
using Type = EnumManager::eServerDataType;
using USDKUtils::UServerData;

// A PNG header the picture loader reads the size from; the rest is padding.
std::string Png(int width, int height, char fill) {
    // The length is given because the text holds zero bytes; without it the string would end at
    // the first of them. The 16 bytes are 8 of signature, 4 of chunk length and 4 of chunk type.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores both sizes as four bytes, highest first: 64 becomes 00 00 00 40.
    for (int v : {width, height})
        for (int shift : {24, 16, 8, 0}) b.push_back(char((v >> shift) & 0xFF));
    b.append(64, fill);
    return b;
}

// Tests hand an offer to ServerDataManager, either directly through OnDynamicGift or through
// KVXSDK and GetServerDynamicGift. They then call Load to let the downloads finish before looking
// at pictures or files. Giving each picture its own width lets a test tell which one ended up
// where.
class ServerDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataManager::Init();
        // GetServerDynamicGift asks for nothing while the SDK is not initialised.
        KVXSDK::SetInitialised(true);
    }
    engine::testkit::Harness h;
    engine::testkit::LoopbackHttpServer web;

    ServerDataManager* Make() {
        return engine::GameObject::Create("ServerSup")->AddComponent<ServerDataManager>();
    }
    static const UDataLevel* Level(int number) { return DataManagerLevel::Instance().GetLevelDataByLevelId(number); }
    // Builds one pack per image address, so the number of images is also the number of packs. The
    // end time matters beyond expiry: its text becomes the offer's version.
    static std::shared_ptr<DynamicCharge> Offer(std::string icon, std::vector<std::string> packImages,
                                                engine::DateTime end = engine::DateTime(2026, 12, 31, 23, 0, 0)) {
        auto offer = std::make_shared<DynamicCharge>();
        offer->icon = std::move(icon);
        for (auto& image : packImages) offer->skus.push_back({"sku", {}, std::move(image)});
        offer->endTime = end;
        return offer;
    }
    // Steps frames until the pictures are in (the downloads run on the worker thread).
    void Load(ServerDataManager* server) {
        // Each round waits for the worker and then checks IsLoading, since the manager may still
        // have to take in the results on a frame. A failed ASSERT leaves only this helper, and the
        // calling test runs on.
        ASSERT_TRUE(h.Until([&] {
            engine::WebRequest::WaitIdle(5);
            return !server->IsLoading();
        }, 200));
    }
    // The empty alternative of the variant means that no picture was loaded.
    static bool HasPicture(const engine::TextureRef& t) { return !std::holds_alternative<std::monostate>(t); }
    static int FilesIn(const std::string& folder) {
        // The directory iterator throws on a missing folder, so a folder that was never created
        // counts as 0 files.
        if (!std::filesystem::exists(folder)) return 0;
        int n = 0;
        for (auto& entry : std::filesystem::recursive_directory_iterator(folder)) n += entry.is_regular_file();
        return n;
    }
};

TEST_F(ServerDataManagerTest, LevelOverridesFallBackToTheTable) {
    ServerDataManager* server = Make();
    const UDataLevel* twelve = Level(12);
    const UDataLevel* thirteen = Level(13);
    ASSERT_TRUE(twelve && thirteen);
    EXPECT_EQ(server->GetServerLevelData(twelve, Type::levelType), twelve->levelType);  // no override text

    // An entry reads level$levelType$failCondition$levelCondition. For level 12 that gives "2_90",
    // "1" and "1_300;1_450;2_20".
    UServerData::SetServerParam("CookStarTarget", "12$2_90$1$1_300;1_450;2_20");
    EXPECT_EQ(server->GetServerLevelData(twelve, Type::levelType), "2_90");
    EXPECT_EQ(server->GetServerLevelData(twelve, Type::failCondition), "1");
    EXPECT_EQ(server->GetServerLevelData(twelve, Type::levelCondition), "1_300;1_450;2_20");
    // NONE is answered like levelType, with the entry's first value.
    EXPECT_EQ(server->GetServerLevelData(twelve, Type::NONE), "2_90");
    // Level 13 has no entry, so both of its values come from the table.
    EXPECT_EQ(server->GetServerLevelData(thirteen, Type::levelCondition), thirteen->levelTarget);
    EXPECT_EQ(server->GetServerLevelData(thirteen, Type::failCondition), thirteen->lostCondition);

    // Entries are split by '|'. The unreadable level "x" in the first entry also keeps the
    // well-formed entry for 12 from being used.
    UServerData::SetServerParam("CookStarTarget", "x$2_90$1$1_300|12$2_90$1$1_300;1_450;2_20");
    EXPECT_EQ(server->GetServerLevelData(twelve, Type::levelType), twelve->levelType);
    // An entry with too few fields falls back to the table for the field it lacks.
    UServerData::SetServerParam("CookStarTarget", "12$2_90");
    EXPECT_EQ(server->GetServerLevelData(twelve, Type::failCondition), twelve->lostCondition);
    EXPECT_EQ(server->GetServerLevelData(nullptr, Type::levelType), "");
}

TEST_F(ServerDataManagerTest, NamedParametersWithDefaults) {
    EXPECT_FALSE(ServerDataManager::IsOpenCode());
    UServerData::SetServerParam("iscode", "1");
    EXPECT_TRUE(ServerDataManager::IsOpenCode());
    UServerData::SetServerParam("iscode", "yes");
    EXPECT_FALSE(ServerDataManager::IsOpenCode());

    EXPECT_EQ(ServerDataManager::ServerBounceScore("20_15"), "20_15");
    UServerData::SetServerParam("userGiftBounce", "25_10");
    EXPECT_EQ(ServerDataManager::ServerBounceScore("20_15"), "25_10");
    UServerData::SetServerParam("bounceAllProSection", "1_2");
    // Index 1 returns the whole bounceAllProSection text. Index 0 is not fed by it and gives the
    // caller's default, while index 3 gives an empty text even though a default was passed.
    EXPECT_EQ(ServerDataManager::GetServerPushData(0, "d"), "d");
    EXPECT_EQ(ServerDataManager::GetServerPushData(1, "d"), "1_2");
    EXPECT_EQ(ServerDataManager::GetServerPushData(3, "d"), "");
}

// The version is the offer's end time as text. The same end time keeps the count of 2, and a later
// one sets it back to 0.
TEST_F(ServerDataManagerTest, OfferVersionResetsThePurchaseCountOnlyWhenNew) {
    ServerDataManager* server = Make();
    server->OnDynamicGift(Offer("", {}));
    std::string version = UPlayerUtils::GetString("ServerGiftVersion", "");
    EXPECT_EQ(version, "2026-12-31 23:00:00");
    UPlayerUtils::Save("BuyServerGiftCount", 2);
    server->OnDynamicGift(Offer("", {}));
    EXPECT_EQ(UPlayerUtils::GetInt("BuyServerGiftCount", -1), 2);
    server->OnDynamicGift(Offer("", {}, engine::DateTime(2027, 1, 7)));
    EXPECT_EQ(UPlayerUtils::GetInt("BuyServerGiftCount", -1), 0);

    server->OnDynamicGift(nullptr);
    EXPECT_TRUE(h.log.Contains("读取动态配置为空"));
}

TEST_F(ServerDataManagerTest, OfferPicturesAreFetchedOnceAndCached) {
    web.Serve("/gift/icon.png", Png(64, 32, 'i'), "image/png");
    web.Serve("/gift/a.png", Png(10, 10, 'a'), "image/png");
    web.Serve("/other/a.png", Png(12, 12, 'b'), "image/png");  // same last piece, another picture
    // The offer must be in place before GetServerDynamicGift asks the SDK for it.
    KVXSDK::SetDynamicCharge(Offer(web.url("/gift/icon.png"), {web.url("/gift/a.png"), web.url("/other/a.png")}));

    ServerDataManager* server = Make();
    server->GetServerDynamicGift();
    Load(server);
    const auto& gift = server->serverGiftData;
    EXPECT_EQ(gift.giftCount, 2);
    ASSERT_TRUE(HasPicture(gift.btnIconTexture)) << h.log.Text();
    // std::get throws if the variant holds another type, so the presence check above has to stop
    // the test first.
    EXPECT_EQ(std::get<std::shared_ptr<const engine::Sprite>>(gift.btnIconTexture)->width(), 64);
    ASSERT_EQ(gift.giftBgTetureList.size(), 2u);
    // Width 12 at index 1 shows that pack order is kept and that the two files named a.png were
    // not mixed up.
    EXPECT_EQ(std::get<std::shared_ptr<const engine::Sprite>>(gift.giftBgTetureList[1])->width(), 12);
    // Three files for three addresses: a cache name built from the last path piece alone would
    // leave only two.
    EXPECT_EQ(FilesIn(server->FileSavePath), 3) << h.log.Text();
    std::string cached;
    ASSERT_TRUE(engine::Files::ReadAll(server->CachePath(web.url("/other/a.png")), cached));
    EXPECT_EQ(cached, Png(12, 12, 'b'));  // the bytes as downloaded

    // The next run finds every picture in the cache.
    h.Restart();
    // The SDK state and the offer are set again after the restart, and a new component takes the
    // place of the old pointer.
    KVXSDK::SetInitialised(true);
    KVXSDK::SetDynamicCharge(Offer(web.url("/gift/icon.png"), {web.url("/gift/a.png"), web.url("/other/a.png")}));
    ServerDataManager* again = Make();
    again->GetServerDynamicGift();
    Load(again);
    EXPECT_EQ(again->serverGiftData.giftBgTetureList.size(), 2u);
    // The hit count spans both runs, so 1 means that the second run downloaded nothing.
    for (const char* path : {"/gift/icon.png", "/gift/a.png", "/other/a.png"}) EXPECT_EQ(web.hits(path), 1) << path;
    EXPECT_EQ(FilesIn(again->FileSavePath), 3);
}

TEST_F(ServerDataManagerTest, BadAddressesAndFailedDownloadsLeaveNoFile) {
    web.Serve("/img/../../evil.png", Png(8, 8, 'e'), "image/png");
    web.ServeStatus("/gone.png", 404);
    web.Serve("/page.html", "<html>not a picture</html>", "text/html");
    ServerDataManager* server = Make();
    // One kind of failure per slot: the icon is a 404, and the packs are a path with dot-dot
    // pieces, a file address and a page that is no picture.
    server->OnDynamicGift(Offer(web.url("/gone.png"),
                                {web.url("/img/../../evil.png"), "file:///etc/passwd", web.url("/page.html")}));
    Load(server);
    const auto& gift = server->serverGiftData;
    EXPECT_FALSE(HasPicture(gift.btnIconTexture));  // the offer button stays hidden
    // A failed picture keeps its place as an empty entry, so an index in this list still matches
    // its pack.
    ASSERT_EQ(gift.giftBgTetureList.size(), 3u);
    EXPECT_FALSE(HasPicture(gift.giftBgTetureList[1]));
    EXPECT_FALSE(HasPicture(gift.giftBgTetureList[2]));
    EXPECT_EQ(FilesIn(h.dataDir()), 1);  // only the picture that came, inside the cache folder
    // Whether the dot-dot address yields a picture is left open; either way the cache folder must
    // hold exactly the matching number of files.
    EXPECT_EQ(FilesIn(server->FileSavePath), HasPicture(gift.giftBgTetureList[0]) ? 1 : 0);
    // Looks one folder above the cache, where a path that kept its dot-dot pieces could have ended
    // up.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(server->FileSavePath).parent_path() / "evil.png"));
}

TEST_F(ServerDataManagerTest, ASecondOfferAnswerStartsOver) {
    web.Serve("/one.png", Png(5, 5, '1'), "image/png");
    web.Serve("/two.png", Png(6, 6, '2'), "image/png");
    web.Serve("/three.png", Png(7, 7, '3'), "image/png");
    ServerDataManager* server = Make();
    server->OnDynamicGift(Offer(web.url("/one.png"), {web.url("/two.png")}));
    // The second offer arrives without waiting for the first, whose downloads may still be
    // running. The lists must be replaced, not extended: 2 addresses rather than 4, and the icon
    // of width 7 rather than 5.
    server->OnDynamicGift(Offer(web.url("/three.png"), {web.url("/two.png")}));
    Load(server);
    EXPECT_EQ(server->urls.size(), 2u);
    EXPECT_EQ(std::get<std::shared_ptr<const engine::Sprite>>(server->serverGiftData.btnIconTexture)->width(), 7);
    EXPECT_EQ(server->serverGiftData.giftBgTetureList.size(), 1u);
}

// The request counter is a running total, so the final 1 proves that neither earlier call reached
// the SDK. The second call has the SDK ready, which leaves the platform as the only thing that
// stops it.
TEST_F(ServerDataManagerTest, NoOfferIsAskedOnIosBuildsOrWithoutTheSdk) {
    KVXSDK::SetDynamicCharge(Offer("", {}));
    KVXSDK::SetInitialised(false);
    ServerDataManager* server = Make();
    server->GetServerDynamicGift();
    EXPECT_EQ(KVXSDK::dynamicChargeRequests(), 0);
    KVXSDK::SetInitialised(true);
    engine::Device::SetPlatform(engine::RuntimePlatform::IPhone);
    server->GetServerDynamicGift();
    EXPECT_EQ(KVXSDK::dynamicChargeRequests(), 0);
    engine::Device::SetPlatform(engine::RuntimePlatform::Editor);
    server->GetServerDynamicGift();
    EXPECT_EQ(KVXSDK::dynamicChargeRequests(), 1);
}

}  // namespace
