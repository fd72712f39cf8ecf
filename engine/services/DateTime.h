#pragma once
// A local date and time (no zone attached), counted in ticks of 100 ns since 0001-01-01 00:00:00
// in the proleptic Gregorian calendar, the same count phone runtimes use. Values stay within
// 0001-01-01 .. 9999-12-31 23:59:59.9999999: arithmetic past either end clamps (with a warning).
//
// Sections: construction; fields; arithmetic; text (ToString tokens, Parse); Unix seconds.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    // --- construction
    constexpr DateTime() = default;  // 0001-01-01 00:00:00
    // Fields out of range (month 13, 31 April, hour 24...) give 0001-01-01 after an error log.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
    static DateTime FromTicks(std::int64_t ticks);
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(kMaxTicks); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month out of 1..12

    // --- fields
    std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  // 1 .. 366
    DateTime Date() const;  // the same day at midnight

    // --- arithmetic (fractions are rounded to whole ticks)
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // this - earlier, in seconds (negative if earlier is later).
    double SecondsSince(const DateTime& earlier) const;

    auto operator<=>(const DateTime&) const = default;

    // --- text
    // Tokens: yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h, mm m, ss s, f..fffffff
    // (fraction digits, truncated), tt t (AM/PM); '...' or "..." quote, \ escapes one char;
    // anything else is copied.
    std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;
    // "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and the same with '/' between the date fields; the
    // month, day and time fields may have one digit, the seconds may be left out or carry a
    // fraction (".fffffff"), a 'T' may stand for the space. False, out untouched, on anything else.
    static bool Parse(std::string_view text, DateTime& out);

    // --- Unix seconds; the local time is UTC + the offset (default: the wall clock's offset)
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixSeconds(std::int64_t seconds, int utcOffsetSeconds);
    std::int64_t ToUnixSeconds() const;  // rounds down to the second
    std::int64_t ToUnixSeconds(int utcOffsetSeconds) const;

private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;
    std::int64_t TimeOfDay() const { return ticks_ % kTicksPerDay; }

    std::int64_t ticks_ = 0;
};

}  // namespace engine
