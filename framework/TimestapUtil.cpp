/*
 * Turns Unix stamps given as decimal text into short Chinese phrases. Both public functions parse
 * and range-check through ReadStamp and return an empty string when it yields nothing. GetTime
 * then formats the date's fields, while DateStringFromNow measures the distance to
 * WallClock::Now() and words it by thresholds.
 */
#include "framework/TimestapUtil.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/DateTime.h"
#include "engine/services/WallClock.h"

namespace {

// The stamp's local date and time; nullopt (logged) for a text that is not a whole number or a
// stamp the calendar cannot hold.
std::optional<engine::DateTime> ReadStamp(const std::string& text) {
    int64_t seconds = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    // from_chars stops at the first character it cannot use, so ptr must reach the end: "12a"
    // reads 12 but is refused. A leading space or plus sign fails too, as does a value beyond 64
    // bits.
    if (text.empty() || ec != std::errc() || ptr != end) {
        engine::Debug::LogError("TimestapUtil: 时间戳不是整数：" + text);
        return std::nullopt;
    }
    constexpr int64_t kMinSeconds = -engine::DateTime::kUnixEpochTicks / engine::DateTime::kTicksPerSecond;
    constexpr int64_t kMaxSeconds =
        (engine::DateTime::kMaxTicks - engine::DateTime::kUnixEpochTicks) / engine::DateTime::kTicksPerSecond;
    // A day of margin on both ends, so the local offset cannot push it past the calendar.
    if (seconds < kMinSeconds + 86400 || seconds > kMaxSeconds - 86400) {
        engine::Debug::LogError("TimestapUtil: 时间戳超出范围：" + text);
        return std::nullopt;
    }
    return engine::DateTime::FromUnixSeconds(seconds);
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::string TimestapUtil::GetTime(const std::string& time) {
    std::optional<engine::DateTime> t = ReadStamp(time);
    if (!t) return "";
    return TwoDigits(t->Month()) + "月" + TwoDigits(t->Day()) + "日 " + TwoDigits(t->Hour()) + "时" +
           TwoDigits(t->Minute()) + "分";
}

std::string TimestapUtil::DateStringFromNow(const std::string& dt) {
    std::optional<engine::DateTime> t = ReadStamp(dt);
    if (!t) return "";
    const double seconds = engine::WallClock::Now().SecondsSince(*t);
    const double days = seconds / 86400.0;
    const double hours = seconds / 3600.0;
    const double minutes = seconds / 60.0;
    // Tested from the longest span down, so the first match wins. The bounds are strict: exactly 7
    // days gives "7天前", and exactly 24 hours fails days > 1 and gives "24小时前".
    if (days > 90) return "3个月前";
    if (days > 60) return "2个月前";
    if (days > 30) return "1个月前";
    if (days > 14) return "2周前";
    if (days > 7) return "1周前";
    if (days > 1) return std::to_string(int64_t(std::floor(days))) + "天前";
    if (hours > 1) return std::to_string(int64_t(std::floor(hours))) + "小时前";
    if (minutes > 1) return std::to_string(int64_t(std::floor(minutes))) + "分钟前";
    if (seconds >= 1) return std::to_string(int64_t(std::floor(seconds))) + "秒前";
    return "1秒前";
}
