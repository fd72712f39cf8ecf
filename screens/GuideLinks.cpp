// Points the level's tutorial and hint links (level/LevelLinks.h) at the tutorial, the dish hint
// and the guide answers, the economy windows' (economy/EconomyLinks.h) at the screen steps and
// the screen hint, and the idle restaurant's (idle/IdleLinks.h) at the tutorial and its idle guide
// flags. Runs from a static initialiser, as the screens' other links.
#include "economy/EconomyLinks.h"
#include "framework/UPanelManager.h"
#include "idle/IdleLinks.h"
#include "level/LevelLinks.h"
#include "screens/GuideDataManager.h"
#include "screens/NoticeGuide.h"
#include "screens/OptionalGuideManager.h"
#include "screens/OptionalGuideUI.h"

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
    EconomyLinks::Links& e = EconomyLinks::Get();
    e.checkCurUIGuide = [](const std::string& uiName, int conType) {
        GuideDataManager::Instance().CheckCurUIGuide(uiName, conType);
    };
    // Only a hint panel that exists is hidden: never opening one just to close it.
    e.hideScreenHint = [] {
        UPanelManager* mgr = UPanelManager::Instance();
        engine::GameObject* go = mgr ? mgr->GetPanel(OptionalGuideUI::C_NAME) : nullptr;
        if (OptionalGuideUI* hint = go ? go->GetComponent<OptionalGuideUI>() : nullptr; hint && go->activeSelf())
            hint->HideUI();
    };

    IdleLinks::Links& idle = IdleLinks::Get();
    idle.noticeGuideShow = [](int step, std::function<void()> onEnd) { NoticeGuide::Show(step, std::move(onEnd)); };
    idle.noticeGuideIsShow = [] { return NoticeGuide::IsShow(); };
    idle.isGuideAuto = [](int type) { return GuideDataManager::Instance().IsGudeiAuto(type); };
    idle.setGuideAuto = [](int type) { GuideDataManager::Instance().SetGuideAuto(type); };
    return true;
}();
}  // namespace
