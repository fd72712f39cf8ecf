// Points the level's tutorial and hint links (level/LevelLinks.h) at the tutorial, the dish hint
// and the guide answers, and the idle restaurant's (idle/IdleLinks.h) at the tutorial and its idle
// guide flags. Runs from a static initialiser, as the screens' other links.
#include "idle/IdleLinks.h"
#include "level/LevelLinks.h"
#include "screens/GuideDataManager.h"
#include "screens/NoticeGuide.h"
#include "screens/OptionalGuideManager.h"

namespace {
[[maybe_unused]] const bool kFilled = [] {
    LevelLinks::Links& l = LevelLinks::Get();
    l.noticeGuideShow = [](int step, std::function<void()> onEnd) { NoticeGuide::Show(step, std::move(onEnd)); };
    l.checkGuideTypeDouble = [] { return GuideDataManager::Instance().CheckGuideTypeDouble(); };
    l.checkFoodIsCanStick = [] { return GuideDataManager::Instance().CheckFoodIsCanStick(); };
    l.checkGuideLevelStuff = [](int stuffId, int prefilled, int& index) {
        return GuideDataManager::Instance().CheckGuideLevelStuff(stuffId, prefilled, index);
    };
    l.getGuideFood = [] { return GuideDataManager::Instance().GetGuideFood(); };
    l.initFoodPath = [](engine::Transform* levelParent, const UDataLevel* levelData) {
        OptionalGuideManager::Instance().InitFoodPath(levelParent, levelData);
    };
    l.findFoodPath = [] { return OptionalGuideManager::Instance().FindFoodPath(); };
    l.checkNPCState = [](int npcState) { return OptionalGuideManager::CheckNPCState(npcState); };
    l.guideFoodId = [] { return OptionalGuideManager::Instance().foodId; };

    IdleLinks::Links& idle = IdleLinks::Get();
    idle.noticeGuideShow = [](int step, std::function<void()> onEnd) { NoticeGuide::Show(step, std::move(onEnd)); };
    idle.noticeGuideIsShow = [] { return NoticeGuide::IsShow(); };
    idle.isGuideAuto = [](int type) { return GuideDataManager::Instance().IsGudeiAuto(type); };
    idle.setGuideAuto = [](int type) { GuideDataManager::Instance().SetGuideAuto(type); };
    return true;
}();
}  // namespace
