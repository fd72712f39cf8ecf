/*
 * Reads JSON for the bridge without throwing on malformed text. StatusText builds on Text, so
 * status 0 and "0" both come back as "0" and callers need a single comparison.
 */
#include "sdk/SDKJson.h"

#include "sdk/UServerData.h"
#include "engine/core/JsonInput.h"

namespace SDKJson {

nlohmann::json Parse(const std::string& text) {
    nlohmann::json out;
    std::string refused;
    engine::TryParseJson(text, out, refused);  // malformed or too deep: discarded, as before
    return out;
}

std::optional<std::string> StatusText(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    auto it = reply.find("status");
    if (it == reply.end()) return std::nullopt;
    return Text(*it);
}

std::optional<std::string> Text(const nlohmann::json& value) { return USDKUtils::UServerData::ValueText(value); }

}  // namespace SDKJson
