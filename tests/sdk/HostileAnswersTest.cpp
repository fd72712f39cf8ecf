// Answers from the Java side and the servers, as a hostile peer could send them: every variant of
// a valid answer is read without a crash, and an answer that does not parse gives the documented
// fallback (nothing) with a log line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/testing/Harness.h"
#include "engine/testing/HostileJson.h"
#include "sdk/IUser.h"
#include "sdk/KVXSDKPush.h"
#include "sdk/SDKJson.h"
#include "sdk/pay/UPaymentConfigManager.h"

namespace {

using engine::LogType;

struct Loader {
    const char* name;
    std::string fixture;
    // Reads one answer; true when something was taken from it.
    std::function<bool(const std::string&)> read;
    bool logsRefusal;  // whether a refused text leaves a log line of its own
};

TEST(HostileAnswersTest, EveryVariantIsReadWithoutACrashAndRefusedTextGivesNothing) {
    const Loader loaders[] = {
        {"promotion list",
         R"([{"id":"12","title":"T","icon":"i.png","description":"D","download_link":"http://d","img":"m.png","screen":"1"}])",
         [](const std::string& t) { return KVXSDKPUSH::IPush::Parse(t).has_value(); }, true},
        {"promotion entry", R"({"id":"12","title":"T","icon":"i.png","screen":"1"})",
         [](const std::string& t) { return GameShowData::ParseJson(t).has_value(); }, true},
        {"limited-time offer",
         R"({"data": {"countdown": "2026-12-20 23:59:59", "current_time": "2026-12-18 10:00:00", "icon": "i",
             "kac_pic": [{"skuId": "a", "img_url": "http://x/a.png", "gift_content": "1_2_100"}]}})",
         [](const std::string& t) { return KVXSDKUSER::IUser::parseDynamicChargeInfo(t) != nullptr; }, true},
        {"pay configuration", R"({"items":[{"itemId":1,"content":"1_2_3"}]})",
         [](const std::string& t) { return USDKUtils::UPaymentConfigManager::Parse(t).has_value(); }, true},
        {"bridge answer", R"({"status":"1","data":{"a":[1,2]}})",
         [](const std::string& t) { return SDKJson::StatusText(SDKJson::Parse(t)).has_value(); }, false},
    };
    for (const Loader& l : loaders) {
        SCOPED_TRACE(l.name);
        for (const auto& v : engine::testkit::HostileJsonVariants(l.fixture)) {
            SCOPED_TRACE(v.name);
            engine::testkit::Harness h;
            bool taken = true;
            EXPECT_NO_THROW(taken = l.read(v.text));
            if (v.refused()) {
                EXPECT_FALSE(taken);
                if (l.logsRefusal) { EXPECT_GE(h.log.entries.size(), 1u) << h.log.Text(); }
            }
        }
    }
}

}  // namespace
