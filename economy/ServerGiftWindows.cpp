/*
 * Lays an offer out as a row of cards, pages between them and sells the one in view. Show refuses
 * an offer without cards; _Awake then copies the offer and builds the row, and _OnEnable refreshes
 * pictures and owned marks. One index links the offer's picture list, its product list and bgList,
 * and curGiftIndex picks from them. A drag records the scroll position in changePos, EndDrg turns
 * it into a page, and ClickGet buys that page's product.
 */
#include "economy/ServerGiftWindows.h"

#include <algorithm>
#include <variant>

#include "data/DataManagerShop.h"
#include "data/PlayerPrefKey.h"
#include "data/ServerDataManager.h"
#include "data/UserJudgeManager.h"
#include "economy/EconomyLinks.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"
#include "framework/TavroLog.h"
#include "framework/TavroMonoUtil.h"
#include "framework/UPlayerUtils.h"
#include "kit/BackKey.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/TipsUIManager.h"
#include "sdk/pay/UPayment.h"

namespace {

using FixBouncePos = EnumManager::FixBouncePos;
// The distance between the left edges of neighbouring cards: 818 + 10 = 828.
constexpr float kPitch = ServerGiftWindows::kCardWidth + ServerGiftWindows::kCardGap;

void Score(FixBouncePos event) { UserJudgeManager::Instance().CalculateAbility(event, 0); }

const DataClassManager::ServerGiftData* Offer() {
    ServerDataManager* server = ServerDataManager::Instance();
    return server ? &server->serverGiftData : nullptr;
}

// A sprite of the whole downloaded picture, or null when the picture did not come.
std::shared_ptr<engine::Sprite> Picture(const engine::TextureRef& texture) {
    // The texture reference is a variant, so both another alternative and an empty sprite pointer
    // count as no picture. The sprite is shared and const; the rect and pivot are therefore set on
    // a copy, leaving other holders of the original untouched.
    const auto* sprite = std::get_if<std::shared_ptr<const engine::Sprite>>(&texture);
    if (!sprite || !*sprite) return nullptr;
    auto copy = std::make_shared<engine::Sprite>(**sprite);
    copy->SetRect({0, 0, float(copy->width()), float(copy->height())});
    copy->SetPivot({0.5f, 0.5f});
    return copy;
}

}  // namespace

// Taking the smaller size keeps an index below this count valid in both lists: 3 pictures and 2
// products give 2 cards.
int ServerGiftWindows::CardCount(const DataClassManager::ServerGiftData& offer) {
    return int(std::min(offer.giftBgTetureList.size(), offer.giftChargeList.size()));
}

void ServerGiftWindows::Show() {
    const DataClassManager::ServerGiftData* offer = Offer();
    if (!offer || CardCount(*offer) == 0) {
        engine::Debug::LogError("动态礼包没有可显示的礼包");
        return;
    }
    OpenPanel<ServerGiftWindows>(C_NAME);
}

void ServerGiftWindows::_Awake() {
    SetBackKey(this, &ServerGiftWindows::ClickClose);
    // The window works on its own copy, so the cards and the lists they index stay in step even if
    // the server's offer is replaced later.
    if (const DataClassManager::ServerGiftData* offer = Offer()) curServerData = *offer;
    BuildCards();
}

