/*
 * Runs one building slot from its time, income and open state. Init reads the building, starts a
 * looping tween through MoveCircle and draws the slot; each finished loop calls Collect, which
 * pays, refreshes what is on screen and puts a pending time change into effect. curAutoData
 * doubles as the open mark: while it is null nothing is paid, the hint and coins stay hidden and
 * taps do nothing. isCanRemoveListener keeps a second tween from starting, so a restart has to
 * pass through RemoveListener before MoveCircle.
 */
#include "idle/AutoBuildItem.h"

#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "idle/AutoBuildDataManager.h"
#include "idle/AutoDataSup.h"
#include "idle/AutoHideObj.h"
#include "idle/AutoLevelWindows.h"
#include "idle/AutoModeUI.h"

namespace {

constexpr float kInstantCycle = 1;  // seconds of a cycle whose collect time is 0

// Callers show or hide the circle through its parent; a missing image or one without a parent
// gives null, and they skip it.
engine::GameObject* CircleHolder(const engine::Image* circle) {
    engine::Transform* parent = circle ? circle->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

AutoHideObj* Coins(const engine::GameObject* effect) { return effect ? effect->GetComponent<AutoHideObj>() : nullptr; }

}  // namespace

void AutoBuildItem::Init(const UDataAuto& autoData, int curIndex, bool showFront) {
    curBuildIndex = curIndex;
    if (AutoDataSup::IsOpen(autoData)) {
        curAutoData = &autoData;
        isChangeTime = false;
        // Must come before MoveCircle, which takes the tween's length from autoTime.
        GetAutoData(autoData, false);
        UpdateLevelHint();
        MoveCircle(&autoData);
    } else {
        curAutoData = nullptr;
        if (levelObj) levelObj->SetActive(false);
    }
    ShowBuild(autoData);
    UpdateShow(showFront);
}

void AutoBuildItem::GetAutoData(const UDataAuto& autoData, bool changeTime) {
    autoTime = AutoDataSup::GetAutoTime(autoData);
    autoBenefit = AutoDataSup::GetAutoBenefit(autoData);
    if (changeTime) isChangeTime = true;  // a later income upgrade keeps a pending restart
}

void AutoBuildItem::UpdateLevelHint() {
    if (!levelObj) return;
    if (!curAutoData) {
        levelObj->SetActive(false);
        return;
    }
    const double money = AutoBuildDataManager::Instance().GetAllBenefit();
    auto affordable = [&](bool benefit) {
        // The maximum is tested first, so no price is asked for a track that has no further level.
        return !AutoDataSup::IsLevelMax(*curAutoData, benefit) && money >= AutoDataSup::GetLevelCost(*curAutoData, benefit);
    };
    levelObj->SetActive(affordable(true) || affordable(false));
}

void AutoBuildItem::MoveCircle(const UDataAuto* autoData) {
    if (!isCanRemoveListener || !autoData) return;
    isCanRemoveListener = false;
    // The tween takes its start value from fillAmount, so the circle is emptied before the tween
    // is made.
    if (timeCircleImg) timeCircleImg->fillAmount = 0;
    // The cycle is the item's own tween (not the circle's): it pays whether or not the circle is
    // drawn, and dies with the item.
    engine::Ref<engine::Image> circle = timeCircleImg;
    // An autoTime of 2.5 pays every 2.5 seconds, and 0 falls back to kInstantCycle, one payment a
    // second. Without a circle the getter gives 0 and the setter does nothing, but the steps still
    // complete.
    curCircleTwe = engine::Tweens::To<float>(
                       [circle] { return circle ? circle->fillAmount : 0.f; },
                       [circle](float v) {
                           if (circle) circle->fillAmount = v;
                       },
                       1.f, autoTime > 0 ? autoTime : kInstantCycle)
                       .SetTarget(this)
                       .SetEase(engine::Ease::Linear)
                       .SetLoops(-1, engine::LoopType::Restart)
                       .OnStepComplete([this] { Collect(); });
}

void AutoBuildItem::Collect() {
    const UDataAuto* row = curAutoData;
    if (!row) return;
    autoBenefit = AutoDataSup::GetAutoBenefit(*row);  // the income it earns now
    AutoBuildDataManager::Instance().SetBenefit(autoBenefit);
    if (AutoHideObj* coins = Coins(coinEffect.get())) coins->ShowAgain();
    else if (coinEffect) coinEffect->SetActive(true);
    // The refreshes follow SetBenefit so that they work from the new total.
    if (AutoModeUI* screen = AutoModeUI::Live()) {
        screen->UpdateBenefitUI();
        screen->UpdateBuildLvInfo();
        screen->CheckBuildRed();
    }
    if (AutoLevelWindows* window = AutoLevelWindows::Shown()) window->UpdateLevelBtn();
    // RemoveListener must run before MoveCircle, which returns at once while isCanRemoveListener
    // is false. autoTime already holds the new time, so the new tween picks it up, and
    // ShowCoinEffect then hides the circle if that time is 0.
    if (isChangeTime) {
        RemoveListener();
        isChangeTime = false;
        MoveCircle(row);
        ShowCoinEffect();
    }
}

void AutoBuildItem::ShowBuild(const UDataAuto& baseData) {
    const bool open = AutoDataSup::IsOpen(baseData);
    if (buildNameText) buildNameText->text = LocalizationManager::Instance().GetLocalizationText(baseData.name);
    // Every open building gets its circle here; ShowCoinEffect at the end hides it again for a
    // time of 0, so that call has to come later.
    if (engine::GameObject* holder = CircleHolder(timeCircleImg.get())) holder->SetActive(open);
    if (buildIcon) {
        LoadSpriteManager::LoadSpriteByName(buildIcon.get(), "Img_" + baseData.name, false);
        LoadSpriteManager::ChangeSpriteGray(buildIcon.get(), !open, false);
    }
    if (lockObj) lockObj->SetActive(!open);
    if (lockText && !open)
        lockText->text = LocalizationManager::Instance().GetLocalizationText("chapterLevelOpen", baseData.openLevel);
    ShowCoinEffect();
}

void AutoBuildItem::ShowCoinEffect() {
    if (!curAutoData) {
        if (coinEffect) coinEffect->SetActive(false);
        return;
    }
    // With a real collect time the coins are left to Collect, which shows them at each payment.
    if (autoTime != 0) return;
    if (AutoHideObj* coins = Coins(coinEffect.get())) coins->isNeedHide = false;
    if (coinEffect) coinEffect->SetActive(true);
    if (engine::GameObject* holder = CircleHolder(timeCircleImg.get())) holder->SetActive(false);
}

void AutoBuildItem::UpdateShow(bool showFront) {
    const bool onPage = showFront ? curBuildIndex < kBuildsPerPage : curBuildIndex >= kBuildsPerPage;
    gameObject()->SetActive(onPage);
}

// The kill and the flag belong together: raising the flag with the tween still alive would let
// MoveCircle start a second one, and the building would pay twice.
void AutoBuildItem::RemoveListener() {
    curCircleTwe.Kill();
    curCircleTwe = {};
    isCanRemoveListener = true;
}

void AutoBuildItem::ClickBuild() {
    if (curAutoData) AutoLevelWindows::Show(*curAutoData, this);
}

ENGINE_REGISTER(AutoBuildItem, engine::Component) {
    type.Field("buildIcon", &AutoBuildItem::buildIcon);
    type.Field("clickBtn", &AutoBuildItem::clickBtn);
    type.Field("buildNameText", &AutoBuildItem::buildNameText);
    type.Field("timeCircleImg", &AutoBuildItem::timeCircleImg);
    type.Field("levelObj", &AutoBuildItem::levelObj);
    type.Field("lockObj", &AutoBuildItem::lockObj);
    type.Field("lockText", &AutoBuildItem::lockText);
    type.Field("coinEffect", &AutoBuildItem::coinEffect);
    type.Method("ClickBuild", &AutoBuildItem::ClickBuild);
}
