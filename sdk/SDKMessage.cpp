/*
 * Flattens a JSON object into text values, with status and data also set apart for direct use. For
 * {"status":"2","data":{"a":1}} the result has status 2, data {"a":1} as text, and both members in
 * `values`. Input that cannot be used gives the default message, so a caller cannot tell it from a
 * real status 0 by the status alone.
 */
#include "sdk/SDKMessage.h"

#include <charconv>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

namespace {

std::string TextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Tries a JSON number first, then a text that is wholly an integer, such as "2".
int StatusOf(const nlohmann::json& value) {
    int status = 0;
    if (engine::JsonAs(value, status)) return status;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), status);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return status;
    }
    engine::Debug::LogWarning("SDKMessage: \"status\" " + engine::JsonForLog(value) + " is no integer; read as 0");
    // Returns a literal 0 because `status` may already hold a partial result: for "2x", from_chars
    // has stored 2.
    return 0;
}

}  // namespace

SDKMessage SDKMessage::Parse(const std::string& message) {
    SDKMessage parsed;
    if (message.empty()) return parsed;
    nlohmann::json object = engine::ParseJson(message, "SDKMessage");
    if (!object.is_object()) {
        if (!object.is_discarded())
            engine::Debug::LogWarning(std::string("SDKMessage: a JSON ") + engine::JsonTypeName(object) +
                                      ", not an object; empty message");
        return parsed;
    }
    for (const auto& [key, value] : object.items()) parsed.values[key] = TextOf(value);
    if (auto it = object.find("status"); it != object.end()) parsed.status = StatusOf(*it);
    // A null "data" leaves `data` empty, although values["data"] holds the text "null".
    if (auto it = object.find("data"); it != object.end() && !it->is_null()) parsed.data = TextOf(*it);
    return parsed;
}

std::string SDKMessage::tryGet(const std::string& key, const std::string& defaultVal) const {
    auto it = values.find(key);
    return it != values.end() ? it->second : defaultVal;
}
