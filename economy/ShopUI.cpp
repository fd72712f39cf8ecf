/*
 * Runs the shop panel: its three tabs, a pool of cards and a header of balances. ShowUI stores the
 * opener's callback and tab, then InitUI fetches the rows and CreateShopIcon binds those of the
 * current tab to cards, in table order. A tab click goes through SwitchTab back into
 * CreateShopIcon, working on the list InitUI fetched. The header is drawn separately by
 * RefeshCoin, on enabling, on counter changes and when a card reports an energy purchase. CloseUI
 * hands over to the popup's closing animation, and the callback runs when that ends.
 */
#include "economy/ShopUI.h"

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerShop.h"
#include "data/PlayerDataManager.h"
#include "data/UDataShop.h"
#include "economy/PowerTimeManager.h"
#include "economy/ServerSupUI.h"
#include "economy/ShopIcon.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UConstants.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "level/LevelLinks.h"

namespace {
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void ShopUI::ShowUI(CallBack_Void_B OnShopClose, shopType eShopType) {
    ShopUI* ui = OpenPanel<ShopUI>(C_NAME);
    if (!ui) return;
    // Callback and tab are set before InitUI because CreateShopIcon filters by curShopType. If the
    // panel could not be opened, the return above drops the callback without running it.
    ui->OnShopClose = std::move(OnShopClose);
    ui->curShopType = eShopType;
    ui->InitUI();
}

void ShopUI::_Awake() { SetBackKey(this, &ShopUI::CloseUI); }

void ShopUI::_OnEnable() {
    // The panel object survives closing, so the flag must be reset here or the next opening could
    // not be closed.
    closing_ = false;
    DataManager::addListener(this, &ShopUI::RefeshCoin);
    // Counter changes made while the panel was disabled were not heard, so the header is redrawn
    // at once.
    RefeshCoin(0);
}

void ShopUI::_OnDisable() { DataManager::removeListener(this, &ShopUI::RefeshCoin); }

void ShopUI::InitUI() {
    ServerSupUI* sup = ServerSupUI::Instance();
    // Without a ServerSupUI instance the diamond button stays visible.
    SetActive(DiamodBtnObj.get(), !(sup && sup->isVideoVersion));
    transform()->SetLocalPosition({0, 0, -800});
    totleShopList.clear();
    // A missing list leaves totleShopList empty, which CreateShopIcon treats as a tab without
    // rows.
    if (const std::vector<UDataShop*>* rows = DataManagerShop::GetShopList()) totleShopList = *rows;
    LevelLinks::SetChapterMoneyImage(goldImg.get());
    CreateShopIcon();
}

void ShopUI::CreateShopIcon() {
    std::vector<UDataShop*> rows;
    for (UDataShop* row : totleShopList)
        if (row && row->tag == int(curShopType)) rows.push_back(row);
    // The tab marks change before the empty check, so even a tab without rows shows as selected.
    SetActive(itemImgObj.get(), curShopType == shopType::eItem);
    SetActive(diamondImgObj.get(), curShopType == shopType::eDiamond);
    SetActive(powerImgObj.get(), curShopType == shopType::Power);
    if (rows.empty()) {
        engine::Debug::Log("数值查找失败");
        return;
    }
    // Dead cards go first, so that index i below pairs row i with a live card.
    std::erase_if(iconList, [](const engine::Ref<ShopIcon>& card) { return !engine::IsAlive(card.get()); });
    // The cards keep this callback and may run it after the shop is gone, hence the reference and
    // the check instead of a plain this.
    engine::Ref<ShopUI> self = this;
    auto onPower = [self] {
        if (ShopUI* shop = self.get(); shop && engine::IsAlive(shop)) shop->OnEndlessPowerBuy();
    };
    // With 3 cards and 5 rows, cards 0 to 2 are bound again and 3 and 4 are created; a later tab
    // of 2 rows hides cards 2 to 4.
    for (size_t i = 0; i < rows.size(); ++i) {
        ShopIcon* card = i < iconList.size() ? iconList[i].get() : nullptr;
        if (!card) {
            engine::GameObject* tmpl = engine::Assets::Load(kCardPath);
            if (!tmpl || !iconParentTran) {
                engine::Debug::LogError(std::string("商城卡片无法创建：") + (tmpl ? "缺少iconParentTran" : kCardPath));
                return;
            }
            engine::GameObject* copy = engine::Instantiate(tmpl, iconParentTran.get());
            copy->SetName("ShopIcon" + std::to_string(i));
            TavroMonoUtil::ResetLocal(copy->transform());
            card = copy->GetComponent<ShopIcon>();
            if (!card) {
                engine::Debug::LogError(std::string(kCardPath) + "上没有ShopIcon");
                // The copy already hangs under the card parent, so it is removed before giving up.
                engine::Object::Destroy(copy);
                return;
            }
            iconList.emplace_back(card);
        }
        // A reused card may have been hidden by a shorter tab.
        card->gameObject()->SetActive(true);
        card->FlushShopIcon(rows[i], curShopType, onPower);
    }
    for (size_t i = rows.size(); i < iconList.size(); ++i)
        if (ShopIcon* card = iconList[i].get()) card->gameObject()->SetActive(false);
}

void ShopUI::RefeshCoin(int) {
    if (dimonCountText) dimonCountText->text = std::to_string(DataManager::getCount(UConstants::DIAMOND_ID));
    if (goldNumTxt) goldNumTxt->text = std::to_string(ChapterDataManager::Instance().GetChapterMoney());
    // Both energy displays are switched off first, so a change between counted and infinite energy
    // cannot leave the two visible together.
    SetActive(powerNumTxt ? powerNumTxt->gameObject() : nullptr, false);
    SetActive(powerObj.get(), false);
    if (PowerTimeManager::IsPermanentInfinitePower() || PowerTimeManager::HasTimedInfinitePower()) {
        SetActive(powerObj.get(), true);
    } else if (powerNumTxt) {
        powerNumTxt->text = std::to_string(PlayerDataManager::GetGamePower()) + "/" +
                            std::to_string(PlayerDataManager::maxPower);
        powerNumTxt->gameObject()->SetActive(true);
    }
}

void ShopUI::OnEndlessPowerBuy() { RefeshCoin(0); }

void ShopUI::SwitchTab(shopType tab) {
    // Clicking the current tab does no work; reopening on the same tab still rebinds the cards,
    // since ShowUI goes through InitUI.
    if (tab == curShopType) return;
    curShopType = tab;
    CreateShopIcon();
}

void ShopUI::OnDiamondClick() { SwitchTab(shopType::eDiamond); }
void ShopUI::OnItemClick() { SwitchTab(shopType::eItem); }
void ShopUI::OnPowerClick() { SwitchTab(shopType::Power); }

void ShopUI::CloseUI() {
    // Ignores further close requests while the animation runs, so the callback is not run twice
    // for one closing.
    if (closing_) return;
    closing_ = true;
    engine::Ref<ShopUI> self = this;
    Popup::ClosePanel(this, popAnim.get(), false, [self] {
        if (ShopUI* shop = self.get(); shop && shop->OnShopClose) {
            // The copy keeps the callback intact while it runs, even if it opens the shop again
            // and ShowUI overwrites OnShopClose.
            CallBack_Void_B close = shop->OnShopClose;
            close(true);
        }
    });
}

void ShopUI::OnLeftClick() {}
void ShopUI::OnRightClick() {}
void ShopUI::MoveGrid(bool) {}

ENGINE_REGISTER(ShopUI, UVisualPanel) {
    type.Field("goldNumTxt", &ShopUI::goldNumTxt);
    type.Field("iconParentTran", &ShopUI::iconParentTran);
    type.Field("dimonCountText", &ShopUI::dimonCountText);
    type.Field("goldImg", &ShopUI::goldImg);
    type.Field("itemImgObj", &ShopUI::itemImgObj);
    type.Field("diamondImgObj", &ShopUI::diamondImgObj);
    type.Field("powerImgObj", &ShopUI::powerImgObj);
    type.Field("popAnim", &ShopUI::popAnim);
    type.Field("powerNumTxt", &ShopUI::powerNumTxt);
    type.Field("powerObj", &ShopUI::powerObj);
    type.Field("DiamodBtnObj", &ShopUI::DiamodBtnObj);
    type.Method("OnDiamondClick", &ShopUI::OnDiamondClick);
    type.Method("OnItemClick", &ShopUI::OnItemClick);
    type.Method("OnPowerClick", &ShopUI::OnPowerClick);
    type.Method("CloseUI", &ShopUI::CloseUI);
    type.Method("OnLeftClick", &ShopUI::OnLeftClick);
    type.Method("OnRightClick", &ShopUI::OnRightClick);
}
