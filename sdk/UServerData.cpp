#include "sdk/UServerData.h"

#include <charconv>

#include "engine/core/ResetRegistry.h"

namespace USDKUtils {
namespace {

std::map<std::string, std::string>& Params() {
    static std::map<std::string, std::string> params;
    return params;
}

ENGINE_ON_RESET(UServerData) { Params().clear(); }

bool ParseInt(std::string_view text, int32_t& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

int32_t UServerData::GetServerParamI(const std::string& key, int32_t defaultValue) {
    auto it = Params().find(key);
    int32_t value = 0;
    return it != Params().end() && ParseInt(it->second, value) ? value : defaultValue;
}

std::string UServerData::GetServerParamS(const std::string& key, const std::string& defaultValue) {
    auto it = Params().find(key);
    return it != Params().end() ? it->second : defaultValue;
}

void UServerData::SetServerParam(const std::string& key, std::string value) { Params()[key] = std::move(value); }

void UServerData::RemoveServerParam(const std::string& key) { Params().erase(key); }

}  // namespace USDKUtils
