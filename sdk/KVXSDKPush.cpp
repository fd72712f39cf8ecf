/*
 * Turns the promotion JSON into GameShowData entries ready to be shown and clicked. A list goes
 * through IPush::Parse, which hands each object to GameShowData::Parse; ParseJson does the same
 * for the text of one entry. Fields are first brought to text and then checked together, so an
 * entry is either complete or refused with a warning. A click on a parsed entry leads back to
 * KVXSDK::CallPushEvent.
 */
#include "sdk/KVXSDKPush.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "sdk/KVXControl.h"
#include "sdk/KVXSDK.h"

namespace {

// The value's text when the key is present (a JSON text as is, any other kind by its JSON
// form), else the default; nothing for a null value.
std::optional<std::string> TryGetForDic(const nlohmann::json& dic, const char* key, const std::string& fallback) {
    auto it = dic.find(key);
    if (it == dic.end()) return fallback;
    // A null differs from an absent key: absent takes the default, while null yields nothing and
    // makes Parse refuse the whole entry.
    if (it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // A number becomes its digits, so an id sent as 12 or as "12" reads the same.
    return it->dump();
}

std::optional<int> Integer(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one int: "12" gives 12, while "12a", " 12", "12.0" and a value too
    // large for int give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const char* PlatName(KVXSDKControl::UPlatType plat) {
    switch (plat) {
        case KVXSDKControl::UPlatType::GP: return "GP";
        case KVXSDKControl::UPlatType::IOS: return "IOS";
        case KVXSDKControl::UPlatType::CN: return "CN";
    }
    // Reached only when the enum holds a value outside the named ones.
    return "?";
}

}  // namespace

std::optional<GameShowData> GameShowData::Parse(const nlohmann::json& data) {
    if (!data.is_object()) {
        engine::Debug::LogWarning("GameShowData: not a JSON object");
        return std::nullopt;
    }
    if (!data.contains("id")) {
        engine::Debug::LogWarning("GameShowData: no \"id\" in " + data.dump());
        return std::nullopt;
    }
    auto id = TryGetForDic(data, "id", "");
    auto title = TryGetForDic(data, "title", "");
    auto icon = TryGetForDic(data, "icon", "");
    auto description = TryGetForDic(data, "description", "");
    auto download = TryGetForDic(data, "download_link", "");
    auto img = TryGetForDic(data, "img", "");
    auto banner = TryGetForDic(data, "banner", "");
    auto scheme = TryGetForDic(data, "url_scheme", "");
    // The default is "0" and not empty, because an empty text would fail the integer check below
    // and refuse each entry without "screen".
    auto screen = TryGetForDic(data, "screen", "0");
    std::optional<int> idValue = id ? Integer(*id) : std::nullopt;
    std::optional<int> screenValue = screen ? Integer(*screen) : std::nullopt;
    // The texts may be empty but not null; the id and the screen value must also be integers.
    if (!idValue || !screenValue || !title || !icon || !description || !download || !img || !banner || !scheme) {
        engine::Debug::LogWarning("GameShowData: unreadable entry " + data.dump());
        return std::nullopt;
    }
    // The fields are filled before clickEvt takes its copy; one set after that would be missing
    // from what a click sends. The copy's own clickEvt is still empty.
    GameShowData entry;
    entry.id = *idValue;
    entry.title = *title;
    entry.icon = *icon;
    entry.description = *description;
    entry.downloadUrl = *download;
    entry.img = *img;
    entry.banner = *banner;
    entry.packageName = *scheme;
    entry.isHorizontal = *screenValue == 1;
    // The click sends a copy of the entry as it was parsed.
    entry.clickEvt = [item = entry](int position) { KVXSDK::CallPushEvent(item, position); };
    return entry;
}

std::optional<GameShowData> GameShowData::ParseJson(const std::string& json) {
    nlohmann::json data;
    std::string error;
    if (!engine::TryParseJson(json, data, error)) {
        engine::Debug::LogWarning("GameShowData: " + error + ": " + json);
        return std::nullopt;
    }
    return Parse(data);
}

namespace KVXSDKPUSH {

std::optional<std::vector<GameShowData>> IPush::Parse(const std::string& data) {
    // An empty text gives nothing without a warning, unlike a malformed one.
    if (data.empty()) return std::nullopt;
    nlohmann::json array;
    std::string error;
    if (!engine::TryParseJson(data, array, error) || !array.is_array()) {
        engine::Debug::LogWarning("IPush::Parse: not a JSON array" + (error.empty() ? std::string() : " (" + error + ")") +
                                  ": " + data);
        return std::nullopt;
    }
    std::vector<GameShowData> entries;
    for (const nlohmann::json& element : array) {
        // Elements of another kind are skipped silently, while an object that Parse refuses leaves
        // a warning. From [1, {"id":"x"}, {"id":7}] only the last becomes an entry.
        if (!element.is_object()) continue;
        if (std::optional<GameShowData> entry = GameShowData::Parse(element)) entries.push_back(std::move(*entry));
    }
    // A valid array without a readable entry gives an empty list, which callers can tell apart
    // from the nothing returned for unreadable text.
    return entries;
}

void IPush::printNotImpl(const std::string& method) {
    engine::Debug::LogError(method + "方法在平台(" + PlatName(KVXSDKControl::KVXControl::mPlat) + ")没有实现");
}

}  // namespace KVXSDKPUSH
