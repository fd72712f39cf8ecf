/*
 * Answers typed reads of server parameters, from a text map inside the editor and from KVXSDK
 * elsewhere. An editor read looks its text up with Stored, and the I, B and F reads convert it
 * through ToInt or ToFloat, so a missing name and an unreadable number both end in the caller's
 * default. The map, the control text and the two switches are process-wide and are cleared
 * together on reset.
 */
#include "sdk/UServerData.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "sdk/KVXSDK.h"

namespace USDKUtils {

bool UServerData::isNeedCurrencyConfirm = false;
bool UServerData::isOpenChannelIcon = false;

namespace {

struct Stores {
    std::map<std::string, std::string> params;
    std::string controlData;
};

Stores& S() {
    static Stores stores;
    return stores;
}

ENGINE_ON_RESET(UServerData) {
    // Assigning into the same object keeps references from serverDynamicData and serverControlData
    // valid; they then see empty stores.
    S() = Stores{};
    UServerData::isNeedCurrencyConfirm = false;
    UServerData::isOpenChannelIcon = false;
}

bool InEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars accepts no leading '+', so one is taken off here: " +12 " becomes "12". A blank
    // after the sign stays and makes the conversion fail.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

template <class T> std::optional<T> Number(std::string_view text) {
    text = Trimmed(text);
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up and the value must fit T: as int32_t, "12a", "3.5" and
    // "3000000000" give nothing rather than a partial or wrapped number.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The editor map's text for key, absent when the name is unknown.
const std::string* Stored(const std::string& key) {
    // find leaves the map unchanged, while operator[] would add an empty entry that
    // GetServerParamS would then return in place of the default.
    auto it = S().params.find(key);
    return it != S().params.end() ? &it->second : nullptr;
}

}  // namespace

std::optional<int32_t> UServerData::ToInt(std::string_view text) { return Number<int32_t>(text); }

std::optional<float> UServerData::ToFloat(std::string_view text) { return Number<float>(text); }

std::optional<std::string> UServerData::ValueText(const nlohmann::json& value) {
    if (value.is_null()) return std::nullopt;
    // Handled before dump, which would put quotes around the text.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return std::string(value.get<bool>() ? "True" : "False");
    return value.dump();
}

int32_t UServerData::GetServerParamI(const std::string& key, int32_t deaultVal) {
    if (!InEditor()) return KVXSDK::GetServerParamI(key, deaultVal);
    const std::string* text = Stored(key);
    return ToInt(text ? *text : "").value_or(deaultVal);
}

std::string UServerData::GetServerParamS(const std::string& key, const std::string& defaultVal) {
    if (!InEditor()) return KVXSDK::GetServerParamS(key, defaultVal);
    const std::string* text = Stored(key);
    return text ? *text : defaultVal;
}

bool UServerData::GetServerParamB(const std::string& key, bool defaultVal) {
    if (!InEditor()) return KVXSDK::GetServerParamB(key, defaultVal);
    const std::string* text = Stored(key);
    std::optional<int32_t> value = ToInt(text ? *text : "");
    // "2" is true, "0" and "-1" are false, and "True" is no integer, so it gives the default.
    return value ? *value > 0 : defaultVal;
}

float UServerData::GetServerParamF(const std::string& key, float deaultVal) {
    if (!InEditor()) return KVXSDK::GetServerParamF(key, deaultVal);
    const std::string* text = Stored(key);
    return ToFloat(text ? *text : "").value_or(deaultVal);
}

std::map<std::string, std::string>& UServerData::serverDynamicData() { return S().params; }

std::string& UServerData::serverControlData() { return S().controlData; }

void UServerData::SetServerParam(const std::string& key, std::string value) { S().params[key] = std::move(value); }

void UServerData::RemoveServerParam(const std::string& key) { S().params.erase(key); }

}  // namespace USDKUtils
