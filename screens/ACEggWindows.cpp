/*
 * Shows the cookie count against the goal and pays out the egg's reward. _OnEnable takes a
 * snapshot (count, goal reached, already claimed) on which both the button text and ClickFindOrGet
 * depend, so a click does not count the cookies again. A claim adds the goods, shows them in the
 * award window, refreshes the map if it is alive and then switches the button text.
 */
#include "screens/ACEggWindows.h"

#include <string>

#include "data/ACChapterDataManager.h"
#include "data/DataManager.h"
#include "data/EnumManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Random.h"
#include "framework/ULanguageManager.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/BackKey.h"
#include "kit/TipsUIManager.h"
#include "screens/BirthActivityUI.h"

namespace {
BirthActivityUI* Map() {
    BirthActivityUI* map = BirthActivityUI::Instance();
    return map && engine::IsAlive(map) ? map : nullptr;
}
}  // namespace

void ACEggWindows::_Awake() { SetBackKey(this, &ACEggWindows::ClickClose); }

void ACEggWindows::_OnEnable() {
    curCookieCount = DataManager::getCount(int(EnumManager::ItemID::饼干));
    isCanGet = curCookieCount >= BirthActivityUI::kEggCookies;
    isAlreadyGet = ACChapterDataManager::IsGetEgg();
    // 50 cookies of 100 give a fill of 0.5. Above the goal the ratio passes 1, and the text shows
    // the real count, such as 120/100.
    if (eggProSlider) eggProSlider->fillAmount = float(curCookieCount) / float(BirthActivityUI::kEggCookies);
    if (eggProText) eggProText->text = std::to_string(curCookieCount) + "/" + std::to_string(BirthActivityUI::kEggCookies);
    ShowButtonText();
}

void ACEggWindows::ShowButtonText() {
    // The claimed state is tested first, so it wins over a reached goal.
    if (btnText)
        btnText->text = ULanguageManager::GetString(isAlreadyGet ? "getawardready"
                                                    : isCanGet   ? "AwardDisPlayUI_get"
                                                                 : "DeLockUI_find");
}

void ACEggWindows::ClickFindOrGet() {
    if (!isCanGet) {
        HidePanelSelf(false);
        if (BirthActivityUI* map = Map()) map->MoveMapPos();
        return;
    }
    if (isAlreadyGet) {
        TipsUIManager::Instance().ShowTips("getawardready");
        return;
    }
    ACChapterDataManager::SetGetEgg();
    int diamonds = 0;
    // The defaults 20 and 51 give 20 to 50 diamonds. With fewer than two bounds the diamonds stay
    // 0, but the boosters are still paid.
    if (randomDiaCount.size() >= 2) diamonds = engine::Random::Range(randomDiaCount[0], randomDiaCount[1]);
    else engine::Debug::LogError("ACEggWindows: randomDiaCount needs a lower and an upper bound");
    DataManager::addCount(int(EnumManager::ItemID::钻石), diamonds);
    // The award text is a list of id_count pairs joined by semicolons: 30 diamonds give
    // "1_30;107_2;108_2" and so on.
    std::string text = "1_" + std::to_string(diamonds);
    for (size_t i = 0; i < rewardID.size(); ++i) {
        // rewardID and rewardCount are paired by index, so a change to one array needs the same
        // change in the other.
        DataManager::addCount(rewardID[i], rewardCount[i]);
        text += ";" + std::to_string(rewardID[i]) + "_" + std::to_string(rewardCount[i]);
    }
    AwardDisPlayUI::Show(text, 1, nullptr, [] {}, true);
    if (BirthActivityUI* map = Map()) {
        map->ShowCurrencyUI();
        map->ShowEgg();
    }
    // From here on a further click in this showing ends at the tip.
    isAlreadyGet = true;
    ShowButtonText();
}

void ACEggWindows::ClickClose() { HidePanelSelf(false); }

ENGINE_REGISTER(ACEggWindows, UVisualPanel) {
    type.Field("eggProSlider", &ACEggWindows::eggProSlider);
    type.Field("eggProText", &ACEggWindows::eggProText);
    type.Field("btnText", &ACEggWindows::btnText);
    type.Field("randomDiaCount", &ACEggWindows::randomDiaCount);
    type.Method("ClickFindOrGet", &ACEggWindows::ClickFindOrGet);
    type.Method("ClickClose", &ACEggWindows::ClickClose);
}
