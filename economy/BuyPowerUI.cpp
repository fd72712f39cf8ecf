/*
 * Sells or gives energy from one window. Both paths first turn away a player whose energy is full,
 * then start an asynchronous payment or video whose answer may come after the window has closed.
 * For that reason the callbacks hold a Ref and check it before touching the window, while the
 * grant or toast does not depend on it. The closing_ flag is shared by the close button, the back
 * key and the video answer, so the window goes once per showing.
 */
#include "economy/BuyPowerUI.h"

#include "ads/SDKManager.h"
#include "data/DataManager.h"
#include "data/DataManagerShop.h"
#include "data/PlayerDataManager.h"
#include "economy/GiftPushManager.h"
#include "economy/PowerTimeManager.h"
#include "economy/ShopUI.h"
#include "economy/TimeGiftWindows.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/UConstants.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"

namespace {
// Strict comparison: energy equal to maxPower - 1 still leaves room for a refill, one more does
// not.
bool EnergyFull() { return PlayerDataManager::GetGamePower() > PlayerDataManager::maxPower - 1; }
}  // namespace

void BuyPowerUI::Show() { OpenPanel<BuyPowerUI>(C_NAME); }

void BuyPowerUI::_Awake() {
    SetBackKey(this, &BuyPowerUI::CloseUI);
    transform()->SetLocalPosition({0, 0, -200});
    LocalizationManager::Instance().SetTextLocalization(richText.get(), "buypowerui_power");
}

void BuyPowerUI::_OnEnable() {
    // The out-of-diamonds path hides the window without destroying it, so the same object can be
    // shown again; a flag left true would make CloseUI return at once.
    closing_ = false;
    ShowWatchButton();
    const int price = RefillDiamonds();
    // A price of 0 is shown as "0"; only the -1 of a failed lookup leaves the label blank.
    if (priceTxt) priceTxt->text = price >= 0 ? std::to_string(price) : "";
}

void BuyPowerUI::ShowWatchButton() {
    if (watchVideoObj)
        watchVideoObj->SetActive(SDKManager::hasAdType(PushType::Video) && PlayerDataManager::isCanFreeEnergy());
}

int BuyPowerUI::RefillDiamonds() {
    const UDataItem* row = DataManagerShop::GetItemDataById(kPowerItem);
    if (!row) {
        TavroLog::Error("查找不到道具数值:", kPowerItem);
        return -1;
    }
    auto pay = DataManager::getPayItem(row, UDealPayReason::购买, 1);
    if (!pay) {
        TavroLog::Error("查找不到体力的计费数值:", kPowerItem);
        return -1;
    }
    return pay->priceInDiamond;
}

void BuyPowerUI::BuyPowerClick() {
    if (EnergyFull()) {
        TipsUIManager::Instance().ShowTips("menuui_powertips");
        return;
    }
    const int price = RefillDiamonds();
    // This must come before the balance check: a balance of 0 is >= -1, so a missing row would
    // otherwise start a payment.
    if (price < 0) return;
    if (DataManager::getCount(UConstants::DIAMOND_ID) >= price) {
        engine::Ref<BuyPowerUI> self = this;
        DataManager::dealPay(DataManagerShop::GetItemDataById(kPowerItem), UDealPayReason::购买, [self](bool ok) {
            if (!ok) return;
            TipsUIManager::Instance().ShowTips("BuySuccess");
            // The window may have been hidden while the payment ran, so it is closed only when
            // alive and still active on screen.
            if (BuyPowerUI* ui = self.get(); engine::IsAlive(ui) && ui->gameObject()->activeInHierarchy()) ui->CloseUI();
        }, kBuyPageId, 1);
        return;
    }
    HidePanelSelf(false);
    // Reopening goes through the static Show, so the callback needs no reference to this window.
    UIManager::Instance()->DiamodEmptyBounce([](bool) { Show(); });
}

void BuyPowerUI::WatchVideo() {
    if (EnergyFull()) {
        TipsUIManager::Instance().ShowTips("menuui_powertips");
        return;
    }
    engine::Ref<BuyPowerUI> self = this;
    SDKManager::Instance().PlayADV(EnumManager::VideoType::关卡视频获取体力, [self] { OnPowerVideo(self); }, nullptr);
}

void BuyPowerUI::OnPowerVideo(engine::Ref<BuyPowerUI> self) {
    BuyPowerUI* ui = self.get();
    if (ui && engine::IsAlive(ui)) {
        // Set before hiding, so a close press that arrives afterwards finds the flag and starts no
        // second close.
        ui->closing_ = true;
        ui->HidePanelSelf(true);
    }
    // Outside the check above: the video has been watched, so the energy is given with or without
    // a window.
    PowerTimeManager::GrantVideoPower();
    // The string is item id, underscore, amount: here "3_1".
    AwardDisPlayUI::Show(std::to_string(kPowerItem) + "_1", 1, nullptr, nullptr, false);
}

void BuyPowerUI::CloseUI() {
    if (closing_) return;
    closing_ = true;
    Popup::ClosePanel(this, popAnim.get(), false);
}

void BuyPowerUI::NotDiamodFull() {
    using UserType = EnumManager::UserType;
    switch (GiftPushManager::Instance().GetUserType()) {
        case UserType::中低端玩家:
        case UserType::普通玩家:
            TimeGiftWindows::ShowPanel(EnumManager::ItemID::香辣大礼包, true, false, EnumManager::ItemID::更多机会);
            break;
        case UserType::中高端玩家:
        case UserType::高端玩家: ShopUI::ShowUI(nullptr, ShopUI::shopType::Power); break;
        case UserType::低端玩家: {
            engine::Ref<BuyPowerUI> self = this;
            SDKManager::Instance().PlayADV(EnumManager::VideoType::低端玩家强制广告, [self] { OnPowerVideo(self); },
                                           nullptr);
            break;
        }
    }
}

ENGINE_REGISTER(BuyPowerUI, UVisualPanel) {
    type.Field("popAnim", &BuyPowerUI::popAnim);
    type.Field("richText", &BuyPowerUI::richText);
    type.Field("watchVideoObj", &BuyPowerUI::watchVideoObj);
    type.Field("priceTxt", &BuyPowerUI::priceTxt);
    type.Method("BuyPowerClick", &BuyPowerUI::BuyPowerClick);
    type.Method("WatchVideo", &BuyPowerUI::WatchVideo);
    type.Method("CloseUI", &BuyPowerUI::CloseUI);
}
