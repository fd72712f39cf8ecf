// Fills the game data's links into the idle restaurant (data/DataLinks.h): the idle catalogs'
// start-up steps. Runs from a static initialiser, so every program linking the idle room is wired.
#include "data/DataLinks.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoRankDataManager.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    DataLinks::Links& links = DataLinks::Get();
    links.autoBuildInit = [] { AutoBuildDataManager::Instance().Init(); };
    links.autoRankReadLoaclName = [] { AutoRankDataManager::Instance().ReadLoaclName(); };
    links.autoRankParseReward = [] { AutoRankDataManager::Instance().ParseRewardData(); };
    return true;
}();
}  // namespace
