/*
 * Draws one station card and starts its upgrade. LevelUI creates the card and calls Show, which
 * keeps the row and hands over to UpdateLevelInfo; later refreshes call UpdateLevelInfo or
 * UpdateRedDot directly and rely on the row, open flag and level kept from before. A click either
 * pays at once or opens LevelInfoWindows, and paid upgrades from both places meet in the static
 * OnUpgraded, which works even when the card or the screen no longer exists.
 */
#include "economy/LevelStuffItem.h"

#include <string>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/StuffDataManager.h"
#include "data/StuffDataSup.h"
#include "economy/EconomyLinks.h"
#include "economy/LevelInfoWindows.h"
#include "economy/LevelUI.h"
#include "economy/TaskDataManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "kit/TipsUIManager.h"

namespace {

// Picture names for the card's states: the locked station, the button when locked, at the maximum
// and upgradable, and the video mark that takes the coin's place beside the cost.
constexpr const char* kLockedIcon = "lock_bag";
constexpr const char* kLockedButton = "StuffLockBtn";
constexpr const char* kMaxButton = "Btn_ready_04";
constexpr const char* kButton = "Btn_ready_01";
constexpr const char* kVideoIcon = "Img_ad_video";
constexpr const char* kLockedName = "???";

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void SetSprite(engine::Image* img, const std::string& name) {
    if (img) LoadSpriteManager::LoadSpriteByName(img, name, false);
}
// Does nothing for a null component or for an object without a RectTransform.
void SetPosition(engine::Component* c, engine::Vector2 at) {
    if (auto* rt = c ? engine::RectTransform::Of(c->gameObject()) : nullptr) rt->SetAnchoredPosition(at);
}

}  // namespace

void LevelStuffItem::Awake() {
    // Remembered before the first drawing, because a card at its maximum moves the text to the
    // centre and this is the only record of where it belongs.
    if (auto* rt = costText ? engine::RectTransform::Of(costText->gameObject()) : nullptr) costTextPos_ = rt->anchoredPosition();
}

void LevelStuffItem::Show(const UDataStuff* row, bool open, bool showVideo, bool isShowRedDot, int recommendID) {
    // Without a row the card keeps whatever it showed before.
    if (!row) {
        TavroLog::Error("升级卡片缺少原料数据");
        return;
    }
    gameObject()->SetName(std::to_string(row->id));
    curStuffData = row;
    isOpen = open;
    UpdateLevelInfo(showVideo, isShowRedDot, recommendID);
}

// Ends in one of four states: locked, at the maximum, free by video, or priced in coins. The first
// two return early, so what all states share has to stand above them.
void LevelStuffItem::UpdateLevelInfo(bool showVideo, bool canShow, int recommendID) {
    isShowVideo = showVideo;
    const UDataStuff* row = curStuffData;
    // A refresh may reach a card that was never given a row; there is nothing to draw then.
    if (!row) return;
    const std::string icon = isOpen ? StuffDataManager::Instance().GetStuffLvSprite(row) : kLockedIcon;
    if (stuffIcon) LoadSpriteManager::LoadSpriteSetWidth(stuffIcon.get(), icon, false, true, kIconSize);
    curStuffLevel = StuffDataSup::GetStuffInitLv(row);
    auto price = DataManager::getPayItem(row, UDealPayReason::升级, 1);

    LocalizationManager& loc = LocalizationManager::Instance();
    if (nameText) nameText->text = isOpen ? loc.GetLocalizationText(row->name) : kLockedName;
    if (levelText) levelText->text = isOpen ? loc.GetLocalizationText("levelup_lv", curStuffLevel) : "";

    // All optional parts go off first, so an early return below leaves nothing over from a
    // previous drawing. Each state then switches on just what it needs.
    SetActive(vTagObj.get(), false);
    SetActive(redDot.get(), false);
    SetActive(costText.get(), false);
    SetActive(costIcon.get(), false);
    if (!isOpen) {
        SetSprite(btnBG.get(), kLockedButton);
        return;
    }
    SetActive(costText.get(), true);
    if (curStuffLevel >= row->levelMax) {
        SetSprite(btnBG.get(), kMaxButton);
        if (costText) costText->text = loc.GetLocalizationText("StuffIcon_max");
        // "Maximum" has no icon beside it, so the text takes the centre of the button.
        SetPosition(costText.get(), {0, 0});
        return;
    }
    // Undoes the centring, so the result does not depend on the state drawn before.
    SetPosition(costText.get(), costTextPos_);
    SetActive(costIcon.get(), true);
    // Has to follow the reading of curStuffLevel above, which it compares with the maximum.
    UpdateRedDot(canShow, recommendID);
    if (isShowVideo) {
        SetActive(vTagObj.get(), true);
        SetSprite(costIcon.get(), kVideoIcon);
        if (costText) costText->text = loc.GetLocalizationText("StuffIcon_free");
    } else {
        SetSprite(costIcon.get(), ChapterDataManager::Instance().GetChapterMoneyImage());
        // A row without a pay entry shows an empty cost, not a 0.
        if (costText) costText->text = price ? std::to_string(price->priceInCoin) : "";
    }
    SetSprite(btnBG.get(), kButton);
}

