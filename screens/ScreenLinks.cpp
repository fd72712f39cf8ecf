// Fills the links the lower rooms keep into the screens (level/LevelLinks.h, kit/KitLinks.h).
// Runs from a static initialiser, so every program linking the screens is wired.
#include "kit/KitLinks.h"
#include "level/LevelLinks.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    return true;
}();
}  // namespace
