// UPellary's redeem codes, server rewards and mail count.
#include <charconv>

#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "framework/UDataSupport.h"
#include "sdk/GRewardItem.h"
#include "sdk/KVXSDK.h"
#include "sdk/SDKJson.h"
#include "sdk/UPellary.h"
#include "sdk/USDKUtils.h"

namespace {

constexpr const char* kOfflineReply = "网络异常";

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

// Keeps empty parts and returns at least one: "7_3" gives "7" and "3", "7_" gives "7" and an empty
// part, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::optional<int32_t> StrictInt(const std::string& text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits 32 bits. "-3" passes, while "12x", " 12", "+12"
    // and "2147483648" are refused, since from_chars takes neither leading spaces nor a plus sign.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Rewards change the player's data only through the game-data bridge; without one nothing is granted.
UDataSupport* Data(const char* where) {
    UDataSupport* data = UDataSupport::Instance();
    if (!data) engine::Debug::LogWarning(std::string(where) + ": no game data bridge; nothing granted");
    return data;
}

}  // namespace

// Sends a redeem code and reports through the callback. Offline, the callback is answered directly
// and not stored, so an earlier request still waiting for its reply keeps its own.
void UPellary::GetCDKeyData(const std::string& cdKey, CDKeyAction callback) {
    if (!IsHaveInternet()) {
        ShowAlertTip(getLangugae().getNetErrorTip());
        if (callback) callback(false, std::string(kOfflineReply));
        return;
    }
    // Must be set before any of the branches below, because OnGotCDKeyData finds the callback in
    // this member, and two of the branches call it before this method returns.
    mGotCDKeyResult = std::move(callback);
    if (InEditor()) {
        // The editor has no account reply, so the empty text takes the invalid-code path: a tip is
        // shown and the callback gets false.
        OnGotCDKeyData(std::string());
        return;
    }
    KVXSDKUSER::User* user = KVXSDK::user();
    if (!user) {
        // Without the account SDK no reply can come: the code is refused now rather than never.
        engine::Debug::LogWarning("GetCDKeyData: no user wrapper; the code is refused");
        OnGotCDKeyData(std::nullopt);
        return;
    }
    // The reply may come after this object is gone. The reference then yields null and the reply
    // is logged and dropped, so the callback is not answered.
    engine::Ref<UPellary> self(this);
    user->getCDKey(cdKey, [self](const std::optional<std::string>& data, const std::optional<std::vector<GRewardItem>>&) {
        if (UPellary* live = self.get()) {
            live->OnGotCDKeyData(data);
        } else {
            engine::Debug::LogWarning("GetCDKeyData: the SDK bridge is gone; reply dropped");
        }
    });
}

// Handles a redeem reply: rewards are granted first and the callback is told after, so it can
// already see the changed player data. A null or empty reply grants nothing and is reported as not
// accepted.
void UPellary::OnGotCDKeyData(const std::optional<std::string>& data) {
    bool accepted = false;
    if (!data || data->empty()) {
        ShowAlertTip(getLangugae().getInvalidTip());
    } else {
        USDKUtils::LogOnTestChannel("onGotCDKeyData:" + *data);
        giveUserReward(*data);
        // Acceptance needs the status text "1", and is worked out apart from the grant:
        // giveUserReward itself stops at "0" or a missing status.
        accepted = SDKJson::StatusText(SDKJson::Parse(*data)) == "1";
    }
    // The callback is kept: a second reply of an earlier request answers the latest caller too.
    if (CDKeyAction callback = mGotCDKeyResult) callback(accepted, data);
}

// Grants the rewards of a server reply: an object with a "status" and an array "data" whose
// entries are reward texts. An empty reply or status "0" shows the invalid tip; other malformed
// replies end without one.
void UPellary::giveUserReward(const std::string& data) {
    USDKUtils::LogOnTestChannel("giveUserReward:" + data);
    if (data.empty()) {
        ShowAlertTip(getLangugae().getInvalidTip());
        return;
    }
    nlohmann::json reply = SDKJson::Parse(data);
    if (!reply.is_object()) {
        engine::Debug::LogError("Json解析为空? " + data);
        return;
    }
    std::optional<std::string> status = SDKJson::StatusText(reply);
    if (!status) return;  // no "status": nothing is granted
    if (*status == "0") {
        ShowAlertTip(getLangugae().getInvalidTip());
        return;
    }
    auto entries = reply.find("data");
    // A reply without a reward array ends here, so listeners are not told of it either.
    if (entries == reply.end() || !entries->is_array()) return;
    std::vector<std::optional<std::string>> datas;
    for (const nlohmann::json& entry : *entries) datas.push_back(SDKJson::Text(entry));
    ParseReward(datas);
    // Listeners get the complete JSON reply, not the single entries. They must also cope with the
    // comma-separated text that the other ParseReward overload sends.
    if (OnGotServerRewardData().ListenerCount() > 0) OnGotServerRewardData().Invoke(data);
}

