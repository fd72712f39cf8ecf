/*
 * Represents a moment as a count of ticks since midnight on 0001-01-01 and converts it to and from
 * calendar fields, text and Unix seconds. DaysFromCivil and ToCivil are inverses that carry the
 * calendar rules, and fields are worked out from the ticks on each call. Arithmetic ends in
 * FromTicks, whose Clamp holds the result between zero and kMaxTicks. The ticks stand for local
 * time: a UTC offset enters only in the Unix conversions.
 */
#include "engine/services/DateTime.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/services/WallClock.h"

namespace engine {
namespace {

// Days from 0001-01-01 to the given day (proleptic Gregorian), after H. Hinnant's
// days_from_civil, shifted from 1970 to year 1.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. Subtracting 399 makes
    // the division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before that month: 0 for March,
    // 31 for April, 61 for May.
    const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The first constant moves the origin to 1970, the second to year 1. For 0001-01-01 the day of
    // era is 306, and 306 - 719468 + 719162 = 0.
    return era * 146097 + std::int64_t(doe) - 719468 + 719162;
}

// Callers that detect an overflow pass -1 or a huge value on purpose, to get the nearest limit
// together with the warning.
std::int64_t Clamp(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks) {
        Debug::LogWarning("DateTime: value out of range 0001-01-01 .. 9999-12-31, clamped");
        return ticks < 0 ? 0 : DateTime::kMaxTicks;
    }
    return ticks;
}

// ticks + amount * ticksPerUnit, saturating instead of overflowing.
std::int64_t AddScaled(std::int64_t ticks, double amount, std::int64_t ticksPerUnit) {
    if (!std::isfinite(amount)) {
        Debug::LogWarning("DateTime: refused to add a non-finite amount");
        return ticks;
    }
    // The limits are tested while delta is still a double, because converting an out-of-range
    // double to an integer is undefined. Within them the sum below cannot overflow.
    double delta = std::round(amount * double(ticksPerUnit));
    if (delta > double(DateTime::kMaxTicks)) return Clamp(std::numeric_limits<std::int64_t>::max());
    if (delta < -double(DateTime::kMaxTicks)) return Clamp(-1);
    return Clamp(ticks + std::int64_t(delta));
}

// Rounds down where plain division rounds toward zero: -1 / 10 is 0, but here it gives -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

const char* const kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};
// Indexed by the value of DayOfWeek, so the order must start with Sunday as 0.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Pads with zeros but does not cut: 7 with two digits gives "07", and 2024 with two would still
// give "2024".
void AppendNumber(std::string& out, std::int64_t value, int minDigits) {
    std::string digits = std::to_string(value);
    if (int(digits.size()) < minDigits) out.append(size_t(minDigits) - digits.size(), '0');
    out += digits;
}

// A small cursor for Parse.
struct Reader {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos == text.size(); }
    // Moves on only when the character matches, so a caller can try one character after another.
    bool Take(char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // minDigits..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& value, int* digitsRead = nullptr) {
        int n = 0;
        value = 0;
        while (n < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos++] - '0');
            ++n;
        }
        // The count tells "5" from "05", which give the same value.
        if (digitsRead) *digitsRead = n;
        // A further digit after the maximum is a failure, so "12345" is not taken as a four-digit
        // year with a rest.
        return n >= minDigits && !(pos < text.size() && text[pos] >= '0' && text[pos] <= '9');
    }
};

}  // namespace

// 2000 is a leap year, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days means that no day passes a check against a bad month.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // An invalid date returns before ticks_ is assigned, so no partly valid field gets through.
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        Debug::LogError("DateTime: invalid date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                        std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                        std::to_string(second) + "." + std::to_string(millisecond) + "; using 0001-01-01");
        return;
    }
    ticks_ = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
             second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    DateTime t;
    t.ticks_ = Clamp(ticks);
    return t;
}

