#pragma once
// SDKJson: how the SDK bridge reads the JSON texts the Java side and the publisher's servers send.
// Parse never throws: anything unreadable, or nested deeper than the engine's JSON depth limit, is a
// discarded value (is_discarded(), not an object).
// The publisher's flags are compared in their text form: "status" 1 and "1" are the same.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace SDKJson {

nlohmann::json Parse(const std::string& text);
// The object's "status" in its text form; nullopt when `reply` is no object, has none, or it is null.
std::optional<std::string> StatusText(const nlohmann::json& reply);
// The text of an array element or member: a text as it is, anything else in its text form;
// nullopt for null.
std::optional<std::string> Text(const nlohmann::json& value);

}  // namespace SDKJson
