/*
 * Keeps one process-wide clock state and derives local time, UTC time and unique stamps from it. A
 * headless or pinned clock reads a stored tick count, while a running real clock is computed on
 * each read from the system time, the UTC offset and a shift. Changing mode, pinning or setting
 * the time therefore converts between stored ticks and shift so that reads stay consistent. Public
 * methods that touch the state take a non-recursive mutex, and the helpers that receive a State
 * expect it to be held already.
 */
#include "engine/services/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

struct State {
    bool real = false;
    bool pinned = false;
    std::int64_t ticks = WallClock::HeadlessStart().Ticks();  // headless now, or the pinned value
    double fraction = 0;             // part of a tick left over by Advance
    std::int64_t realShift = 0;      // real mode: ticks added to the system time (from Set)
    std::optional<int> utcOffset;    // set by the test or game; else 0 / the zone's
    std::int64_t lastUnique = 0;
};

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

State& S() {
    static State state;
    return state;
}

int ZoneOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    return int(local.tm_gmtoff);
}

// An offset that was set wins in both modes. Changing it moves UtcNow on a headless clock, but
// moves Now on a running real one.
int OffsetLocked(const State& s) {
    if (s.utcOffset) return *s.utcOffset;
    return s.real ? ZoneOffsetSeconds() : 0;
}

std::int64_t SystemLocalTicks(const State& s) {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime::kUnixEpochTicks + ticks + std::int64_t(OffsetLocked(s)) * DateTime::kTicksPerSecond;
}

std::int64_t NowLocked(const State& s) {
    if (!s.real || s.pinned) return s.ticks;
    return DateTime::FromTicks(SystemLocalTicks(s) + s.realShift).Ticks();
}

}  // namespace

ENGINE_ON_RESET(WallClock) { WallClock::Reset(); }

DateTime WallClock::HeadlessStart() { return DateTime(2026, 1, 5, 9, 0, 0); }

DateTime WallClock::Now() {
    std::lock_guard lock(Mutex());
    return DateTime::FromTicks(NowLocked(S()));
}

DateTime WallClock::UtcNow() {
    std::lock_guard lock(Mutex());
    const State& s = S();
    return DateTime::FromTicks(NowLocked(s)).AddSeconds(-OffsetLocked(s));
}

void WallClock::Advance(double seconds) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Debug::LogWarning("WallClock: refused to advance by " + std::to_string(seconds) + " s");
        return;
    }
    std::lock_guard lock(Mutex());
    State& s = S();
    if (s.real || s.pinned) return;
    // Round to the nearest tick and carry the rest (within half a tick either way), so steps
    // that are no whole number of ticks (1/60 s) add up to the exact sum.
    double exact = seconds * double(DateTime::kTicksPerSecond) + s.fraction;
    // At 1/60 s a step is 166666.67 ticks: three calls add 166667, 166666 and 166667, exactly
    // 500000, with carries of about -0.33, +0.33 and 0.
    double whole = std::round(exact);
    s.fraction = exact - whole;
    s.ticks = DateTime::FromTicks(s.ticks).AddTicks(std::int64_t(whole)).Ticks();
}

void WallClock::Set(const DateTime& now) {
    std::lock_guard lock(Mutex());
    State& s = S();
    s.fraction = 0;
    if (s.real && !s.pinned) {
        // With the system at 10:00, setting 12:00 stores a shift of two hours, so at 10:05 the
        // clock reads 12:05.
        s.realShift = now.Ticks() - SystemLocalTicks(s);
    } else {
        s.ticks = now.Ticks();
    }
}

void WallClock::Pin(bool pinned) {
    std::lock_guard lock(Mutex());
    State& s = S();
    if (pinned == s.pinned) return;
    // Headless time needs no conversion, since its ticks hold the value whether pinned or not.
    if (s.real) {
        if (pinned) {
            s.ticks = NowLocked(s);
        } else {
            s.realShift = s.ticks - SystemLocalTicks(s);
        }
    }
    s.pinned = pinned;
}

bool WallClock::IsPinned() {
    std::lock_guard lock(Mutex());
    return S().pinned;
}

void WallClock::UseRealClock(bool real) {
    std::lock_guard lock(Mutex());
    State& s = S();
    if (real == s.real) return;
    if (real) {
        // Must precede SystemLocalTicks, which picks the zone's offset only in real mode.
        s.real = true;
        s.realShift = 0;
        if (s.pinned) s.ticks = SystemLocalTicks(s);
    } else {
        // Read while real is still true, otherwise NowLocked would return the old stored ticks.
        s.ticks = NowLocked(s);
        s.fraction = 0;
        s.real = false;
    }
}

bool WallClock::IsRealClock() {
    std::lock_guard lock(Mutex());
    return S().real;
}

int WallClock::UtcOffsetSeconds() {
    std::lock_guard lock(Mutex());
    return OffsetLocked(S());
}

void WallClock::SetUtcOffsetSeconds(int seconds) {
    constexpr int kMaxOffset = 14 * 3600;
    if (seconds < -kMaxOffset || seconds > kMaxOffset) {
        Debug::LogError("WallClock: refused UTC offset of " + std::to_string(seconds) + " s");
        return;
    }
    std::lock_guard lock(Mutex());
    S().utcOffset = seconds;
}

std::int64_t WallClock::UniqueTicks() {
    std::lock_guard lock(Mutex());
    State& s = S();
    std::int64_t now = NowLocked(s);
    // A clock that stands still or was set back still yields rising values: with the last at 100
    // and now at 90, the result is 101.
    s.lastUnique = now > s.lastUnique ? now : s.lastUnique + 1;
    return s.lastUnique;
}

void WallClock::Reset() {
    std::lock_guard lock(Mutex());
    S() = State{};
}

}  // namespace engine
