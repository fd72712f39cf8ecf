/*
 * Turns the JSON text of an external profile into a record of strings and prints it as one line.
 * Parse starts from the defaults and returns them when the text is no object; otherwise it reads
 * each member through Member, which never fails but falls back.
 */
#include "sdk/ThirdUser.h"

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

namespace {

std::string Member(const nlohmann::json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    // 12 gives "12" and true gives "true"; strings are taken above without their JSON quotes.
    if (it->is_number() || it->is_boolean()) return it->dump();
    // An array or object has no plain text form here, so it is logged and replaced.
    engine::Debug::LogWarning(std::string("ThirdUser: \"") + key + "\" is a " + engine::JsonTypeName(*it) +
                              "; read as \"" + fallback + "\"");
    return fallback;
}

}  // namespace

ThirdUser ThirdUser::Parse(const std::string& data) {
    ThirdUser user;
    nlohmann::json object = engine::ParseJson(data, "ThirdUser");
    if (!object.is_object()) {
        // Text that did not parse is discarded and gets no second message here.
        if (!object.is_discarded()) engine::Debug::LogWarning("ThirdUser: not a JSON object; the defaults");
        return user;
    }
    user.id = Member(object, "id", "");
    user.name = Member(object, "name", "");
    user.gender = Member(object, "gender", "");
    user.locale = Member(object, "locale", "");
    user.score = Member(object, "score", "0");
    user.avatar = Member(object, "icon", "");
    return user;
}

std::string ThirdUser::ToString() const {
    return "id=" + id + ", name=" + name + ", gender=" + gender + ", locale=" + locale + ", score=" + score +
           ", avatar=" + avatar;
}
