#include "sdk/SDKJson.h"

#include "sdk/UServerData.h"

namespace SDKJson {

nlohmann::json Parse(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

std::optional<std::string> StatusText(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    auto it = reply.find("status");
    if (it == reply.end()) return std::nullopt;
    return Text(*it);
}

std::optional<std::string> Text(const nlohmann::json& value) { return USDKUtils::UServerData::ValueText(value); }

}  // namespace SDKJson
