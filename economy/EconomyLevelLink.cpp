// Fills level play's links into the economy (level/LevelLinks.h). Runs from a static initialiser,
// so every program linking the economy is wired.
#include "economy/GameLvUpManager.h"
#include "economy/TaskDataManager.h"
#include "level/LevelLinks.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    LevelLinks::Get().addDailyTaskData = [](int type, int count) {
        TaskDataManager::Instance().AddDailyTaskData(static_cast<TaskType>(type), count);
    };
    LevelLinks::Links& l = LevelLinks::Get();
    // A level being set up starts with both queues empty: an upgrade bought before it (on the
    // map) is in the stored levels its stations are built at, and must not be applied again.
    l.clearEffectList = [] {
        GameLvUpManager::Instance().ClearEffectList();
        GameLvUpManager::Instance().ClearDataList();
    };
    l.setEffectTanActive = [] { GameLvUpManager::Instance().SetEffectTanActive(); };
    l.gameLevelUpLogic = [] { GameLvUpManager::Instance().GameLevelUpLogic(); };
    l.addEffectTranList = [](engine::Transform* t) { GameLvUpManager::Instance().AddEffectTranList(t); };
    l.changeFoodImage = [](engine::Transform* t) { GameLvUpManager::ChangeFoodImage(t); };
    return true;
}();
}  // namespace
