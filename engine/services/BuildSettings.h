#pragma once
// Named build settings the game reads (set from the command line as name=value, or by tests).
// A missing name, or a value that is not of the asked type, gives the fallback.
#include <string>
#include <string_view>

namespace engine {

class BuildSettings {
public:
    static std::string Get(std::string_view name, std::string_view fallback = "");
    // Decimal integer; anything else (after a warning) gives the fallback.
    static int GetInt(std::string_view name, int fallback = 0);
    // true/1/yes/on and false/0/no/off, any case; anything else (after a warning) the fallback.
    static bool GetBool(std::string_view name, bool fallback = false);
    static bool Has(std::string_view name);
    static void Set(std::string_view name, std::string_view value);
    // "name=value" (the value may be empty or hold '='); false, with an error log, without a
    // '=' or with an empty name.
    static bool ParseArg(std::string_view arg);
    static void Clear();
};

}  // namespace engine
