// The advert module's outside JSON as a hostile peer or a damaged disk could give it: every variant
// of its store file, its configuration answer and its Java events is read without a crash, and
// text that does not parse leaves a log line, the documented fallback and nothing stored from it.
#include <filesystem>

#include "AdTestSupport.h"
#include "ads/module/DataHelper.h"
#include "ads/module/EventData.h"
#include "ads/module/PushDataManager.h"
#include "engine/services/Files.h"
#include "engine/testing/HostileJson.h"

using ads::DataHelper;
using engine::LogType;
using engine::testkit::HostileJsonVariants;

namespace {

class HostileAdvertInputTest : public adstest::AdModuleTest {};

TEST_F(HostileAdvertInputTest, TheStoreFileStartsEmptyWhenItDoesNotParse) {
    const std::string good = R"({"position_1_2026-05-01":"2","ad_config_cache_pre":"{}","n":5})";
    for (const auto& v : HostileJsonVariants(good)) {
        SCOPED_TRACE(v.name);
        Restart();
        std::filesystem::remove(DataHelper::SAVER_PATH() + ".corrupt");
        ASSERT_TRUE(engine::Files::WriteAtomic(DataHelper::SAVER_PATH(), v.text));
        h.log.Clear();
        EXPECT_NO_THROW(DataHelper::load());
        if (v.refused()) {
            EXPECT_TRUE(DataHelper::getMap().empty());
            EXPECT_TRUE(h.log.Contains(LogType::Warning, "advert store file is not a JSON object")) << h.log.Text();
            EXPECT_TRUE(std::filesystem::exists(DataHelper::SAVER_PATH() + ".corrupt"));
        }
        EXPECT_NO_THROW(DataHelper::SetString("after", "1"));  // and the store still saves
    }
}

TEST_F(HostileAdvertInputTest, AConfigurationThatDoesNotParseIsNeitherCachedNorUsed) {
    const std::string good = adstest::Config({adstest::Pool(1, {adstest::Unit("u", 1)})}, {adstest::Cover(3, 50, 2)});
    for (const auto& v : HostileJsonVariants(good)) {
        SCOPED_TRACE(v.name);
        Restart();
        std::filesystem::remove(DataHelper::SAVER_PATH());  // no cached copy from the variant before
        h.log.Clear();
        Init(v.text);
        if (v.refused()) {
            EXPECT_EQ(DataHelper::GetString("ad_config_cache_pre", "none"), "none");
            EXPECT_FALSE(ads::PushDataManager::HasData());
            EXPECT_TRUE(h.log.Contains(LogType::Warning, "不写入缓存")) << h.log.Text();
        }
    }
}

TEST_F(HostileAdvertInputTest, AnEventThatDoesNotParseReadsAsNoEvent) {
    const std::string good = R"({"revert":{"channel":"net","unit":"u","unitType":1,"pool":1},"code":3,"msg":"m"})";
    for (const auto& v : HostileJsonVariants(good)) {
        SCOPED_TRACE(v.name);
        h.log.Clear();
        ads::EventData data;
        EXPECT_NO_THROW(data = ads::EventData::Parse(v.text));
        if (v.refused()) {
            EXPECT_FALSE(data.unit.has_value());
            EXPECT_EQ(data.code, 0);
            EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
        }
    }
}

}  // namespace
