#pragma once
// ThirdUser: an external account's profile, from a JSON object with "id", "name", "gender",
// "locale", "score" and "icon" (kept as `avatar`). A member that is missing or null reads as ""
// ("0" for the score); a number or boolean reads as its JSON text; text that is no JSON object
// gives the defaults, logged.
#include <string>

class ThirdUser {
public:
    std::string id;
    std::string name;
    std::string gender;
    std::string locale;
    std::string avatar;
    std::string score = "0";

    static ThirdUser Parse(const std::string& data);
    // "id=…, name=…, gender=…, locale=…, score=…, avatar=…".
    std::string ToString() const;
};
