/*
 * Prices the next level of one stuff row, previews its effect and offers a gift beside it. Show
 * stores the row and the caller's action before Fill runs, and Fill works out the diamond
 * shortfall, writes the texts and ends in ShowGift. The click handlers then act on what those two
 * left in the members: diamondNum is what an upgrade click charges, and curPushData is what a gift
 * click buys. An upgrade click closes the window first and raises the level only after payment
 * succeeds.
 */
#include "economy/UpGradeUI.h"

#include <algorithm>
#include <string>

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/PlayerPrefManager.h"
#include "data/StuffDataSup.h"
#include "data/UDataFormat.h"
#include "economy/GiftPushManager.h"
#include "economy/LevelInfoWindows.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UConstants.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/BackKey.h"
#include "kit/KitLinks.h"
#include "kit/OpenPanel.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"
#include "sdk/UPay.h"

namespace {

using ItemID = EnumManager::ItemID;

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Shows the row only when the value really changes, so an upgrade that leaves gold at 20 hides
// that row instead of showing 20 twice. A row without one of the two named children, or without a
// Text on it, just skips that number.
void PreviewRow(engine::GameObject* row, bool shown, int now, int next) {
    SetActive(row, shown && now != next);
    if (!row || !shown || now == next) return;
    for (auto [name, value] : {std::pair{"starNum", now}, std::pair{"endNum", next}})
        if (engine::Transform* t = TavroMonoUtil::FindChild(row->transform(), name))
            if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->text = std::to_string(value);
}

// The count of a pack's first reward (its diamonds); 0 when its pay entry grants nothing.
int FirstRewardCount(const UDataPushGift* gift) {
    // The short-circuit lets a null gift pass as one without an entry, so both give 0.
    auto entry = gift ? USDKUtils::UPay::GetPayConfigItem(gift->id, 1, UDealPayReason::购买, false) : nullptr;
    if (!entry) return 0;
    auto rewards = entry->GetRewards();
    return rewards.empty() ? 0 : rewards.front().count;
}

}  // namespace

// A null row is refused here because Fill dereferences stuffData without checking it. The caller's
// action is moved into the window and is dropped if the window closes without an upgrade click
// taking it.
void UpGradeUI::Show(const UDataStuff* row, std::function<void(const UDataStuff*)> action) {
    if (!row) {
        TavroLog::Error("升级弹窗缺少原料数据");
        return;
    }
    UpGradeUI* ui = OpenPanel<UpGradeUI>(C_NAME);
    if (!ui) return;
    ui->stuffData = row;
    ui->upgradeFunc = std::move(action);
    ui->transform()->SetLocalPosition({0, 0, -200});
    ui->Fill();
}

void UpGradeUI::_Awake() { SetBackKey(this, &UpGradeUI::OnCloseClick); }

void UpGradeUI::Fill() {
    const UDataStuff& row = *stuffData;
    auto entry = DataManager::getPayItem(stuffData, UDealPayReason::升级, 1);
    // A missing pay entry counts as price 0, which also makes the shortfall 0. With a price of 95
    // and 60 coins, 35 are missing and diamondNum becomes 3; with 120 coins the difference is
    // clamped to 0.
    const int price = entry ? entry->priceInCoin : 0;
    ChapterDataManager& chapters = ChapterDataManager::Instance();
    const int coins = chapters.GetChapterMoney();
    const std::string icon = chapters.GetChapterMoneyImage();
    // A shortfall of 1 to 9 coins costs no diamond: the division drops the remainder.
    diamondNum = std::max(price - coins, 0) / kCoinsPerDiamond;
    if (richText) {
        std::string text =
            LocalizationManager::Instance().GetLocalizationText("upgradeui_money_des", price, icon, coins, icon, diamondNum);
        // The localized text marks its line breaks with '@'.
        std::replace(text.begin(), text.end(), '@', '\n');
        richText->text = text;
    }

    // A level below 1 is previewed as level 1, so the rows compare levels 1 and 2.
    const int level = std::max(StuffDataSup::GetStuffLv(stuffData), 1);
    const int owned = StuffDataSup::GetStuffNum(stuffData);
    // One time entry of 0 means there is no making time to show; several entries, or a nonzero
    // first one, keep the row.
    const bool hasTime = UDataFormat::EntryCount(row.makeTime) > 1 || row.MakeTimeAt(1) != 0;
    PreviewRow(goldObj.get(), true, row.GoldNumAt(level), row.GoldNumAt(level + 1));
    PreviewRow(timeObj.get(), hasTime, row.MakeTimeAt(level), row.MakeTimeAt(level + 1));
    // An addNum of 0 still previews one more: 3 owned with a countMax of 5 shows 3 and 4. At
    // countMax the row is hidden.
    PreviewRow(NumObj.get(), owned < row.countMax, owned, owned + std::max(row.addNum, 1));
    ShowGift();
}

