#pragma once
// Shared pieces of the advert module tests: a scripted Java advert class, a fixture that boots
// the module on the device platform with virtual worker time, and small text builders.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/module/Handler.h"
#include "ads/module/IAdJavaCalls.h"
#include "ads/module/LAdsAPI.h"
#include "ads/module/LoadEvents.h"
#include "ads/module/LogHelper.h"
#include "engine/core/Messages.h"
#include "engine/services/Device.h"
#include "engine/services/WorkerTimers.h"
#include "engine/testing/Harness.h"

namespace adstest {

// The Java advert class as a script: records every call, answers from its fields.
struct FakeAdJava : ads::IAdJavaCalls {
    struct Lt {
        std::string plat;
        int type;
        int position;
        std::string message, unit;
    };
    std::vector<std::string> calls;                      // method names in call order
    std::vector<std::pair<int, std::string>> shows;      // position, unit JSON
    std::vector<std::pair<int, nlohmann::json>> loads;   // pool, unit array
    std::vector<Lt> lt;
    std::vector<std::string> firebase, facebook;         // "name|value"
    std::vector<std::string> logs;
    std::string configReceiver, configMethod, eventObjName;
    std::string defaultConfig;
    std::set<std::string> unsupported;                   // platform names hasAdType refuses
    std::string throwOn;                                 // a method that throws
    bool vip = false;
    int bannerHeight = 0;
    bool bannerShown = false;

    void Call(const char* method) {
        calls.push_back(method);
        if (throwOn == method) throw std::runtime_error(std::string("java: ") + method);
    }
    int Count(const std::string& method) const { return int(std::count(calls.begin(), calls.end(), method)); }

    bool hasAdType(const std::string& platName, int) override {
        Call("hasAdType");
        return !unsupported.count(platName);
    }
    void ShowAd(int position, const std::string& json) override {
        Call("ShowAd");
        shows.emplace_back(position, json);
    }
    void getAdConfig(const std::string& objName, const std::string& method) override {
        Call("getAdConfig");
        configReceiver = objName;
        configMethod = method;
    }
    std::string getDefaultAdConfig() override {
        Call("getDefaultAdConfig");
        return defaultConfig;
    }
    void LoadAd(int poolType, const std::string& json) override {
        Call("LoadAd");
        loads.emplace_back(poolType, nlohmann::json::parse(json));
    }
    void setEventObjName(const std::string& name) override {
        Call("setEventObjName");
        eventObjName = name;
    }
    void sendLTLog(const std::string& plat, int type, int position, const std::string& message,
                   const std::string& unit) override {
        Call("sendLTLog");
        lt.push_back({plat, type, position, message, unit});
    }
    void sendFirebaseLog(const std::string& category, const std::string& action) override {
        Call("sendFirebaseLog");
        firebase.push_back(category + "|" + action);
    }
    void sendFacebookLog(const std::string& eventName, const std::string& data) override {
        Call("sendFacebookLog");
        facebook.push_back(eventName + "|" + data);
    }
    bool checkIsVIP() override {
        Call("checkIsVIP");
        return vip;
    }
    void log(const std::string& message) override {
        Call("log");
        logs.push_back(message);
    }
    int getBannerHeight() override {
        Call("getBannerHeight");
        return bannerHeight;
    }
    void hideBanner() override { Call("hideBanner"); }
    bool isBannerShown() override {
        Call("isBannerShown");
        return bannerShown;
    }
    void CloseFloatIcon() override { Call("CloseFloatIcon"); }

    // The unit ids of one LoadAd call.
    std::vector<std::string> LoadedUnits(size_t call) const {
        std::vector<std::string> out;
        for (auto& u : loads.at(call).second) out.push_back(u["unit"]);
        return out;
    }
    // LT messages sent with this message text.
    int LtCount(const std::string& message) const {
        return int(std::count_if(lt.begin(), lt.end(), [&](const Lt& l) { return l.message == message; }));
    }
    bool Sent(const std::vector<std::string>& log, const std::string& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
};

// One unit text: platform|appId|appKey|unitId|unitType|limit|ecpm.
inline std::string Unit(const std::string& unit, double ecpm, int type = 1, int limit = 10,
                        const std::string& plat = "net") {
    return plat + "|app|key|" + unit + "|" + std::to_string(type) + "|" + std::to_string(limit) + "|" +
           nlohmann::json(ecpm).dump();
}

inline nlohmann::json Pool(int pool, const std::vector<std::string>& units, const std::string& posControl = "") {
    nlohmann::json entry = {{"pool_type", pool}, {"ad_detail", units}};
    if (!posControl.empty()) entry["pos_control"] = posControl;
    return entry;
}

inline nlohmann::json Cover(int site, int rate, int limit) {
    return {{"site", std::to_string(site)}, {"rate", rate}, {"limit", limit}};
}

inline std::string Config(const std::vector<nlohmann::json>& pools, const std::vector<nlohmann::json>& covers = {}) {
    nlohmann::json config = {{"status", 1}, {"data", pools}, {"coverParam", covers}};
    return config.dump();
}

// An advert event text echoing a unit.
inline std::string Event(int pool, const std::string& unit, const std::string& plat = "net", int code = 0,
                         const std::string& msg = "", int unitType = 1) {
    nlohmann::json e = {{"revert", {{"channel", plat}, {"unit", unit}, {"unitType", unitType}, {"pool", pool}}},
                        {"code", code},
                        {"msg", msg}};
    return e.dump();
}

// The module booted on the device platform, worker timers on virtual time, the Java side scripted.
class AdModuleTest : public ::testing::Test {
protected:
    AdModuleTest() { Boot(); }

    void Boot() {
        engine::WorkerTimers::UseVirtualTime(true);
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        java = std::make_shared<FakeAdJava>();
        ads::IAdJavaCalls::Install(java);
        ads::LogHelper::openLog = true;
    }
    // The same install started again (settings store and data folder kept).
    void Restart() {
        h.Restart();
        Boot();
    }

    // Starts the module and answers its configuration request.
    void Init(const std::string& config) {
        ads::LAdsAPI::InitSDK();
        AnswerConfig(config);
    }
    void AnswerConfig(const std::string& text) {
        ASSERT_FALSE(java->configReceiver.empty());
        EXPECT_TRUE(engine::Messages::SendNow(java->configReceiver, "OnResult", text));
        h.Frame();  // the one-shot receiver goes at the end of the frame
    }
    // A Java event to the module's event receiver.
    void Send(const std::string& method, const std::string& text) {
        EXPECT_TRUE(engine::Messages::SendNow(ads::LoadEvents::kObjectName, method, text));
    }
    // Moves the engine clock and the worker timers on by ms, then runs the queued actions.
    void Wait(int ms) {
        h.Frame(ms / 1000.0);
        engine::WorkerTimers::Advance(ms);
        RunQueued();
    }
    void RunQueued() {
        for (int i = 0; i < 1000 && ads::Handler::QueuedCount() > 0; ++i) h.Frame();
    }

    engine::testkit::Harness h;
    std::shared_ptr<FakeAdJava> java;
};

}  // namespace adstest
