/*
 * Turns stored texts into checked numbers and back, and reports bad values without repeating
 * itself. ReadInt and the shared ReadReal treat a missing key as normal, but report a text they
 * cannot use through PrefRecordLog and return a substitute. Table faults go through a set kept for
 * the run, which the reset hook empties.
 */
#include "idle/AutoPrefs.h"

#include <charconv>
#include <cmath>
#include <set>

#include "data/PrefRecordLog.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "framework/UNumberText.h"
#include "framework/UPlayerUtils.h"

namespace {

std::set<std::string>& ReportedFaults() {
    static std::set<std::string> reported;
    return reported;
}

ENGINE_ON_RESET(AutoPrefsFaults) { ReportedFaults().clear(); }

// Reads key as a real number of type F; fallback (reported) when unreadable or out of range.
template <class F>
F ReadReal(std::string_view key, F defaultValue, F low, F fallback, bool positive, const char* shape) {
    if (!UPlayerUtils::HasKey(key)) return defaultValue;
    std::string text = UPlayerUtils::GetString(key, "");
    F value{};
    bool read = false;
    // The parser follows the type, so a float is read as a float and not narrowed from a double
    // afterwards.
    if constexpr (sizeof(F) == sizeof(float)) read = UNumberText::ParseFloat(text, value);
    else read = UNumberText::ParseDouble(text, value);
    // With low 0 and positive set, a stored 0 passes the first comparison and is caught by the
    // second.
    if (!read || value < low || (positive && value <= 0)) {
        PrefRecordLog::Report(shape, key, text);
        return fallback;
    }
    return value;
}

}  // namespace

std::string AutoPrefs::Key(std::string_view key, int id) { return std::string(key) + std::to_string(id); }

// Out-of-range numbers are clamped, but unreadable text gives the default. For the range 0 to 1,
// "7" reads as 1, "-2" as 0 and "abc" as defaultValue.
int AutoPrefs::ReadInt(std::string_view key, int defaultValue, int low, int high) {
    if (!UPlayerUtils::HasKey(key)) return defaultValue;
    std::string text = UPlayerUtils::GetString(key, "");
    int32_t value = 0;
    if (!UNumberText::ParseInt32(text, value)) {
        PrefRecordLog::Report("int", key, text);
        return defaultValue;
    }
    if (value < low || value > high) {
        PrefRecordLog::Report("int " + std::to_string(low) + ".." + std::to_string(high), key, text);
        return value < low ? low : high;
    }
    return value;
}

double AutoPrefs::ReadDouble(std::string_view key, double defaultValue, double low, double fallback, bool positive) {
    return ReadReal<double>(key, defaultValue, low, fallback, positive, positive ? "double > 0" : "double >= 0");
}

float AutoPrefs::ReadFloat(std::string_view key, float defaultValue, float low, float fallback) {
    return ReadReal<float>(key, defaultValue, low, fallback, false, "float >= 0");
}

void AutoPrefs::WriteDouble(std::string_view key, double value, bool fixed) {
    if (!fixed) {
        UPlayerUtils::Save(key, std::string_view(UNumberText::FormatDouble(value)));
        return;
    }
    // The longest fixed text of a finite double: 309 integer digits, or 1074 fraction digits.
    char buf[1100];
    // to_chars writes no terminating zero, so the text's length has to come from result.ptr.
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    // If the fixed form does not fit the buffer, the value is still saved, in the general form.
    if (result.ec != std::errc()) {
        UPlayerUtils::Save(key, std::string_view(UNumberText::FormatDouble(value)));
        return;
    }
    UPlayerUtils::Save(key, std::string_view(buf, result.ptr - buf));
}

void AutoPrefs::TableFault(const std::string& what, std::string_view detail) {
    // Only what decides whether a fault is new; the same what with another detail is not logged
    // again.
    if (!ReportedFaults().insert(what).second) return;
    engine::Debug::LogError("挂机配置数据错误: " + what + " " + std::string(detail));
}