void ServerGiftWindows::BuildCards() {
    const int n = CardCount(curServerData);
    if (!dyGiftChild || !dyGiftPar) {
        engine::Debug::LogError("动态礼包界面缺少卡片或卡片行");
        return;
    }
    for (int i = 0; i < n; ++i) {
        engine::GameObject* card = engine::Instantiate(dyGiftChild.get(), dyGiftPar.get());
        card->SetName("Card" + std::to_string(i));
        card->SetActive(true);
        TavroMonoUtil::ResetLocal(card->transform());
        engine::Transform* mark = card->transform()->childCount() > 0 ? card->transform()->GetChild(0) : nullptr;
        // Pushed in offer order, one entry per card, which is what lets index i serve the offer
        // lists too. A card without a child gets a null mark, and later code tests for it.
        bgList.push_back({card, mark ? mark->gameObject() : nullptr});
    }
    // There is one gap fewer than cards. For 3 cards: 3 * 818 + 3 * 10 - 10 = 2474, and firstPosX
    // is (2474 - 818) / 2 = 828, the row position that shows card 0.
    const float width = float(n) * kCardWidth + float(n) * kCardGap - kCardGap;
    dyGiftPar->SetSizeDelta({width, kRowHeight});
    firstPosX = (width - kCardWidth) * 0.5f;
    dyGiftPar->SetAnchoredPosition({firstPosX, 0});
    changeSection.clear();
    // n cards need n + 1 borders, splitting the scroll range 0 to 1 evenly: for 3 cards 0, 0.33,
    // 0.67 and 1.
    for (int i = 0; i <= n; ++i) changeSection.push_back(float(i) / float(n));
    // With a single card no listener is added, so changePos keeps its starting 0 and a drag's end
    // can only choose card 0.
    if (n >= 2 && giftSlider) {
        engine::Ref<ServerGiftWindows> self = this;
        giftSlider->onValueChanged.AddListener([self](engine::Vector2) {
            ServerGiftWindows* ui = self.get();
            if (ui && engine::IsAlive(ui) && ui->giftSlider) ui->changePos = ui->giftSlider->horizontalNormalizedPosition();
        });
    }
}

void ServerGiftWindows::_OnEnable() {
    isSlider = false;
    for (size_t i = 0; i < bgList.size(); ++i) {
        const UIClassManager::ServerGiftUI& card = bgList[i];
        if (engine::GameObject* bg = card.giftBg.get()) {
            auto* image = bg->GetComponent<engine::Image>();
            // When the picture is missing, the card keeps the sprite it already has.
            if (auto picture = Picture(curServerData.giftBgTetureList[i]); image && picture) image->sprite = std::move(picture);
        }
        if (engine::GameObject* owned = card.ownObj.get())
            owned->SetActive(UPlayerUtils::GetInt(ServerDataManager::OwnedKey(curServerData.giftVersion, curServerData.giftChargeList[i].skuId), 0) != 0);
    }
    ShowArrows();
}

void ServerGiftWindows::ShowArrows() {
    if (bgList.size() < 2 || arrowObjList.size() < 2) return;
    if (engine::GameObject* left = arrowObjList[0].get()) left->SetActive(curGiftIndex > 0);
    if (engine::GameObject* right = arrowObjList[1].get()) right->SetActive(curGiftIndex < int(bgList.size()) - 1);
}

void ServerGiftWindows::BeginDrg() { isSlider = true; }

// A position dragged beyond either end, below 0 or above 1, changes no page. Otherwise the
// interval holding it wins, its upper border included: with 3 cards, 0.5 lies between 0.33 and
// 0.67 and gives card 1. Exactly 0 lies in no interval, as the lower border is excluded, and keeps
// the default index 0.
void ServerGiftWindows::EndDrg() {
    isSlider = false;
    if (changePos < 0 || changePos > 1 || changeSection.size() < 2) return;
    int index = 0;
    for (size_t i = 0; i + 1 < changeSection.size(); ++i)
        if (changeSection[i] < changePos && changePos <= changeSection[i + 1]) index = int(i);
    Page(index);
}

void ServerGiftWindows::Page(int index) {
    curGiftIndex = index;
    // The row moves by whole cards and gaps, so the chosen card sits where the first one began.
    if (dyGiftPar) dyGiftPar->SetAnchoredPosition({firstPosX - float(index) * kPitch, dyGiftPar->anchoredPosition().y});
    if (giftSlider) giftSlider->StopMovement();
    ShowArrows();
}

void ServerGiftWindows::ClickArrwo() {}

