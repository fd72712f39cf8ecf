#pragma once
// Roads into the idle street for its buffs and contest: the store of a player past level 12 with
// some idle money, brought to the street from the chapter map.
#include <functional>
#include <string>

#include "app/gallery/Road.h"

namespace gallery {

// The street opened with that much idle money (a number as text).
std::function<bool(Road&)> IdleWith(std::string money);
// The street opened after the end of a contest season the player signed up for: its result.
std::function<bool(Road&)> IdleSeasonOver();
// The street opened at the contest's money with its guide not yet seen.
std::function<bool(Road&)> IdleContestGuide();

}  // namespace gallery
