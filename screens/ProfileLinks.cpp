// Fills the idle room's link into the profile window (idle/IdleLinks.h). Runs from a static
// initialiser, so every program linking the screens is wired.
#include "idle/IdleLinks.h"
#include "screens/UserSetWindows.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    IdleLinks::Get().userSetShow = [] { UserSetWindows::Show(); };
    return true;
}();
}  // namespace
