/*
 * Offers one item for diamonds or for watched videos, and tells the caller how it ended through a
 * buy or a cancel action. Show stores the row, the item and the actions, then FlushUI draws from
 * them. Each button handler copies what it needs out of the window before hiding it or waiting,
 * since the answer can outlive the window. Progress over several videos is kept in player prefs,
 * not in the window, so closing it loses nothing.
 */
#include "economy/BuyUI.h"

#include <string>

#include "ads/SDKManager.h"
#include "data/DataManager.h"
#include "data/DataManagerShop.h"
#include "data/PlayerPrefKey.h"
#include "data/PlayerPrefManager.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/UPlayerUtils.h"
#include "framework/USoundManager.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/TipsUIManager.h"

namespace {

constexpr float kLocalZ = -1200;

// Stores "row id;videos watched": row 12 after two videos becomes "12;2". WatchedVideos reads it
// back by row id.
void Record(const UDataStage* row, int videos) {
    PlayerPrefManager::Instance().SetStringPlayerPrefVal(PlayerPrefKey::watchVideoAssontItem,
                                                         std::to_string(row->id) + ";" + std::to_string(videos));
}

void SetVideosLeft(engine::Text* txt, int left) {
    if (txt) LocalizationManager::Instance().SetTextLocalization(txt, "watchvideogetitem", left);
}

}  // namespace

void BuyUI::Show(const UDataStage* baseData, const std::string& image, int item, Action cancleFunc, Action buyFunc) {
    BuyUI* ui = OpenPanel<BuyUI>(C_NAME);
    if (!ui) return;
    // The fields must be filled before FlushUI, which draws from them alone.
    ui->baseDt = baseData;
    ui->imageName = image;
    ui->itemId = item;
    ui->CancleBackFunc = std::move(cancleFunc);
    ui->BuyBackFunc = std::move(buyFunc);
    ui->closing_ = false;
    ui->FlushUI();
}

void BuyUI::_Awake() { SetBackKey(this, &BuyUI::OnCancleCLick); }

int BuyUI::WatchedVideos(const UDataStage* row) {
    // A missing row counts as no videos watched.
    return row ? PlayerPrefManager::Instance().GetStringPlayerPrefVal(PlayerPrefKey::watchVideoAssontItem, row->id) : 0;
}

void BuyUI::FlushUI() {
    transform()->SetLocalPosition({0, 0, kLocalZ});
    auto price = DataManager::getPayItem(baseDt, UDealPayReason::购买, 1);
    if (!price) {
        TavroLog::Error("计费数值查找错误：", baseDt ? baseDt->id : 0);
        return;
    }
    USoundManager::Play("UI弹出音效");
    const UDataItem* item = DataManagerShop::GetItemDataById(itemId);
    if (!item) {
        TavroLog::Error("道具数值空:", itemId);
        return;
    }
    LocalizationManager& loc = LocalizationManager::Instance();
    loc.SetTextLocalization(itemNameTxt.get(), item->name);
    if (itemDes) itemDes->text = std::to_string(price->priceInDiamond);
    if (iconImg) LoadSpriteManager::LoadSpriteByName(iconImg.get(), imageName, false);
    if (watchVideoBtn)
        watchVideoBtn->SetActive(SDKManager::hasAdType(PushType::Video) && itemId != kTicketItem &&
                                 UPlayerUtils::GetInt(PlayerPrefKey::allWatchVideoItmeCount, 0) < kVideoItemsPerDay);
    loc.SetTextLocalization(titleTxt.get(), itemId == kEnergyItem ? "supplementpower" : "helppasslevel");
    // Cleared first, so a row that needs no video count shows no text from the layout or an
    // earlier offer. With watchVideo 3 and one watched, the next line shows 2.
    if (watchVideoTxt) watchVideoTxt->text.clear();
    if (baseDt && baseDt->watchVideo > 0) SetVideosLeft(watchVideoTxt.get(), baseDt->watchVideo - WatchedVideos(baseDt));
}

