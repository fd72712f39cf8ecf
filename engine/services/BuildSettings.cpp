/*
 * Holds settings as text by name in one mutex-guarded map and converts them to a type only when
 * they are read. The typed getters fetch through Find, then parse, and give the caller's fallback
 * when the name is missing or the text does not fit. ParseArg splits a command-line argument and
 * stores it through Set.
 */
#include "engine/services/BuildSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, std::string, std::less<>> values;
};

State& S() {
    static State state;
    return state;
}

// Returns a copy, so callers parse and log after the lock is released and another thread may
// replace the value meanwhile.
std::optional<std::string> Find(std::string_view name) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(name);
    if (it == s.values.end()) return std::nullopt;
    return it->second;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

void WarnType(std::string_view name, const std::string& value, const char* type) {
    Debug::LogWarning("BuildSettings: " + std::string(name) + "=" + value + " is not " + type +
                      "; using the fallback");
}

}  // namespace

std::string BuildSettings::Get(std::string_view name, std::string_view fallback) {
    auto value = Find(name);
    return value ? *value : std::string(fallback);
}

int BuildSettings::GetInt(std::string_view name, int fallback) {
    auto value = Find(name);
    if (!value) return fallback;
    int result = 0;
    const char* begin = value->data();
    const char* end = begin + value->size();
    // from_chars does not accept a leading plus, so it is skipped here: "+5" reads as 5.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, result);
    // The whole text must be used up: "12abc" stops early, an empty value or a lone "+" has no
    // digits, and a number too large for int reports an error. Each gives the fallback.
    if (ec != std::errc() || ptr != end || begin == end) {
        WarnType(name, *value, "an integer");
        return fallback;
    }
    return result;
}

bool BuildSettings::GetBool(std::string_view name, bool fallback) {
    auto value = Find(name);
    if (!value) return fallback;
    std::string v = Lower(*value);
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    WarnType(name, *value, "a boolean");
    return fallback;
}

bool BuildSettings::Has(std::string_view name) { return Find(name).has_value(); }

void BuildSettings::Set(std::string_view name, std::string_view value) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // The last value set for a name wins.
    s.values.insert_or_assign(std::string(name), std::string(value));
}

bool BuildSettings::ParseArg(std::string_view arg) {
    // Splits at the first '=', so "a=b=c" stores "b=c" under "a". "a=" stores an empty value,
    // which Has still reports as present.
    size_t eq = arg.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        Debug::LogError("BuildSettings: expected name=value, got \"" + std::string(arg) + "\"");
        return false;
    }
    Set(arg.substr(0, eq), arg.substr(eq + 1));
    return true;
}

void BuildSettings::Clear() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
}

}  // namespace engine

namespace engine {
namespace {
// Build settings come from the command line, so a restart keeps them; a fresh start does not.
const bool kBuildSettingsReset = (ResetRegistry::Add("BuildSettings", &BuildSettings::Clear, ResetScope::Device), true);
}  // namespace
}  // namespace engine
