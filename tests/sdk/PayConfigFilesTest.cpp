// The pay configuration's authoring files: the rows of U3DPayConfig written to and read back from
// "u3dpayconfig_<tag>.json", and the Oppo groups written to "oppo_charge.json", in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/services/Files.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "sdk/pay/GP_ChargeConfig.h"
#include "sdk/pay/U3DPayConfig.h"

namespace {

using engine::Files;
using engine::LogType;

// Sends pay configuration rows out to JSON files in the data folder, reads them back, and checks
// what broken tags, texts and fields leave behind. Each test starts with its own harness and one
// config component; h is declared first, so it is up before the component is created. The tag ties
// the steps together: it must be set before writing or loading, because the file name comes from
// it. Write plants a raw text where loadFromConfig will look, and Read fetches what was written,
// so both directions can be checked apart from each other.
class PayConfigFilesTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    U3DPayConfig* config = engine::GameObject::Create("PayConfig")->AddComponent<U3DPayConfig>();

    static std::string Read(const std::filesystem::path& file) {
        std::string text;
        Files::ReadAll(file, text);
        return text;
    }
    // The tag goes into the name as it stands, so pass letters and digits, or loadFromConfig will
    // look for another file. A failed ASSERT leaves this helper alone, not the test that called
    // it.
    static void Write(const std::string& tag, const std::string& text) {
        ASSERT_TRUE(Files::WriteAtomic(Files::PersistentDataPath() / ("u3dpayconfig_" + tag + ".json"), text));
    }
};

TEST_F(PayConfigFilesTest, TheRowsGoOutAndComeBackWithTheirStore) {
    config->tag = "gp2";
    config->mChargeType = EnumChargeType::HUAWEI;
    // The second row has empty names and zero prices, to show that unset fields are written out
    // too instead of being dropped.
    config->GPPayItems = {{9, false, "Chef pack", "gp.9", 4.99f, "mi.9", 30, "ios.9", 5.99f},
                          {14, true, "Month", "gp.14", 0.99f, "", 0, "", 0}};
    ASSERT_TRUE(config->writeToLocal());
    const std::filesystem::path file = Files::PersistentDataPath() / "u3dpayconfig_gp2.json";
    ASSERT_EQ(U3DPayConfig::localFile("gp2"), file);
    // An ordered_json keeps the keys as the file has them, so the comparison below also fixes
    // their order; a plain json would sort them. White space in the file does not count, since the
    // text is parsed and dumped again.
    const nlohmann::ordered_json written = nlohmann::ordered_json::parse(Read(file));
    // Prices must appear in their short form: 4.99f widened to a double would print as
    // 4.98999977..., and a whole price such as 30 still reads 30.0.
    EXPECT_EQ(written.dump(),
              R"({"payType":"HUAWEI","items":[)"
              R"({"chargeId":9,"isMonthly":0,"displayName":"Chef pack","gpName":"gp.9","gpPrice":4.99,"miName":"mi.9","miPrice":30.0,"iosName":"ios.9","iosPrice":5.99},)"
              R"({"chargeId":14,"isMonthly":1,"displayName":"Month","gpName":"gp.14","gpPrice":0.99,"miName":"","miPrice":0.0,"iosName":"","iosPrice":0.0}]})");

    // A second component that is given the tag and nothing else, so the store and rows checked
    // below can have come from the file alone.
    auto* other = engine::GameObject::Create("Other")->AddComponent<U3DPayConfig>();
    other->tag = "gp2";
    ASSERT_TRUE(other->loadFromConfig());
    EXPECT_EQ(other->mChargeType, EnumChargeType::HUAWEI);
    ASSERT_EQ(other->GPPayItems.size(), 2u);
    const PayItem& month = other->GPPayItems[1];
    EXPECT_EQ(month.chargeId, 14);
    EXPECT_TRUE(month.isMonthly);
    EXPECT_EQ(month.gpName, "gp.14");
    EXPECT_FLOAT_EQ(month.gpPrice, 0.99f);
    EXPECT_FLOAT_EQ(other->GPPayItems[0].iosPrice, 5.99f);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(PayConfigFilesTest, NumbersMayBeTextAndOnlyAOneIsMonthly) {
    // The first row gives its numbers as text, and "7", "1" and "1.5" read as 7, monthly and 1.5.
    // In the second row isMonthly 2 is not monthly, and the price "x" becomes 0 with an error that
    // quotes it, while the load as a whole still succeeds.
    Write("t", R"({"payType":"MI","items":[{"chargeId":"7","isMonthly":"1","gpName":"a","gpPrice":"1.5"},
                                            {"chargeId":8,"isMonthly":2,"miPrice":"x"}]})");
    config->tag = "t";
    ASSERT_TRUE(config->loadFromConfig());
    EXPECT_EQ(config->mChargeType, EnumChargeType::MI);
    ASSERT_EQ(config->GPPayItems.size(), 2u);
    EXPECT_EQ(config->GPPayItems[0].chargeId, 7);
    EXPECT_TRUE(config->GPPayItems[0].isMonthly);
    EXPECT_FLOAT_EQ(config->GPPayItems[0].gpPrice, 1.5f);
    EXPECT_FALSE(config->GPPayItems[1].isMonthly);
    EXPECT_FLOAT_EQ(config->GPPayItems[1].miPrice, 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "\"miPrice\" holds \"x\", expected a number")) << h.log.Text();
}

