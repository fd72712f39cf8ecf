#pragma once
// JsonExtension: typed reads out of a decoded JSON object. A missing object (null pointer or a
// value that is no object), a missing key or a null value gives the default.
//
// Lenient on purpose, unlike engine::JsonGet: the advert service writes numbers as text and text
// as numbers in the same fields, so a value is read through its text ("5" and 5 are both 5) and a
// value that does not read gives the default without a log line (these fields are read on every
// advert request). Nothing here parses: every object comes through the parse entry
// (engine/core/JsonInput.h), so it is depth-limited, and an integer beyond the int range gives
// the default.
#include <string>

#include <nlohmann/json.hpp>

namespace ads {

class JsonExtension {
public:
    using Json = nlohmann::json;

    // The value's text read as an integer (white space and a sign allowed); def when empty or not
    // an integer, so 3.5 gives def.
    static int optInt(const Json* dict, const std::string& key, int def);
    // A text value as it is; any other value as its JSON text (the number 5 gives "5").
    static std::string optString(const Json* dict, const std::string& key, const std::string& def);
    // The value when it is an object, else null.
    static const Json* optJson(const Json* dict, const std::string& key);
    // The value when it is an array, else null.
    static const Json* optArray(const Json* dict, const std::string& key);

    // A value's text as optString gives it.
    static std::string TextOf(const Json& value);
};

}  // namespace ads
