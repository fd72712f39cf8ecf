#pragma once
// PlayGameUserInfo: the signed-in Play Games player, from a JSON object with the text members
// "displayName", "playerId" and "name" ("" for one that is missing or no text). Anything but a
// JSON object gives no player.
#include <optional>
#include <string>

class PlayGameUserInfo {
public:
    std::string displayName;
    std::string playerId;
    std::string name;

    static std::optional<PlayGameUserInfo> Parse(const std::string& data);
};