void ServerGiftWindows::ClickGet() {
    if (isSlider || curGiftIndex < 0 || curGiftIndex >= int(bgList.size())) return;
    const DynamicChargeItem& sku = curServerData.giftChargeList[size_t(curGiftIndex)];
    if (pending_.count(sku.skuId)) return;
    // Scored before the owned test, so a click on an owned card counts too, while one on a pending
    // purchase does not.
    Score(FixBouncePos::主动点击计费按钮);
    if (UPlayerUtils::GetInt(ServerDataManager::OwnedKey(curServerData.giftVersion, sku.skuId), 0) != 0) {
        TipsUIManager::Instance().ShowTips("NoADSStr");
        return;
    }
    // The callback captures this copy and the pack count by value, so it can report the outcome
    // after the window is gone.
    DynamicChargeItem pack = sku;  // with the rewards it grants
    pack.items.clear();
    for (const UDataReward& reward : sku.items) {
        if (reward.count > 0 && DataManagerShop::GetItemDataById(reward.itemId)) {
            pack.items.push_back(reward);
        } else {
            engine::Debug::LogError("动态礼包奖励无效，未发放:" + std::to_string(reward.itemId) + "_" +
                                    std::to_string(reward.count));
        }
    }
    // Marked before the payment starts, so that an answer arriving within the call still finds the
    // entry to erase.
    pending_.insert(sku.skuId);
    engine::Ref<ServerGiftWindows> self = this;
    const size_t card = size_t(curGiftIndex);
    const int packs = curServerData.giftCount;
    // The payment module has granted and stored the pack when it answers true.
    UPayment::StartDynamicCharge(pack, curServerData.giftVersion, kItemIdFor, kConsumePath, [self, pack, card, packs](bool ok) {
        ServerGiftWindows* ui = self.get();
        // A dead window is treated as null: its card and pending set are left alone, but the
        // score, the tip and the log still follow.
        if (ui && !engine::IsAlive(ui)) ui = nullptr;
        // Erased before the result is tested, so a failed purchase can be tried again.
        if (ui) ui->pending_.erase(pack.skuId);
        if (!ok) return;
        Score(FixBouncePos::成功付费);
        TipsUIManager::Instance().ShowTips("BuySuccess");
        for (const UDataReward& reward : pack.items) TavroLog::Log("购买物品", reward.itemId);
        if (ui && card < ui->bgList.size())
            if (engine::GameObject* owned = ui->bgList[card].ownObj.get()) owned->SetActive(true);
        // Comes last because closing ends the window's part. The stored count is compared with the
        // offer's giftCount, not with the number of cards shown.
        if (UPlayerUtils::GetInt(PlayerPrefKey::BuyServerGiftCount, 0) >= packs) {
            EconomyLinks::ServerGiftBuySuccess();
            if (ui) ui->ClickClose();
        }
    });
}

void ServerGiftWindows::ClickClose() { Popup::ClosePanel(this, popAnim.get(), false); }

ENGINE_REGISTER(ServerGiftWindows, UVisualPanel) {
    type.Field("dyGiftPar", &ServerGiftWindows::dyGiftPar);
    type.Field("dyGiftChild", &ServerGiftWindows::dyGiftChild);
    type.Field("giftSlider", &ServerGiftWindows::giftSlider);
    type.Field("arrowObjList", &ServerGiftWindows::arrowObjList);
    type.Field("giftPriceText", &ServerGiftWindows::giftPriceText);
    type.Field("popAnim", &ServerGiftWindows::popAnim);
    type.Method("ClickGet", &ServerGiftWindows::ClickGet);
    type.Method("ClickClose", &ServerGiftWindows::ClickClose);
    type.Method("ClickArrwo", &ServerGiftWindows::ClickArrwo);
    type.Method("BeginDrg", &ServerGiftWindows::BeginDrg);
    type.Method("EndDrg", &ServerGiftWindows::EndDrg);
}
