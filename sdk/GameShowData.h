#pragma once
// GameShowData: one cross-promotion entry of the promotion JSON, an object with the keys
// "id" (required, an integer or its text), "title", "icon", "description", "download_link",
// "img", "banner", "url_scheme" (texts, "" when missing) and "screen" (integer text, "0" when
// missing; 1 means horizontal). A value given as another JSON kind is read by its JSON text.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

struct GameShowData {
    int id = 0;
    std::string title;
    std::string icon;
    std::string description;
    std::string downloadUrl;
    std::string img;
    std::string banner;
    bool isHorizontal = false;
    std::string logoFilePath;  // not filled by parsing
    // The click on the entry at a position: sends KVXSDK::CallPushEvent(entry, position).
    std::function<void(int position)> clickEvt;
    std::string packageName;

    // An entry from one JSON object; nothing (logged) when "id" is missing, "id" or "screen" is
    // not an integer, a value is null, or the input is not an object.
    static std::optional<GameShowData> Parse(const nlohmann::json& data);
    // The same from a text holding one JSON object; nothing when it is not one.
    static std::optional<GameShowData> ParseJson(const std::string& json);
};