void UpGradeUI::ShowGift() {
    // Cleared and hidden first, so that the early returns below leave no earlier offer on screen
    // or open to purchase.
    curPushData = nullptr;
    giftPayInfo = 0;
    SetActive(giftPushObj ? giftPushObj->gameObject() : nullptr, false);
    LocalizationManager& loc = LocalizationManager::Instance();
    if (KitLinks::IsVideoVersion()) {
        giftPayInfo = kVideoDiamonds;
        if (giftPriceTxt) giftPriceTxt->text = loc.GetLocalizationText("BuyUI_get");
        loc.SetTextLocalization(giftNameTxt.get(), "UDataItem_DiscountsGift");
    } else {
        GiftPushManager& gifts = GiftPushManager::Instance();
        if (!gifts.IsCanBounce()) return;
        std::array<ItemID, 2> packs{ItemID(curRandomGift[0]), ItemID(curRandomGift[1])};
        curPushData = gifts.RandomPushGift(packs);
        if (!curPushData) return;
        giftPayInfo = FirstRewardCount(curPushData);
        loc.SetTextLocalization(giftNameTxt.get(), curPushData->PushLocalKey);
        if (giftPriceTxt) giftPriceTxt->text = UIManager::GiftPriceText(curPushData);
        // Counted only once a pack has been drawn; the video gift and the early returns leave the
        // counter alone.
        PlayerPrefManager::Instance().AddIntPlayerprefVal(PlayerPrefKey::BounceGiftCount, 1);
    }
    if (giftDiaCountTxt) giftDiaCountTxt->text = "x" + std::to_string(giftPayInfo);
    SetActive(giftPushObj ? giftPushObj->gameObject() : nullptr, true);
    // The two areas slide apart only when there is a gift; otherwise the upgrade area is not
    // moved.
    if (giftPushObj) engine::Tweens::DoLocalMoveX(giftPushObj.get(), kGiftX, kSlideSeconds);
    if (levelPushObj) engine::Tweens::DoLocalMoveX(levelPushObj.get(), kLevelX, kSlideSeconds);
}

void UpGradeUI::OnUpgradeClick() {
    // The row and the action are taken into locals before closing. Emptying upgradeFunc also means
    // a second click has no action left to run.
    const UDataStuff* row = stuffData;
    auto action = std::move(upgradeFunc);
    upgradeFunc = nullptr;
    OnCloseClick();
    // The level is checked again at the click, so a row already at levelMax is neither charged nor
    // raised.
    if (!row || StuffDataSup::GetStuffLv(row) >= row->levelMax) return;
    // Payment has to come before SetStuffLv: when it returns false, the level stays and the action
    // does not run.
    if (!LevelInfoWindows::PayShortfall(diamondNum)) return;
    StuffDataSup::SetStuffLv(row);
    TipsUIManager::Instance().ShowTips("LevelUpSuccess");
    if (action) action(row);
}

void UpGradeUI::OnGiftClick() {
    if (KitLinks::IsVideoVersion()) {
        // The reward callback captures nothing of the window, so the diamonds are granted even if
        // it has closed by the time the video ends.
        SDKManager::Instance().PlayADV(EnumManager::VideoType::视频钻石礼包, [] {
            DataManager::addCount(UConstants::DIAMOND_ID, kVideoDiamonds);
            AwardDisPlayUI::Show("1_" + std::to_string(kVideoDiamonds), 1, nullptr, nullptr, false);
        }, nullptr);
        return;
    }
    if (!curPushData) return;
    const UDataPushGift* gift = curPushData;
    // Captures the gift rather than the window, since the payment may be answered after the window
    // is gone. A failed payment changes nothing here.
    DataManager::dealPay(gift, UDealPayReason::购买, [gift](bool ok) {
        if (!ok) return;
        GiftPushManager::Instance().AddPushGiftBuyCount(ItemID(gift->id));
        TipsUIManager::Instance().ShowTips("BuySuccess");
        AwardDisPlayUI::Show("1_" + std::to_string(FirstRewardCount(gift)), 1, nullptr, nullptr, false);
    }, kGiftBuyPage, 1);
}

void UpGradeUI::OnCloseClick() { Popup::ClosePanel(this, popAnim.get(), true); }

ENGINE_REGISTER(UpGradeUI, UVisualPanel) {
    type.Field("popAnim", &UpGradeUI::popAnim);
    type.Field("richText", &UpGradeUI::richText);
    type.Field("goldObj", &UpGradeUI::goldObj);
    type.Field("timeObj", &UpGradeUI::timeObj);
    type.Field("NumObj", &UpGradeUI::NumObj);
    type.Field("levelPushObj", &UpGradeUI::levelPushObj);
    type.Field("giftPushObj", &UpGradeUI::giftPushObj);
    type.Field("giftNameTxt", &UpGradeUI::giftNameTxt);
    type.Field("giftPriceTxt", &UpGradeUI::giftPriceTxt);
    type.Field("giftDiaCountTxt", &UpGradeUI::giftDiaCountTxt);
    type.Method("OnUpgradeClick", &UpGradeUI::OnUpgradeClick);
    type.Method("OnGiftClick", &UpGradeUI::OnGiftClick);
    type.Method("OnCloseClick", &UpGradeUI::OnCloseClick);
}
