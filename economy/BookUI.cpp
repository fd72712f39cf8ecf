/*
 * Builds a sorted list of dishes once in _Awake and shows two neighbours of it at a time, with
 * foodIndex naming the left one. ShowSpread sets the arrows and either fills the pages at once or
 * fades them around the change, and ShowPage picks the locked, normal, newly unlocked or empty
 * look. A new dish goes through Reveal, whose delayed steps compare the dish they were started for
 * with the one now recorded for that page. The fields leftDish_ and rightDish_ therefore have to
 * follow every page change.
 */
#include "economy/BookUI.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "data/DataManagerFood.h"
#include "data/PlayerPrefKey.h"
#include "data/PrefIdList.h"
#include "data/StuffDataManager.h"
#include "data/UDataFormat.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/motion/UiTweens.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "data/PlayerPrefManager.h"
#include "framework/USoundManager.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"

namespace {

// These helpers skip null targets, so a layout reference left unset costs only that element.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}
void SetSprite(engine::Image* img, const std::string& name) {
    if (img) LoadSpriteManager::LoadSpriteByName(img, name, false);
}

// Empty pieces are dropped, so "a;b;" gives two pictures and a trailing separator does not make a
// dish look as if it had another.
std::vector<std::string> Pictures(const UDataFood& dish) {
    std::vector<std::string> out;
    for (std::string_view s : UDataFormat::Split(dish.foodIcon, ';'))
        if (!s.empty()) out.emplace_back(s);
    return out;
}

}  // namespace

// The action is stored only when OpenPanel returns a panel; otherwise it is dropped without being
// run.
void BookUI::Show(std::function<void()> onFunc) {
    if (BookUI* ui = OpenPanel<BookUI>(C_NAME)) ui->OnBackFunc = std::move(onFunc);
}

void BookUI::_Awake() {
    USoundManager::Play("UI弹出音效");
    SetActive(leftEffectObj.get(), false);
    SetActive(rightEffectObj.get(), false);
    transform()->SetLocalPosition({0, 0, kLocalZ});
    SetBackKey(this, &BookUI::OnCloseClick);

    StuffDataManager& stuffs = StuffDataManager::Instance();
    // Unlock levels are worked out once per dish before sorting, so the comparator needs only map
    // look-ups.
    std::unordered_map<const UDataFood*, int> unlockLevel;
    for (const UDataFood* dish : DataManagerFood::Instance().GetAllDisPlayFoodData()) {
        foodDataList.push_back(dish);
        unlockLevel[dish] = stuffs.CalculateFoodDeLockLevel(dish->id);
    }
    // The stable sort keeps dishes of equal unlock level in the order DataManagerFood gave them,
    // so the page order among them does not vary between openings.
    std::stable_sort(foodDataList.begin(), foodDataList.end(),
                     [&](const UDataFood* a, const UDataFood* b) { return unlockLevel[a] < unlockLevel[b]; });
    totleCnt = int(foodDataList.size());

    foodIndex = 0;
    const PrefIdList fresh = PrefIdList::Load(PlayerPrefKey::FoodNewBlockList);
    if (!fresh.ids.empty()) {
        auto at = std::find_if(foodDataList.begin(), foodDataList.end(),
                               [&](const UDataFood* d) { return d->id == fresh.ids.front(); });
        // Integer division rounds down to the left page of the spread: a dish at position 7 opens
        // at 6 and appears on the right. If the waiting dish is not in the book, the first spread
        // stays selected.
        if (at != foodDataList.end()) foodIndex = int(at - foodDataList.begin()) / 2 * 2;
    }
    ShowSpread(false);
}

BookUI::Page BookUI::PageOf(bool right) const {
    if (right)
        return {rightFoodIcon.get(), rightStuffIcon.get(), rightFoodNameTxt.get(), rightFoodDesTxt.get(),
                rightPageNum.get(), rightLevelOpenTxt.get(), rightEffectObj.get()};
    return {leftFoodIcon.get(), leftStuffIcon.get(), leftFoodNameTxt.get(), leftFoodDesTxt.get(),
            leftPageNum.get(), leftlevelOpenTxt.get(), leftEffectObj.get()};
}