// Only a tag's letters and digits name the file: nothing leaves the data folder.
TEST_F(PayConfigFilesTest, ATagNamesAFileOnlyThroughItsLettersAndDigits) {
    struct Case {
        const char* tag;
        const char* file;  // "" when the tag counts as unset
    };
    // "../../etc/x" loses its dots and slashes and becomes "etcx"; "a b\nc" becomes "abc". "测试"
    // has no letter that counts here, so it ends up the same as an empty tag.
    const Case cases[] = {{"", ""}, {"../..", ""}, {"/", ""}, {"测试", ""}, {"../../etc/x", "etcx"}, {"a b\nc", "abc"}};
    config->GPPayItems = {{1, false, "p", "gp.1", 1, "", 0, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The errors are counted exactly below, so those of the case before must go.
        h.log.entries.clear();
        config->tag = c.tag;
        if (std::string(c.file).empty()) {
            EXPECT_TRUE(U3DPayConfig::localFile(c.tag).empty());
            EXPECT_FALSE(config->writeToLocal());
            EXPECT_FALSE(config->loadFromConfig());
            int unset = 0;
            for (const auto& e : h.log.entries) unset += e.type == LogType::Error && e.text == "请先设置TAG";
            // Two for the three calls above: writing and loading complain, asking for the name
            // alone does not.
            EXPECT_EQ(unset, 2) << h.log.Text();
            continue;
        }
        EXPECT_TRUE(config->writeToLocal());
        const std::filesystem::path file = U3DPayConfig::localFile(c.tag);
        EXPECT_EQ(file, Files::PersistentDataPath() / (std::string("u3dpayconfig_") + c.file + ".json"));
        EXPECT_TRUE(Files::Exists(file));
    }
    // rfind with position 0 matches at the start of the name and nowhere else, so this asks that
    // each entry begins with the prefix. A tag that had made a folder or a differently named file
    // here would show up.
    for (const auto& entry : std::filesystem::directory_iterator(Files::PersistentDataPath()))
        EXPECT_EQ(entry.path().filename().string().rfind("u3dpayconfig_", 0), 0u) << entry.path();
}

// A file that is no JSON object, or has none, changes nothing and says which tag failed; a hostile
// variant of a good file never throws and leaves only rows that read.
TEST_F(PayConfigFilesTest, ABrokenFileChangesNothingAndNamesItsTag) {
    config->tag = "gp";
    // A store and a row that none of the texts below contain, so a change to either one is
    // noticed.
    config->mChargeType = EnumChargeType::VIVO;
    config->GPPayItems = {{3, false, "kept", "gp.3", 2, "", 0, "", 0}};
    // The last text names a valid store before it breaks off inside the rows. The store must not
    // be taken over until the whole text has parsed, or VIVO would be lost here.
    for (const char* text : {"", "[1,2]", "\"text\"", "{\"items\": [", "{\"payType\": \"GooglePlay\", \"items\": [{" }) {
        SCOPED_TRACE(text);
        h.log.entries.clear();
        Write("gp", text);
        EXPECT_FALSE(config->loadFromConfig());
        EXPECT_TRUE(h.log.Contains(LogType::Error, "加载失败[gp]")) << h.log.Text();
        EXPECT_EQ(config->mChargeType, EnumChargeType::VIVO);
        ASSERT_EQ(config->GPPayItems.size(), 1u);
        EXPECT_EQ(config->GPPayItems[0].displayName, "kept");
    }
    Files::Remove(Files::PersistentDataPath() / "u3dpayconfig_gp.json");
    EXPECT_FALSE(config->loadFromConfig());  // no file at all
    EXPECT_TRUE(h.log.Contains(LogType::Error, "加载失败[gp]"));

    // A store name that is not one, and rows that are no list: both stay as they were.
    Write("gp", R"({"payType":"Steam","items":{"a":1}})");
    // The answer is still true: the text is a JSON object, and a part that cannot be used is
    // passed over without refusing the rest.
    EXPECT_TRUE(config->loadFromConfig());
    EXPECT_EQ(config->mChargeType, EnumChargeType::VIVO);
    EXPECT_EQ(config->GPPayItems.size(), 1u);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "names no store")) << h.log.Text();

    const std::string good = R"({"payType":"OPPO","items":[{"chargeId":1,"isMonthly":0,"displayName":"d",
        "gpName":"g","gpPrice":1.5,"miName":"m","miPrice":2,"iosName":"i","iosPrice":3}]})";
    // The same component goes through the variants one after another, so a refused text leaves the
    // rows of an earlier load in place.
    for (const auto& v : engine::testkit::HostileJsonVariants(good)) {
        SCOPED_TRACE(v.name);
        Write("gp", v.text);
        h.log.entries.clear();
        // Starts as true, so a refused variant passes only if the load really answered false.
        bool loaded = true;
        EXPECT_NO_THROW(loaded = config->loadFromConfig());
        if (v.refused()) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(h.log.Contains(LogType::Error, "加载失败[gp]")) << h.log.Text();
        }
        // The good text holds one row and the component held one before, so a variant can lose
        // that row but must not add to it.
        EXPECT_LE(config->GPPayItems.size(), 1u);
        // Whatever the load let in must also go out again: nlohmann's dump throws by default on a
        // string that is not valid UTF-8, for example. The file written here is replaced by the
        // next variant.
        EXPECT_NO_THROW(config->writeToLocal());
    }
}

