// Fills the links the lower rooms keep into the screens (level/LevelLinks.h, kit/KitLinks.h) that
// the scene flow answers. Runs from a static initialiser, so every program linking the screens is
// wired.
#include "level/LevelLinks.h"
#include "screens/ActivitySettleWindows.h"
#include "screens/LoadingUI.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    LevelLinks::Links& l = LevelLinks::Get();
    l.loadMenu = [] { LoadingUI::LoadMenu(); };
    l.loadActivitySettle = [] { LoadingUI::LoadActivitySettle(); };
    l.endlessAccountLoadUI = [] { LoadingUI::EndlessAccountLoadUI(); };
    l.activitySettleShow = [](GameLevelMgr* levelMgr, bool isWin) { ActivitySettleWindows::Show(levelMgr, isWin); };
    return true;
}();
}  // namespace
