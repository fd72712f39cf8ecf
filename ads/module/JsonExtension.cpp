/*
 * Reads fields of a JSON object through one lookup, Value, which turns a missing object, a missing
 * key and null into a null pointer. The typed readers then need only one test before they give
 * their default.
 */
#include "ads/module/JsonExtension.h"

#include "framework/UNumberText.h"

namespace ads {
namespace {

// The result points into dict, so it is valid only while dict lives unchanged.
const nlohmann::json* Value(const nlohmann::json* dict, const std::string& key) {
    if (!dict || !dict->is_object()) return nullptr;
    auto it = dict->find(key);
    if (it == dict->end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace

std::string JsonExtension::TextOf(const Json& value) {
    // dump would put quotes around a string, and the text "5" would then no longer read as a
    // number.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

int JsonExtension::optInt(const Json* dict, const std::string& key, int def) {
    const Json* v = Value(dict, key);
    if (!v) return def;
    int out = 0;
    return UNumberText::ParseInt32(TextOf(*v), out) ? out : def;
}

std::string JsonExtension::optString(const Json* dict, const std::string& key, const std::string& def) {
    const Json* v = Value(dict, key);
    return v ? TextOf(*v) : def;
}

const nlohmann::json* JsonExtension::optJson(const Json* dict, const std::string& key) {
    const Json* v = Value(dict, key);
    return v && v->is_object() ? v : nullptr;
}

const nlohmann::json* JsonExtension::optArray(const Json* dict, const std::string& key) {
    const Json* v = Value(dict, key);
    return v && v->is_array() ? v : nullptr;
}

}  // namespace ads
