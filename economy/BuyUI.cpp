#include "economy/BuyUI.h"

#include "ads/SDKManager.h"
#include "data/DataManager.h"
#include "engine/core/TypeRegistry.h"
#include "framework/LoadSpriteManager.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/TipsUIManager.h"
#include "sdk/UPay.h"
#include "kit/BackKey.h"

namespace {
constexpr int kEnergyItem = 3;
}

void BuyUI::Show(const UDataStage* baseData, const std::string& imageName, int itemId, Action cancleFunc,
                 Action buyFunc) {
    BuyUI* ui = OpenPanel<BuyUI>(C_NAME);
    if (!ui) return;
    ui->baseData = baseData;
    ui->itemId = itemId;
    ui->cancleFunc = std::move(cancleFunc);
    ui->buyFunc = std::move(buyFunc);
    if (ui->itemImg && !imageName.empty()) LoadSpriteManager::LoadSpriteByName(ui->itemImg.get(), imageName, false);
}

void BuyUI::_Awake() {
    SetBackKey(this, &BuyUI::ClickClose);
}

int BuyUI::VideoAward() const { return itemId == kEnergyItem ? kEnergyVideoAward : 1; }

void BuyUI::ClickBuy() {
    engine::Ref<BuyUI> self = this;
    USDKUtils::UPay::Buy(nullptr, itemId, 1, 0, true, [self](USDKUtils::UPayResult result, int, int) {
        if (result.code != USDKUtils::UPayResultCode::计费成功) {
            TipsUIManager::Instance().ShowTips("PayFailStr");
            return;
        }
        TipsUIManager::Instance().ShowTips("BuySuccess");
        BuyUI* ui = self.get();
        if (!engine::IsAlive(ui)) return;
        Action buy = ui->buyFunc;
        Popup::ClosePanel(ui, ui->popAnim.get());
        if (buy) buy();
    }, true);
}

void BuyUI::ClickVideo() {
    engine::Ref<BuyUI> self = this;
    SDKManager::Instance().PlayADV(EnumManager::VideoType::购买界面, [self] {
        BuyUI* ui = self.get();
        if (!engine::IsAlive(ui)) return;
        DataManager::setCount(ui->itemId, ui->VideoAward());
        Action buy = ui->buyFunc;
        Popup::ClosePanel(ui, ui->popAnim.get());
        if (buy) buy();
    }, nullptr);
}

void BuyUI::ClickClose() {
    Action cancel = std::move(cancleFunc);
    cancleFunc = nullptr;
    Popup::ClosePanel(this, popAnim.get());
    if (cancel) cancel();
}

ENGINE_REGISTER(BuyUI, UVisualPanel) {
    type.Field("itemImg", &BuyUI::itemImg);
    type.Field("popAnim", &BuyUI::popAnim);
    type.Method("ClickBuy", &BuyUI::ClickBuy);
    type.Method("ClickVideo", &BuyUI::ClickVideo);
    type.Method("ClickClose", &BuyUI::ClickClose);
}