// Applies the entries one after another and collects a tip line for each, shown together at the
// end. Null, empty and unparsable entries are skipped without stopping the rest. Without game data
// nothing is applied and no tip is shown.
void UPellary::ParseReward(const std::vector<std::optional<std::string>>& datas) {
    UDataSupport* game = Data("ParseReward");
    if (!game) return;
    const ULanguageInf& tips = getLangugae();
    std::string tip;
    for (const std::optional<std::string>& text : datas) {
        if (!text || text->empty()) continue;
        std::optional<GRewardItem> entry = GRewardItem::ParseEntry(*text);
        if (!entry) continue;
        const int32_t itemId = entry->itemId;
        const int32_t count = entry->count;
        switch (entry->typeId) {
            // Type 1 changes an item's count, and the sign decides the direction: 3 adds three, -3
            // asks UseItemCount to take three.
            case 1: {
                std::string name = game->GetItemName(itemId);
                // An item without a name gets no tip line, but its count is still changed.
                if (!name.empty()) tip += tips.getAddItemTip(itemId, name, count) + "\n";
                if (count >= 0) {
                    game->AddItemCount(itemId, count);
                } else if (!game->UseItemCount(itemId, -count)) {
                    engine::Debug::LogWarning("ParseReward: fewer than " + std::to_string(-count) + " of item " +
                                              std::to_string(itemId) + " held; nothing taken");
                }
                break;
            }
            // For type 2 the count is passed on as the amount for the item's level upgrade.
            case 2: {
                std::string name = game->GetItemName(itemId);
                if (!name.empty()) tip += tips.getUpgradeTip(itemId, name, count) + "\n";
                game->UpgradeItemLevel(itemId, count);
                break;
            }
            case 3:
                // Levels are opened forward only. With level 5 passed, an entry for 8 opens level
                // 8 and adds a tip, while one for 5 or 3 changes nothing and stays silent.
                if (game->PassedGameLevel() < count) {
                    game->OpenLevel(count);
                    tip += tips.getOpenLevelTip(count) + "\n";
                }
                break;
            default: break;
        }
    }
    ShowAlertTip(tip);
}

// Takes items named by an itemId_count text: "7_3" uses three of item 7. Fields after the second
// are ignored, and a text whose first two fields are not both integers takes nothing.
void UPellary::reduceUserItems(const std::string& value) {
    USDKUtils::LogOnTestChannel("reduceUserItems:" + value);
    if (value.empty()) return;
    std::vector<std::string> fields = Split(value, '_');
    std::optional<int32_t> itemId = fields.size() >= 2 ? StrictInt(fields[0]) : std::nullopt;
    std::optional<int32_t> count = fields.size() >= 2 ? StrictInt(fields[1]) : std::nullopt;
    if (!itemId || !count) {
        engine::Debug::LogWarning("reduceUserItems: \"" + value + "\" is not itemId_count; nothing taken");
        return;
    }
    // Ids of zero or below are dropped without a log line, before the game data is touched.
    if (*itemId <= 0) return;
    UDataSupport* game = Data("reduceUserItems");
    if (!game) return;
    bool done = true;
    if (*count >= 0) {
        done = game->UseItemCount(*itemId, *count);
    } else {
        // A negative count turns the cost into a gift: "7_-3" adds three of item 7.
        game->AddItemCount(*itemId, -*count);
    }
    // If UseItemCount reports failure, the cost tip is left out, so the player is not told of a
    // cost that was not taken.
    if (!done) return;
    std::string name = game->GetItemName(*itemId);
    if (!name.empty()) ShowAlertTip(getLangugae().getCostItemTip(*itemId, name, *count));
}

// Stores the listener first and then reports the current count, so a new listener gets a value at
// once instead of waiting for the next change. An empty function removes the listener.
void UPellary::SetMailCountListener(std::function<void(int32_t)> listener) {
    mMailCountEvent = std::move(listener);
    GetNeverReadMailNum();
}

void UPellary::GetNeverReadMailNum() {
    int32_t count = GetUnReadMailNum();
    // The call goes through a copy, so a listener may replace itself through SetMailCountListener.
    if (auto listener = mMailCountEvent) listener(count);
}

int32_t UPellary::GetUnReadMailNum() const {
    KVXSDKUSER::User* user = KVXSDK::user();
    // Without an account user the count is 0, which callers cannot tell from a mailbox with
    // nothing unread.
    return user ? user->getNeverReadMailNum() : 0;
}