void BuyUI::OnBuyClick() {
    if (closing_) return;
    closing_ = true;
    // Row and action are copied before the window is hidden with destroy; the payment below uses
    // the copies only.
    const UDataStage* row = baseDt;
    Action buy = BuyBackFunc;
    HidePanelSelf(true);
    if (!row) {
        TavroLog::Error("表格数值为空");
        return;
    }
    // The window is already gone here, so a failed payment ends with a toast and neither of the
    // caller's actions runs.
    DataManager::dealPay(row, UDealPayReason::购买, [buy](bool ok) {
        if (!ok) {
            TipsUIManager::Instance().ShowTips("PayFailStr");
            return;
        }
        TipsUIManager::Instance().ShowTips("BuySuccess");
        if (buy) buy();
    }, int(EnumManager::BuyPageId::BuyUI), 1);
}

void BuyUI::OnWatchVideoClick() {
    if (closing_) return;
    engine::Ref<BuyUI> self = this;
    // Item, award and action are fixed when the video starts. The row is a plain pointer, so its
    // data must stay loaded until the video answers.
    const UDataStage* row = baseDt;
    const int item = itemId, award = Award();
    Action buy = BuyBackFunc;
    SDKManager::Instance().PlayADV(EnumManager::VideoType::购买界面, [self, row, item, award, buy] {
        if (!row || row->watchVideo <= 0) {
            // One video is enough; the item still counts against the day's video items.
            PlayerPrefManager::Instance().AddIntPlayerprefVal(PlayerPrefKey::allWatchVideoItmeCount, 1);
            OnWatchSucces(self, item, award, buy);
            return;
        }
        // With watchVideo 3: the first video stores 1 and shows 2 left, the second stores 2 and
        // shows 1 left, the third reaches 3 and falls through to the reward.
        const int watched = WatchedVideos(row) + 1;
        if (watched < row->watchVideo) {
            Record(row, watched);
            if (BuyUI* ui = self.get(); ui && engine::IsAlive(ui)) SetVideosLeft(ui->watchVideoTxt.get(), row->watchVideo - watched);
            // closing_ is still false on this path, so the player can start the next video from
            // the same window.
            return;
        }
        TavroLog::Log("展示获得的奖励");
        // Back to zero so the row's next item needs its full number of videos again.
        Record(row, 0);
        PlayerPrefManager::Instance().AddIntPlayerprefVal(PlayerPrefKey::allWatchVideoItmeCount, 1);
        // The item is granted in the callback handed to the reward window, not here. With the
        // default award, energy is passed as "3_10".
        AwardDisPlayUI::Show(std::to_string(item) + "_" + std::to_string(award), 0, nullptr,
                             [self, item, award, buy] { OnWatchSucces(self, item, award, buy); }, true);
    }, nullptr);
}

void BuyUI::OnWatchSucces(engine::Ref<BuyUI> window, int item, int award, const Action& buy) {
    DataManager::setCount(item, award);
    if (BuyUI* ui = window.get(); ui && engine::IsAlive(ui)) {
        // Blocks the buy, video and cancel handlers, which all test this flag, before the window
        // goes.
        ui->closing_ = true;
        ui->HidePanelSelf(true);
    }
    // Runs last, so the caller finds the item already counted and the window hidden.
    if (buy) buy();
}

void BuyUI::OnCancleCLick() {
    if (closing_) return;
    closing_ = true;
    if (popAnim) popAnim->Close(false, nullptr);
    // Copied because the window may be destroyed before the delay ends; the caller is told of the
    // cancel even then.
    Action cancel = CancleBackFunc;
    engine::Ref<BuyUI> self = this;
    Invoke([self, cancel] {
        if (BuyUI* ui = self.get(); ui && engine::IsAlive(ui)) ui->HidePanelSelf(true);
        if (cancel) cancel();
    }, Popup::kCloseDelay, true);
}

ENGINE_REGISTER(BuyUI, UVisualPanel) {
    type.Field("powerAward", &BuyUI::powerAward);
    type.Field("itemAward", &BuyUI::itemAward);
    type.Field("watchVideoBtn", &BuyUI::watchVideoBtn);
    type.Field("titleTxt", &BuyUI::titleTxt);
    type.Field("watchVideoTxt", &BuyUI::watchVideoTxt);
    type.Field("iconImg", &BuyUI::iconImg);
    type.Field("itemDes", &BuyUI::itemDes);
    type.Field("itemNameTxt", &BuyUI::itemNameTxt);
    type.Field("popAnim", &BuyUI::popAnim);
    type.Method("OnBuyClick", &BuyUI::OnBuyClick);
    type.Method("OnWatchVideoClick", &BuyUI::OnWatchVideoClick);
    type.Method("OnCancleCLick", &BuyUI::OnCancleCLick);
}