// Uses the level kept from the last drawing. A card with id 12 at level 2 of 3 gets the dot for
// recommendID 12 and loses it for 0, which callers pass when no station is recommended. The
// belowMax test also covers a card without a row, as the id is then not read.
void LevelStuffItem::UpdateRedDot(bool canShow, int recommendID) {
    const bool belowMax = curStuffData && curStuffLevel < curStuffData->levelMax;
    SetActive(redDot.get(), isOpen && belowMax && canShow && curStuffData->id == recommendID);
}

void LevelStuffItem::ClickLv() {
    if (!curStuffData) return;
    if (!DataManagerGuide::isInGuide) {
        LevelInfoWindows::Show(this, curStuffData, isOpen, isShowVideo);
        return;
    }
    // The tutorial's upgrade: paid at once, on the top page of the pay flow.
    const UDataStuff* row = curStuffData;
    // The answer may come after the card is gone, so the callback holds a Ref, which OnUpgraded
    // checks, and not a bare this.
    engine::Ref<LevelStuffItem> self = this;
    DataManager::dealPay(row, UDealPayReason::升级, [row, self](bool ok) {
        if (ok) OnUpgraded(row, self, true);
    }, -1, 1);
}

void LevelStuffItem::OnUpgraded(const UDataStuff* row, engine::Ref<LevelStuffItem> card, bool flushSlots) {
    if (flushSlots) StuffDataSup::FlushStuffNum(row);
    TaskDataManager::Instance().AddDailyTaskData(TaskType::LevelUpTimes, 1);
    TipsUIManager::Instance().ShowTips("LevelUpSuccess");
    EconomyLinks::HideScreenHint();
    // Null when the upgrade is answered after the screen closed; the card is then drawn without
    // the video offer.
    LevelUI* screen = LevelUI::Live();
    if (LevelStuffItem* c = card.get(); c && engine::IsAlive(c)) {
        c->StartCoroutine(c->ShowLvEffect());
        c->Show(row, true, screen && screen->IsShowWatchVideoBtn(), false, 0);
    }
    // Must come after Show, which has just cleared this card's dot. In the opposite order a
    // station that is still the recommended one would end up without it.
    if (screen) screen->UpdateRedDot();
}

// Started as a coroutine on the card, so the caller goes on at once while the effect waits out its
// time.
engine::Routine LevelStuffItem::ShowLvEffect() {
    SetActive(levelEffect.get(), true);
    co_await engine::WaitForSeconds{kEffectSeconds};
    SetActive(levelEffect.get(), false);
}

// The names bind the layout's widgets and the button's click to the members.
ENGINE_REGISTER(LevelStuffItem, engine::Component) {
    type.Field("btnBG", &LevelStuffItem::btnBG);
    type.Field("stuffIcon", &LevelStuffItem::stuffIcon);
    type.Field("costIcon", &LevelStuffItem::costIcon);
    type.Field("costText", &LevelStuffItem::costText);
    type.Field("redDot", &LevelStuffItem::redDot);
    type.Field("vTagObj", &LevelStuffItem::vTagObj);
    type.Field("levelEffect", &LevelStuffItem::levelEffect);
    type.Field("nameText", &LevelStuffItem::nameText);
    type.Field("levelText", &LevelStuffItem::levelText);
    type.Method("ClickLv", &LevelStuffItem::ClickLv);
}
