/*
 * Turns a system language value into a resource code by plain array lookup, so the order of the
 * table carries the meaning.
 */
#include "framework/ULanguageUtil.h"

#include <array>

namespace {

// Indexed by the engine's SystemLanguage value, 0 (Afrikaans) to 42 (Unknown).
constexpr std::array<const char*, 43> kCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh_Hans", "cs", "da", "nl",        // 0-9
    "en", "et", "fo", "fu", "fr", "de", "el", "he", "hu", "is",             // 10-19
    "id", "it", "ja", "ko", "lv", "lt", "nn", "pl", "pt", "ro",             // 20-29
    "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi",             // 30-39
    "zh_Hans", "zh_Hant", "zh_Hans",                                        // 40-42
};

}  // namespace

std::string ULanguageUtil::SystemLanguageToCode(engine::SystemLanguage lang) {
    int value = static_cast<int>(lang);
    // Tested as a signed int before the cast to size_t: 42 reads the last entry, 43 or -1 takes
    // the fallback.
    if (value < 0 || value >= int(kCodes.size())) return "zh_Hans";
    return kCodes[size_t(value)];
}
