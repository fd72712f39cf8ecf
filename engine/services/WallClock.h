#pragma once
// The device's local date and time. Two modes:
// - headless (the default, and every test): starts at 2026-01-05 09:00:00 and moves only when
//   the frame loop calls Advance with the unscaled frame time, so a run is repeatable;
// - real (the window build): the system clock in the local zone.
// Set, Pin and the UTC offset work in both modes. The Process reset goes back to headless at the
// start date, unpinned, offset 0.
#include <cstdint>

#include "engine/services/DateTime.h"

namespace engine {

class WallClock {
public:
    static DateTime Now();
    static DateTime UtcNow();  // Now minus the UTC offset
    // Moves the headless clock on by seconds (ignored when pinned or real; negative refused).
    static void Advance(double seconds);
    // Makes now this value; the clock goes on from there (a real clock keeps running from it).
    static void Set(const DateTime& now);
    // A pinned clock stands still until unpinned; it then goes on from where it stood.
    static void Pin(bool pinned);
    static bool IsPinned();
    // Switches mode; the current time carries over (switching to real starts at the system time).
    static void UseRealClock(bool real);
    static bool IsRealClock();

    // Local time = UTC + this offset. Headless: 0 unless set; real: the zone's offset unless set.
    static int UtcOffsetSeconds();
    static void SetUtcOffsetSeconds(int seconds);

    // Ticks that never repeat within the process: max(now ticks, last value + 1).
    static std::int64_t UniqueTicks();

    static DateTime HeadlessStart();  // 2026-01-05 09:00:00
    static void Reset();
};

}  // namespace engine