TEST_F(PayConfigFilesTest, TheOppoGroupsAreWrittenInTheirOrder) {
    auto* oppo = engine::GameObject::Create("Oppo")->AddComponent<GP_OppoChargeConfig>();
    GP_ChargeItem item;
    item.chargeIndex = 9;
    item.chargeAmount = 4900;
    item.chargeName = "tw.9";
    item.chargeDesc = "Chef pack";
    // One group gets an item and the other six stay empty, which shows both forms in the file.
    oppo->mGoupTW.items = {item};
    ASSERT_TRUE(oppo->saveToLocal());
    const auto written = nlohmann::ordered_json::parse(Read(Files::PersistentDataPath() / "oppo_charge.json"));
    ASSERT_TRUE(written.is_array());
    ASSERT_EQ(written.size(), 7u);
    std::string order;
    for (const auto& group : written) order += group["desc"].get<std::string>() + " ";
    EXPECT_EQ(order, "印度 印度尼西亚 台湾 越南 泰国 菲律宾 马来西亚 ");
    // An empty group is written with an empty list, not with null and not left out.
    EXPECT_EQ(written[0]["items"].dump(), "[]");
    // Index 2 is 台湾, the third name in the order above, and so the group filled at the start.
    EXPECT_EQ(written[2]["items"].dump(), R"([{"chargeIndex":9,"chargeAmount":4900.0,"chargeName":"tw.9","chargeDesc":"Chef pack"}])");
}

}  // namespace