void BookUI::ShowSpread(bool fade) {
    SetActive(lectCHangeBtn.get(), foodIndex > 0);
    // With five dishes the arrow shows at index 2 (2 < 3) and is hidden at 4, where the right page
    // is empty; with four dishes it is already hidden at 2.
    SetActive(rightChangeObj.get(), foodIndex < totleCnt - 2);
    if (!fade) {
        ShowPages();
        return;
    }
    // Both pages fade out, change, and fade back in; the arrows wait for the turn to end.
    isCanClick = false;
    for (bool right : {false, true}) Fade(PageOf(right), 0, fadeInTime);
    // The contents change when the fade-out is due to end, so the swap is not seen. With the
    // default times that is at 0.2 s and the fade back in starts at 0.3 s.
    engine::Tweens::DelayedCall(fadeInTime, [this] { ShowPages(); }, this);
    // The larger of the two times keeps the fade-in from being scheduled before the swap, even if
    // waiTime is set shorter than fadeInTime. Taps are accepted again from the start of the
    // fade-in, not from its end.
    engine::Tweens::DelayedCall(std::max(waiTime, fadeInTime), [this] {
        isCanClick = true;
        for (bool right : {false, true}) Fade(PageOf(right), 1, fadeOutTime);
    }, this);
}

void BookUI::ShowPages() {
    // Page numbers start at 1 while indexes start at 0, so foodIndex 4 shows pages 5 and 6.
    ShowPage(false, foodIndex, foodIndex + 1);
    ShowPage(true, foodIndex + 1, foodIndex + 2);
}

void BookUI::ShowPage(bool right, int index, int pageNumber) {
    const Page page = PageOf(right);
    // Switches off an effect still running from the dish shown here before; the steps that belong
    // to that dish will no longer touch this page.
    SetActive(page.effect, false);
    SetText(page.num, std::to_string(pageNumber));
    SetText(page.levelOpen, "");
    LocalizationManager& loc = LocalizationManager::Instance();
    // The result is recorded for the page even when null, so a pending reveal for the earlier dish
    // finds a mismatch and stops.
    const UDataFood* dish = index < totleCnt ? foodDataList[size_t(index)] : nullptr;
    (right ? rightDish_ : leftDish_) = dish;
    if (!dish) {
        // past the last dish
        SetSprite(page.food, wenhao);
        SetActive(page.stuff, false);
        const std::string soon = loc.GetLocalizationText("ComingSoon");
        SetText(page.name, soon);
        SetText(page.des, soon);
        return;
    }
    const bool twoPictures = Pictures(*dish).size() > 1;
    // This is the state for a normal page; the locked and newly unlocked branches below hide the
    // second picture again.
    SetActive(page.stuff, twoPictures);
    SetText(page.name, loc.GetLocalizationText(dish->name));
    PlayerPrefManager& prefs = PlayerPrefManager::Instance();
    // A locked dish still shows its name, but its description is blanked and the unlocking level
    // takes its place.
    if (!prefs.CheckPlayerPrefVal(PlayerPrefKey::FoodDeBlockingList, dish->id)) {
        SetText(page.des, "");
        loc.SetTextLocalization(page.levelOpen, "lvOpen", StuffDataManager::Instance().CalculateFoodDeLockLevel(dish->id));
        SetActive(page.stuff, false);
        SetSprite(page.food, wenhao);
        return;
    }
    SetText(page.des, loc.GetLocalizationText(dish->foodDescribe));
    if (!prefs.CheckPlayerPrefVal(PlayerPrefKey::FoodNewBlockList, dish->id)) {
        LoadPictures(page, *dish);
        return;
    }
    SetActive(page.stuff, false);
    SetSprite(page.food, wenhao);
    // The dish leaves the list before its effect has played, so a reader who turns away or closes
    // early finds it with ordinary pictures next time.
    prefs.RemovePlayerprefVal(PlayerPrefKey::FoodNewBlockList, dish->id);
    Reveal(right, dish);
}

// A newly unlocked dish: the effect after effectTime, its pictures half a second later. A page
// turned in between shows another dish and is left alone.
void BookUI::Reveal(bool right, const UDataFood* dish) {
    // With the default effectTime the effect starts at 1 s, the pictures appear at 1.5 s and the
    // effect goes off at 2 s. Both inner delays count from the start of the effect, and each step
    // tests the page anew because it can be turned between them.
    engine::Tweens::DelayedCall(effectTime, [this, right, dish] {
        if (ShownDish(right) != dish) return;
        SetActive(PageOf(right).effect, true);
        engine::Tweens::DelayedCall(kPictureAfterEffect, [this, right, dish] {
            if (ShownDish(right) != dish) return;
            const Page page = PageOf(right);
            SetActive(page.stuff, Pictures(*dish).size() > 1);
            LoadPictures(page, *dish);
        }, this);
        engine::Tweens::DelayedCall(kEffectShown, [this, right, dish] {
            if (ShownDish(right) == dish) SetActive(PageOf(right).effect, false);
        }, this);
    }, this);
}

