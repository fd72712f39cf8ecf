/*
 * Turns the text messages of the Java side into typed calls on the callback object. A message is
 * logged raw first, then parsed, and reaches the callback only if its text has the expected form,
 * so the log shows dropped messages too. Rewards, reductions and accepted codes all end in
 * OnGotServerData, which gets the original text beside the parsed items. The component also drives
 * SDKGetterInf: its Awake and Update take the snapshots that Java's queries are answered from.
 */
#include "sdk/SDKCallbackInf.h"

#include <charconv>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "sdk/GRewardItem.h"
#include "sdk/KVXSDK.h"
#include "sdk/SDKCallback.h"
#include "sdk/SDKGetterInf.h"
#include "sdk/SDKJson.h"

// Messages find their method by these strings, so a string must keep the sender's exact spelling
// even if the C++ method is renamed.
ENGINE_REGISTER(SDKCallbackInf, engine::Component) {
    type.Method("onMailCountChanged", &SDKCallbackInf::onMailCountChanged);
    type.Method("giveUserReward", &SDKCallbackInf::giveUserReward);
    type.Method("reduceUserItems", &SDKCallbackInf::reduceUserItems);
    type.Method("commonMethod", &SDKCallbackInf::commonMethod);
    type.Method("onGotPackListData", &SDKCallbackInf::onGotPackListData);
    type.Method("onGotCDKey", &SDKCallbackInf::onGotCDKey);
    type.Method("jumpPage", &SDKCallbackInf::jumpPage);
    type.Method("UseUIMode", &SDKCallbackInf::UseUIMode);
}

namespace {

// Accepts a text only if the whole of it is one int32: "12" gives 12 and "-5" gives -5, while "",
// "12a", " 12", "+12" and "3000000000" (out of range) give nullopt.
std::optional<int32_t> WholeInt(const std::string& text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12a" from_chars succeeds and stops at the 'a', so the test of `end` is what rejects
    // trailing characters.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void SDKCallbackInf::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // Takes a first snapshot at once, so a query that arrives before the first Update is not
    // answered from the default values.
    SDKGetterInf::Refresh();
}

void SDKCallbackInf::Update() { SDKGetterInf::Refresh(); }

void SDKCallbackInf::PrintLog(const std::string& tag, const std::string& text) {
    engine::Debug::LogError("SDKCallbackInf " + tag + text);
}

void SDKCallbackInf::onMailCountChanged(const std::string& s) {
    PrintLog("onMailCountChanged:", s);
    std::optional<int32_t> count = WholeInt(s);
    if (!count) {
        engine::Debug::LogWarning("onMailCountChanged: \"" + s + "\" is no count; dropped");
        return;
    }
    if (callback) callback->OnMailCountChanged(*count);
}

void SDKCallbackInf::giveUserReward(const std::string& data) {
    PrintLog("giveUserReward:", data);
    if (data.empty()) return;
    nlohmann::json reward = SDKJson::Parse(data);
    if (!reward.is_object()) {
        engine::Debug::LogError("解析出来的数据 = ");
        return;
    }
    // A missing or null status is nullopt, which is unequal to "0", so such a reward still goes on
    // to the callback.
    if (SDKJson::StatusText(reward) == "0") return;
    std::optional<std::vector<GRewardItem>> items;
    if (auto list = reward.find("data"); list != reward.end() && list->is_array()) {
        // Makes the list present even if "data" is [], so the callback can tell an empty list from
        // an absent one.
        items.emplace();
        for (const nlohmann::json& entry : *list) {
            // An entry with fewer fields reads its missing ones as 0.
            std::string text = SDKJson::Text(entry).value_or("");
            // The two added separators give a short text its three fields: "3_12" becomes
            // "3_12__", and an empty or null entry becomes "__".
            std::optional<GRewardItem> item = GRewardItem::ParseEntry(text + "__");
            items->push_back(*item);
        }
    }
    if (callback) callback->OnGotServerData(data, items);
}

void SDKCallbackInf::reduceUserItems(const std::string& s) {
    PrintLog("reduceUserItems:", s);
    if (s.empty()) return;
    size_t sep = s.find('_');
    // Splits at the first '_': "7_3" gives item 7 and count 3. In "7_3_1" the second part is
    // "3_1", which is no whole integer, so the message is dropped, as is a text without '_'.
    std::optional<int32_t> itemId = sep == std::string::npos ? std::nullopt : WholeInt(s.substr(0, sep));
    std::optional<int32_t> count = sep == std::string::npos ? std::nullopt : WholeInt(s.substr(sep + 1));
    if (!itemId || !count) {
        engine::Debug::LogWarning("reduceUserItems: \"" + s + "\" is not itemId_count; dropped");
        return;
    }
    GRewardItem item;
    item.itemId = *itemId;
    item.count = *count;
    item.typeId = 0;
    // The type alone marks this as a reduction; the count stays as sent, without a change of sign.
    item.type = GRewardType::消耗物品;
    if (callback) callback->OnGotServerData(s, std::vector<GRewardItem>{item});
}

void SDKCallbackInf::commonMethod(const std::string& json) {
    nlohmann::json call = SDKJson::Parse(json);
    std::string method, param;
    if (call.is_object()) {
        if (auto it = call.find("method"); it != call.end()) method = SDKJson::Text(*it).value_or("");
        if (auto it = call.find("param"); it != call.end()) param = SDKJson::Text(*it).value_or("");
    } else {
        engine::Debug::LogWarning("commonMethod: not a JSON object: " + json);
    }
    // Reached for malformed input as well, where both texts are still empty and the logged text is
    // just ",".
    PrintLog("commonMethod:", method + "," + param);
}

void SDKCallbackInf::onGotPackListData(const std::string& data) {
    PrintLog("onGotPackListData:", data);
    KVXSDK::onGotPackListData(data);
}

void SDKCallbackInf::onGotCDKey(const std::string& data) {
    PrintLog("onGotCDKey:", data);
    nlohmann::json reply = data.empty() ? nlohmann::json() : SDKJson::Parse(data);
    // Empty data leaves `reply` null, so it takes the same path as malformed JSON. The tip goes
    // through KVXSDK::mInf(), not the `callback` member, and so does not depend on that member
    // being set.
    if (!reply.is_object() || SDKJson::StatusText(reply) == "0") {
        if (SDKCallback* inf = KVXSDK::mInf()) inf->ShowTips("Invalid Code");
        return;
    }
    // Passes the raw text on, since giveUserReward parses it itself and hands it to the callback
    // unchanged.
    giveUserReward(data);
}

void SDKCallbackInf::jumpPage(const std::string& s) {
    PrintLog("jumpPage : ", s);
    if (callback) callback->JumpPage(s);
}

void SDKCallbackInf::UseUIMode(const std::string& s) {
    PrintLog("UseUIMode:", s);
    std::optional<int32_t> mode = WholeInt(s);
    if (!mode) {
        engine::Debug::LogWarning("UseUIMode: \"" + s + "\" is no mode; dropped");
        return;
    }
    if (callback) callback->UseUIMode(*mode);
}
