/*
 * Reads a player from JSON text and is lenient about members: each one that is missing or of the
 * wrong type becomes "" without failing the whole parse.
 */
#include "sdk/PlayGameUserInfo.h"

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

namespace {

// The text member key, "" when it is missing; logged when it is there but no text.
std::string TextMember(const nlohmann::json& object, const char* key, const char* where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return "";
    if (!it->is_string()) {
        engine::Debug::LogWarning(std::string(where) + ": \"" + key + "\" is a " + engine::JsonTypeName(*it) +
                                  ", not a text; read as \"\"");
        return "";
    }
    return it->get<std::string>();
}

}  // namespace

std::optional<PlayGameUserInfo> PlayGameUserInfo::Parse(const std::string& data) {
    if (data.empty()) return std::nullopt;
    nlohmann::json object = engine::ParseJson(data, "PlayGameUserInfo");
    // Text that failed to parse is no object either and ends here. An empty object {} passes and
    // gives a player with three empty fields, so a caller that needs an id must check playerId
    // itself.
    if (!object.is_object()) return std::nullopt;
    PlayGameUserInfo info;
    info.displayName = TextMember(object, "displayName", "PlayGameUserInfo");
    info.playerId = TextMember(object, "playerId", "PlayGameUserInfo");
    info.name = TextMember(object, "name", "PlayGameUserInfo");
    return info;
}
