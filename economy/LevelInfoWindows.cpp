/*
 * Draws one station's upgrade details and carries out the upgrade. Show fills the window's fields
 * and calls UpdateUI, which picks the value rows and lets ShowLvCost work out the price.
 * ShowLvCost leaves its verdict in isMoneyEnough and costDiamodCount, and ClickLv later pays by
 * these two, so they have to come from a drawing of the same row. The answers to a video or
 * purchase work on captured copies of the row and card and look the screen up anew through
 * LevelUI::Live.
 */
#include "economy/LevelInfoWindows.h"

#include <algorithm>
#include <string>

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/PlayerPrefManager.h"
#include "data/StuffDataSup.h"
#include "data/UDataFormat.h"
#include "economy/EconomyLinks.h"
#include "economy/LevelStuffItem.h"
#include "economy/LevelUI.h"
#include "economy/TaskDataManager.h"
#include "economy/TimeGiftWindows.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/UConstants.h"
#include "framework/UPlayerUtils.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"

namespace {

using ItemID = EnumManager::ItemID;
constexpr const char* kLockedName = "???";

// Both overloads skip a null target, so a layout without one of the optional parts still draws the
// rest.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// The slots the next level gives: as many as adding them gives (at least one while below the
// most slots), and none more once the station holds its most.
int NextSlots(const UDataStuff& row, int owned) { return owned < row.countMax ? owned + std::max(row.addNum, 1) : owned; }

}  // namespace

// The flags are set before UpdateUI because it and its helpers read them. A window hidden by
// ClickLv is reused and would otherwise draw with the flags of the previous card.
void LevelInfoWindows::Show(LevelStuffItem* card, const UDataStuff* row, bool open, bool showVideo) {
    LevelInfoWindows* ui = OpenPanel<LevelInfoWindows>(C_NAME);
    if (!ui) return;
    ui->curLvStuffItem = card;
    ui->isOpen = open;
    ui->isShowVideo = showVideo;
    ui->UpdateUI(row);
}

void LevelInfoWindows::_Awake() { SetBackKey(this, &LevelInfoWindows::ClickClose); }

void LevelInfoWindows::UpdateUI(const UDataStuff* row) {
    // Stored even when null: ClickLv then hides the window and stops, instead of paying for the
    // row shown before.
    curStuffData = row;
    if (!row) {
        TavroLog::Error("升级详情缺少原料数据");
        return;
    }
    LocalizationManager& loc = LocalizationManager::Instance();
    const int curLevel = StuffDataSup::GetStuffLv(row);
    const bool isMax = curLevel >= row->levelMax;
    if (stuffNameText) stuffNameText->text = isOpen ? loc.GetLocalizationText(row->name) : kLockedName;

    // A station that can have one slot at most has no slot change to show, so its row is hidden.
    const bool showNum = isOpen && row->countMax > 1;
    SetActive(numType.get(), showNum);
    if (showNum && numType) {
        const int owned = StuffDataSup::GetStuffNum(row);
        // With 2 slots owned, countMax 3 and addNum 0, NextSlots still counts one more, and the
        // row shows 2 and 3.
        numType->ShowNum(owned, NextSlots(*row, owned), isMax);
    }
    // A make time with a single entry is the same at each level, so the row appears from two
    // entries on.
    const bool showTime = isOpen && UDataFormat::EntryCount(row->makeTime) > 1;
    SetActive(timeType.get(), showTime);
    // At the maximum no value is read for a level past the last one; the 0 passed instead is not
    // displayed, since ShowNum ignores it when isMax is set.
    if (showTime && timeType) timeType->ShowNum(row->MakeTimeAt(curLevel), isMax ? 0 : row->MakeTimeAt(curLevel + 1), isMax);
    // The first level's coins decide for the whole station: if they are 0, the coin row stays
    // hidden at later levels too.
    const bool showCoin = isOpen && row->GoldNumAt(1) != 0;
    SetActive(coinType.get(), showCoin);
    if (showCoin && coinType) coinType->ShowNum(row->GoldNumAt(curLevel), isMax ? 0 : row->GoldNumAt(curLevel + 1), isMax);

    if (lvCostInfoText) SetActive(lvCostInfoText->transform()->parent(), isOpen && !isMax);
    // Locked and maxed stations skip the cost, which leaves isMoneyEnough and costDiamodCount as
    // they were. ShowLvBtn hides the upgrade button in the same two cases.
    if (isOpen && !isMax) ShowLvCost();
    ShowLvBtn(isMax);
    SetActive(notOpenObj.get(), !isOpen);
    if (!isOpen) loc.SetTextLocalization(lockInfoText.get(), "lvOpen", row->openLevel);
}

void LevelInfoWindows::ShowLvCost() {
    if (!curStuffData || !lvCostInfoText) return;
    LocalizationManager& loc = LocalizationManager::Instance();
    // The coin fields are not touched here; ClickLv tests isShowVideo first and does not look at
    // them while the offer stands.
    if (isShowVideo) {
        lvCostInfoText->text = loc.GetLocalizationText("StuffIcon_free");
        return;
    }
    auto entry = DataManager::getPayItem(curStuffData, UDealPayReason::升级, 1);
    // A missing pay entry counts as price 0, which the chapter coins cover even when there are
    // none.
    const int price = entry ? entry->priceInCoin : 0;
    ChapterDataManager& chapters = ChapterDataManager::Instance();
    const int coins = chapters.GetChapterMoney();
    const std::string icon = chapters.GetChapterMoneyImage();
    isMoneyEnough = coins >= price;
    if (isMoneyEnough) {
        costDiamodCount = 0;
        lvCostInfoText->text = loc.GetLocalizationText("upgradeui_coin_des", price, icon);
        return;
    }
    // A shortfall of 1 to 9 coins costs no diamond: the division drops the remainder.
    costDiamodCount = (price - coins) / kCoinsPerDiamond;
    // The arguments are positional and must keep the order the localized text expects: price,
    // icon, coins held, icon, diamonds. For price 250 with 180 coins the shortfall is 70, so the
    // last one is 7.
    std::string text = loc.GetLocalizationText("upgradeui_money_des", price, icon, coins, icon, costDiamodCount);
    // The localized text marks its line breaks with '@'.
    std::replace(text.begin(), text.end(), '@', '\n');
    lvCostInfoText->text = text;
}