DateTime::Civil DateTime::ToCivil() const {
    // H. Hinnant's civil_from_days, on days since 1970-01-01.
    std::int64_t z = ticks_ / kTicksPerDay - 719162 + 719468;
    // Splits the day count into a 400-year era and the day within it. For tick 0, z is 306, which
    // lies in era 0.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // The corrections take out the leap days before dividing by 365, so the last day of a leap
    // year is not counted into the next one.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil. Day 306 gives month 10 counted from March, which
    // is January, day 1; the year then goes up by one because January and February were counted
    // with the year before.
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(std::int64_t(yoe) + era * 400) + (m <= 2);
    return {y, m, d};
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }
int DateTime::Hour() const { return int(TimeOfDay() / kTicksPerHour); }
int DateTime::Minute() const { return int(TimeOfDay() / kTicksPerMinute % 60); }
int DateTime::Second() const { return int(TimeOfDay() / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return int(TimeOfDay() / kTicksPerMillisecond % 1000); }

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return engine::DayOfWeek((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    Civil c = ToCivil();
    // Counts from 1, so 31 December is 365, or 366 in a leap year.
    return int(ticks_ / kTicksPerDay - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return FromTicks(ticks_ - TimeOfDay()); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Tested before adding, so the sum cannot overflow; FromTicks then clamps to the latest or
    // earliest moment.
    if (ticks > kMaxTicks) return FromTicks(std::numeric_limits<std::int64_t>::max());
    if (ticks < -kMaxTicks) return FromTicks(-1);
    return FromTicks(ticks_ + ticks);
}

DateTime DateTime::AddMilliseconds(double ms) const { return FromTicks(AddScaled(ticks_, ms, kTicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double s) const { return FromTicks(AddScaled(ticks_, s, kTicksPerSecond)); }
DateTime DateTime::AddMinutes(double m) const { return FromTicks(AddScaled(ticks_, m, kTicksPerMinute)); }
DateTime DateTime::AddHours(double h) const { return FromTicks(AddScaled(ticks_, h, kTicksPerHour)); }
DateTime DateTime::AddDays(double d) const { return FromTicks(AddScaled(ticks_, d, kTicksPerDay)); }

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracts as integers first, so no precision is lost before the division. The result is
    // negative when the other moment is later.
    return double(ticks_ - earlier.ticks_) / double(kTicksPerSecond);
}

// Reads the format as runs of one repeated letter, where the run's length picks the form: for 5
// March 2024, "d MMM yy" gives "5 Mar 24". Letters without a meaning and punctuation are copied as
// they are.
std::string DateTime::ToString(std::string_view format) const {
    const Civil c = ToCivil();
    const int hour = Hour();
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        if (ch == '\'' || ch == '"') {
            size_t close = format.find(ch, i + 1);
            // An unclosed quote takes the rest of the format as literal text.
            if (close == std::string_view::npos) close = format.size();
            out.append(format.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (ch == '\\') {
            // A backslash at the very end adds nothing.
            if (i + 1 < format.size()) out += format[i + 1];
            i += 2;
            continue;
        }
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        const int n = int(run);
        switch (ch) {
            case 'y':
                // One or two letters give the year within its century: 2005 is "5" or "05". Longer
                // runs give the full year, padded to their length.
                if (n <= 2) AppendNumber(out, c.year % 100, n);
                else AppendNumber(out, c.year, n);
                break;
            case 'M':
                if (n >= 4) out += kMonthNames[c.month - 1];
                else if (n == 3) out.append(kMonthNames[c.month - 1], 3);
                else AppendNumber(out, c.month, n);
                break;
            case 'd':
                if (n >= 4) out += kDayNames[int(DayOfWeek())];
                else if (n == 3) out.append(kDayNames[int(DayOfWeek())], 3);
                else AppendNumber(out, c.day, n);
                break;
            case 'H': AppendNumber(out, hour, std::min(n, 2)); break;
            // On the 12-hour clock both midnight and noon show as 12.
            case 'h': AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, std::min(n, 2)); break;
            case 'm': AppendNumber(out, Minute(), std::min(n, 2)); break;
            case 's': AppendNumber(out, Second(), std::min(n, 2)); break;
            case 'f': {
                std::string fraction;
                // The part of a second is written with seven digits and then cut, not rounded:
                // 1234567 ticks under "fff" gives "123".
                AppendNumber(fraction, TimeOfDay() % kTicksPerSecond, 7);
                out.append(fraction, 0, size_t(std::min(n, 7)));
                break;
            }
            case 't':
                if (n >= 2) out += hour < 12 ? "AM" : "PM";
                else out += hour < 12 ? 'A' : 'P';
                break;
            default: out.append(run, ch); break;
        }
        i += run;
    }
    return out;
}

// Takes a year-first date with an optional time, whose seconds and fraction may be left out. On
// failure out keeps its old value.
bool DateTime::Parse(std::string_view text, DateTime& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    Reader r{text};
    int year, month, day, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    if (!r.Number(4, 4, year)) return false;
    // The separator found here must also stand before the day, so "2024-01/02" is refused.
    char sep = r.Take('-') ? '-' : r.Take('/') ? '/' : '\0';
    if (!sep || !r.Number(1, 2, month) || !r.Take(sep) || !r.Number(1, 2, day)) return false;
    if (!r.AtEnd()) {
        if (!r.Take(' ') && !r.Take('T')) return false;
        if (!r.Number(1, 2, hour) || !r.Take(':') || !r.Number(1, 2, minute)) return false;
        if (r.Take(':')) {
            if (!r.Number(1, 2, second)) return false;
            if (r.Take('.')) {
                int value = 0, digits = 0;
                if (!r.Number(1, 7, value, &digits)) return false;
                fraction = value;
                // Scales the digits up to ticks: ".5" is 5 with one digit, multiplied by ten six
                // times to 5000000, while ".05" ends at 500000.
                for (int d = digits; d < 7; ++d) fraction *= 10;
            }
        }
        // Anything left over, such as a zone suffix, fails the parse.
        if (!r.AtEnd()) return false;
    }
    // Checked here so that bad text returns false instead of reaching the constructor, which would
    // log an error.
    if (!IsValid(year, month, day, hour, minute, second)) return false;
    out = DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
    return true;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return FromUnixSeconds(seconds, WallClock::UtcOffsetSeconds());
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, int utcOffsetSeconds) {
    constexpr std::int64_t kLimit = kMaxTicks / kTicksPerSecond;
    if (seconds > kLimit) return FromTicks(kMaxTicks + 1);
    if (seconds < -kLimit) return FromTicks(-1);
    // The limits are tested again after the offset, which can push a value at the edge over it.
    // Only then is the multiplication known to fit.
    std::int64_t local = seconds + utcOffsetSeconds;
    if (local > kLimit) return FromTicks(kMaxTicks + 1);
    if (local < -kLimit) return FromTicks(-1);
    return FromTicks(kUnixEpochTicks + local * kTicksPerSecond);
}

std::int64_t DateTime::ToUnixSeconds() const { return ToUnixSeconds(WallClock::UtcOffsetSeconds()); }

std::int64_t DateTime::ToUnixSeconds(int utcOffsetSeconds) const {
    // Rounding down puts a moment half a second before 1970 in second -1, not 0. The offset is
    // taken off because the ticks are local: 01:00 on 1970-01-01 at an offset of 3600 gives 0.
    return FloorDiv(ticks_ - kUnixEpochTicks, kTicksPerSecond) - utcOffsetSeconds;
}

}  // namespace engine