void BookUI::LoadPictures(const Page& page, const UDataFood& dish) {
    const std::vector<std::string> pictures = Pictures(dish);
    // The first picture goes to the main image and any later one to the second image, which the
    // caller has to make active.
    for (size_t i = 0; i < pictures.size(); ++i) SetSprite(i == 0 ? page.food : page.stuff, pictures[i]);
}

void BookUI::Fade(const Page& page, float alpha, float duration) {
    // The page number and the effect object are not in this list, so they do not fade with the
    // rest.
    for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{page.food, page.stuff, page.des, page.name, page.levelOpen})
        if (g) {
            // A quick second turn can begin while the fade-in still runs; the old tween is ended
            // first so that two do not drive the same alpha.
            engine::Tweens::Kill(g);
            engine::UiTweens::DoFade(g, alpha, duration);
        }
}

void BookUI::OnLeftChangeClick() {
    // At index 0 a step back would give -2, outside the list, so the limit is tested here as well
    // as by hiding the arrow.
    if (foodIndex <= 0 || !isCanClick) return;
    foodIndex -= 2;
    ShowSpread(true);
}

void BookUI::OnRightChangeClick() {
    // Uses the same limit as the arrow in ShowSpread; the two have to change together.
    if (foodIndex >= totleCnt - 2 || !isCanClick) return;
    foodIndex += 2;
    ShowSpread(true);
}

void BookUI::OnCloseClick() {
    // The close button and the back key both arrive here, and the panel stays until the delay
    // ends, so a second call must not schedule another close.
    if (closing_) return;
    closing_ = true;
    if (popAnim) popAnim->Close(false, nullptr);
    // The action is moved to a local and the member cleared explicitly, since a moved-from
    // std::function is not guaranteed to be empty.
    std::function<void()> back = std::move(OnBackFunc);
    OnBackFunc = nullptr;
    // The delayed call holds a Ref and tests it, because the panel may be gone by then. The
    // opener's action runs after the hide step, whether or not the panel was still there.
    engine::Ref<BookUI> self = this;
    Invoke([self, back] {
        if (BookUI* ui = self.get(); ui && engine::IsAlive(ui)) ui->HidePanelSelf(true);
        if (back) back();
    }, Popup::kCloseDelay, true);
}

// The registered names are plain strings that the compiler does not check against the members, so
// renaming a member leaves its registered name as it was.
ENGINE_REGISTER(BookUI, UVisualPanel) {
    type.Field("fadeInTime", &BookUI::fadeInTime);
    type.Field("fadeOutTime", &BookUI::fadeOutTime);
    type.Field("waiTime", &BookUI::waiTime);
    type.Field("effectTime", &BookUI::effectTime);
    type.Field("popAnim", &BookUI::popAnim);
    type.Field("leftFoodIcon", &BookUI::leftFoodIcon);
    type.Field("rightFoodIcon", &BookUI::rightFoodIcon);
    type.Field("leftStuffIcon", &BookUI::leftStuffIcon);
    type.Field("rightStuffIcon", &BookUI::rightStuffIcon);
    type.Field("leftFoodNameTxt", &BookUI::leftFoodNameTxt);
    type.Field("rightFoodNameTxt", &BookUI::rightFoodNameTxt);
    type.Field("leftFoodDesTxt", &BookUI::leftFoodDesTxt);
    type.Field("rightFoodDesTxt", &BookUI::rightFoodDesTxt);
    type.Field("leftPageNum", &BookUI::leftPageNum);
    type.Field("rightPageNum", &BookUI::rightPageNum);
    type.Field("leftlevelOpenTxt", &BookUI::leftlevelOpenTxt);
    type.Field("rightLevelOpenTxt", &BookUI::rightLevelOpenTxt);
    type.Field("leftEffectObj", &BookUI::leftEffectObj);
    type.Field("rightEffectObj", &BookUI::rightEffectObj);
    type.Field("lectCHangeBtn", &BookUI::lectCHangeBtn);
    type.Field("rightChangeObj", &BookUI::rightChangeObj);
    type.Method("OnLeftChangeClick", &BookUI::OnLeftChangeClick);
    type.Method("OnRightChangeClick", &BookUI::OnRightChangeClick);
    type.Method("OnCloseClick", &BookUI::OnCloseClick);
}