void LevelInfoWindows::ShowLvBtn(bool isMax) {
    SetActive(lvBtn.get(), !isMax && isOpen);
    // Written in both cases, because a reused window may still have its label moved aside for the
    // video mark. The height stays as laid out.
    if (auto* rt = lvText ? engine::RectTransform::Of(lvText->gameObject()) : nullptr)
        rt->SetAnchoredPosition({isShowVideo ? kVideoLabelX : 0, rt->anchoredPosition().y});
    SetActive(adsTag.get(), isShowVideo);
    SetActive(videoTag.get(), isShowVideo);
}

// The ways to pay are tried in a fixed order: video, coins, then diamonds for the shortfall. The
// row is copied first, so nothing below depends on the window once it is hidden.
void LevelInfoWindows::ClickLv() {
    const UDataStuff* row = curStuffData;
    HidePanelSelf(false);
    if (!row) return;
    // What follows runs from the answers alone: the window, the card or the screen may be gone.
    engine::Ref<LevelStuffItem> card = curLvStuffItem;
    if (isShowVideo) {
        SDKManager::Instance().PlayADV(EnumManager::VideoType::LevelUpUI, [row, card] {
            // Stored before UpdateLevelUI runs, since that asks IsShowWatchVideoBtn again and the
            // cards drop the offer only once this reads 1.
            UPlayerUtils::Save(PlayerPrefKey::LevelUpWatchTimes, 1);
            StuffDataSup::SetStuffLv(row);
            TaskDataManager::Instance().AddDailyTaskData(TaskType::LevelUpTimes, 1);
            TipsUIManager::Instance().ShowTips("LevelUpSuccess");
            EconomyLinks::HideScreenHint();
            // The card may have been destroyed while the video played, so it is checked before a
            // coroutine is started on it.
            if (LevelStuffItem* c = card.get(); c && engine::IsAlive(c)) c->StartCoroutine(c->ShowLvEffect());
            if (LevelUI* screen = LevelUI::Live()) screen->UpdateLevelUI();
        }, [] {
            // Counted first: UpdateVideoFail compares the stored count with the limit.
            PlayerPrefManager::Instance().AddIntPlayerprefVal(PlayerPrefKey::LevelUpWatchFailTime, 1);
            if (LevelUI* screen = LevelUI::Live()) screen->UpdateVideoFail();
        });
        return;
    }
    if (isMoneyEnough) {
        // A refused or failed purchase changes nothing here. OnUpgraded writes no level itself;
        // that is the purchase flow's part.
        DataManager::dealPay(row, UDealPayReason::升级, [row, card](bool ok) {
            if (ok) LevelStuffItem::OnUpgraded(row, card, true);
        }, int(EnumManager::BuyPageId::LevelUp), 1);
        return;
    }
    const int diamonds = DataManager::getCount(UConstants::DIAMOND_ID);
    // Checked before the first write, so a player with too few diamonds keeps both balances and
    // the level.
    if (diamonds < costDiamodCount) {
        if (UIManager::IsFirstCharge()) UIManager::Instance()->CurrencyEmptyBounce();
        else TimeGiftWindows::ShowPanel(ItemID::金币大礼包, true, true, ItemID::更多机会);
        return;
    }
    // This path bypasses the purchase flow and writes both balances itself. For price 250 with 180
    // coins and 20 diamonds it leaves 0 coins and 13 diamonds.
    DataManager::setCount(UConstants::COIN_ID, 0);
    DataManager::setCount(UConstants::DIAMOND_ID, diamonds - costDiamodCount);
    // Raised before OnUpgraded, which draws the card again and has to find the new level.
    StuffDataSup::SetStuffLv(row);
    LevelStuffItem::OnUpgraded(row, card, false);
}

void LevelInfoWindows::ClickClose() { HidePanelSelf(true); }

// Only layout references and button handlers are registered; the state fields are filled in code
// at each opening.
ENGINE_REGISTER(LevelInfoWindows, UVisualPanel) {
    type.Field("stuffNameText", &LevelInfoWindows::stuffNameText);
    type.Field("coinType", &LevelInfoWindows::coinType);
    type.Field("timeType", &LevelInfoWindows::timeType);
    type.Field("numType", &LevelInfoWindows::numType);
    type.Field("lvCostInfoText", &LevelInfoWindows::lvCostInfoText);
    type.Field("lvBtn", &LevelInfoWindows::lvBtn);
    type.Field("lvText", &LevelInfoWindows::lvText);
    type.Field("adsTag", &LevelInfoWindows::adsTag);
    type.Field("videoTag", &LevelInfoWindows::videoTag);
    type.Field("notOpenObj", &LevelInfoWindows::notOpenObj);
    type.Field("lockInfoText", &LevelInfoWindows::lockInfoText);
    type.Method("ClickLv", &LevelInfoWindows::ClickLv);
    type.Method("ClickClose", &LevelInfoWindows::ClickClose);
}
