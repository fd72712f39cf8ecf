/*
 * Builds named analytics events and sends them through KVXSDK, with a test toast for nearly every
 * one. SendOnce and SendEvery carry the plain events as a stream event plus a Facebook event, and
 * SendOnce is guarded by a flag kept in the settings store. Level events add the level number to
 * the stream data, and low levels also get it in the Facebook event name. Level-up and currency
 * events travel as JSON stream events only.
 */
#include "sdk/GameEvents.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Settings.h"
#include "sdk/KVXSDK.h"

namespace {

constexpr int kNumberedLevels = 100;  // levels below this get a numbered event of their own

// Writes compact JSON on one line. Invalid UTF-8 in a name is replaced by the Unicode replacement
// character; with the library's default handler, dump would throw instead. The ordered type keeps
// the keys in the order they were set.
std::string Json(const nlohmann::ordered_json& object) {
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A first-visit event: once per install.
void SendOnce(const std::string& name, const std::string& toast) {
    if (GameEvents::isTagSend(name)) return;
    // The flag is saved before anything is sent, so an interruption in between loses the event
    // rather than sending it twice.
    GameEvents::setTagSend(name);
    KVXSDK::showTestToast(toast);
    KVXSDK::SendStreamEvent(name, "", true);
    KVXSDK::sendFBEvent(name);
}

void SendEvery(const std::string& name, const std::string& toast) {
    KVXSDK::showTestToast(toast);
    KVXSDK::SendStreamEvent(name, "", false);
    KVXSDK::sendFBEvent(name);
}

}  // namespace

// Only the exact value 1 counts as sent. SendOnce and setTagSend rely on the same "tag_" prefix,
// so changing it here alone would make first-visit events repeat.
bool GameEvents::isTagSend(const std::string& tag) { return engine::Settings::GetInt("tag_" + tag) == 1; }

void GameEvents::setTagSend(const std::string& tag) {
    engine::Settings::SetInt("tag_" + tag, 1);
    engine::Settings::Save();
}

void GameEvents::sendEnterMainPage() { SendOnce("FirstLoginScreen", "进入选人界面日志发送"); }
void GameEvents::sendEnterLevelPage() { SendOnce("FirstLoginLevel", "进入关卡选择界面日志发送"); }
void GameEvents::sendEnterRolePage() { SendOnce("FirstLoginRole", "进入选人界面日志发送"); }

void GameEvents::sendStartTutorial() { SendEvery("StartTutorial", "开始教学日志发送"); }

void GameEvents::sendEndTutorial() {
    SendEvery("EndTutorial", "教学结束日志发送");
    KVXSDK::sendCompletedTutorialEvent();
}

void GameEvents::sendGameStart(int level) {
    const std::string lv = std::to_string(level);
    KVXSDK::showTestToast("开始关卡(" + lv + ")日志发送");
    KVXSDK::SendStreamEvent("zLevelStart", "lv_" + lv, false);
    // Level 99 still sends "zLevelStart_99"; level 100 sends only the stream event, which keeps
    // the number of distinct Facebook event names bounded for positive levels.
    if (level < kNumberedLevels) KVXSDK::sendFBEvent("zLevelStart_" + lv);
}

void GameEvents::sendGameResult(int level, bool result) {
    const std::string lv = std::to_string(level);
    KVXSDK::showTestToast("关卡结束(" + lv + ", " + (result ? "True" : "False") + ")日志发送");
    // Only a win reports the achieved level, and it does so before the success event; a loss goes
    // straight to the fail event.
    if (result) KVXSDK::sendCompleLevelEvent(level);
    const std::string name = result ? "zLevelSuccess" : "zLevelFail";
    KVXSDK::SendStreamEvent(name, "lv_" + lv, false);
    if (level < kNumberedLevels) KVXSDK::sendFBEvent(name + "_" + lv);
}

void GameEvents::sendLevelUp(const std::string& character, int level) {
    KVXSDK::showTestToast("升级事件(" + character + ", " + std::to_string(level) + ")日志发送");
    nlohmann::ordered_json data;
    data["character"] = character;
    data["level"] = level;
    KVXSDK::SendStreamEventJson("level_up", Json(data), false);
}

void GameEvents::sendSpendVirtualCurrency(const std::string& itemName, const std::string& virtualCurrencyName,
                                          int64_t value) {
    KVXSDK::showTestToast("消耗虚拟货币事件(" + itemName + ", " + virtualCurrencyName + ", " + std::to_string(value) +
                          ")日志发送");
    nlohmann::ordered_json data;
    data["item_name"] = itemName;
    data["value"] = value;
    data["virtual_currency_name"] = virtualCurrencyName;
    KVXSDK::SendStreamEventJson("spend_virtual_currency", Json(data), false);
}

void GameEvents::sendEarnVirtualCurrency(const std::string& virtualCurrencyName, int64_t value) {
    // A standard exception from building or sending the event ends here as a log line, so it does
    // not reach the code that grants the currency.
    try {
        nlohmann::ordered_json data;
        data["value"] = value;
        data["virtual_currency_name"] = virtualCurrencyName;
        KVXSDK::SendStreamEventJson("earn_virtual_currency", Json(data), false);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("sendEarnVirtualCurrency: ") + e.what());
    }
}
