/*
 * Runs the offer of a rescue item and makes sure it is answered once, by use or by cancel. Show
 * stores the two callbacks and clears answered_, then InitUI fills the window and ShowLeveGift
 * adds a pack where one is allowed. The use button, a finished item purchase and a finished pack
 * purchase all meet in OnItemUseClick, which spends one item or, with none owned, hands over to
 * NotItemFull. Both endings go through Answered, which blocks later clicks and drops the callbacks
 * before the chosen one runs.
 */
#include "economy/UseItemUI.h"

#include <string>

#include "data/DataManager.h"
#include "data/DataManagerShop.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/PlayerPrefManager.h"
#include "economy/BuyUI.h"
#include "economy/GiftPushManager.h"
#include "economy/PowerTimeManager.h"
#include "economy/ServerSupUI.h"
#include "economy/TimeGiftWindows.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/UPlayerUtils.h"
#include "framework/USoundManager.h"
#include "kit/OpenPanel.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"
#include "level/GameLevelMgr.h"
#include "level/LevelInfoManager.h"
#include "level/LevelLinks.h"

namespace {

using ItemID = EnumManager::ItemID;
constexpr int kReviveBuyPage = 25;

// Without a ServerSupUI instance the build counts as not video-only.
bool VideoBuild() {
    ServerSupUI* sup = ServerSupUI::Instance();
    return sup && sup->isVideoVersion;
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Changes x alone, so the layout's y and z are kept.
void PlaceX(engine::Transform* t, float x) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

// The lose condition's banner text, by the level's condition; "" for a condition the game does
// not know.
std::string ConditionKey(int condition) {
    switch (condition) {
        case 1: return "foodDiffuse";
        case 2: return "foodStick";
        case 3: return "npcanger";
        case 4: return "npcLeave";
        default: return "";
    }
}

}  // namespace

void UseItemUI::Show(eItemType itemType, std::function<void()> OnCancleClicks, std::function<void(eItemType)> UseItem,
                     GameLevelMgr* level) {
    UseItemUI* ui = OpenPanel<UseItemUI>(C_NAME);
    if (!ui) {
        if (OnCancleClicks) OnCancleClicks();  // no offer to make: the level ends as declined
        return;
    }
    ui->curItemType = itemType;
    ui->OnCancleFunc = std::move(OnCancleClicks);
    ui->itemUseFunc = std::move(UseItem);
    ui->levelMgr = level;
    // Answered leaves the flag set, so without this reset a window shown again would ignore its
    // buttons.
    ui->answered_ = false;
    ui->InitUI();
}

void UseItemUI::_Awake() {
    // The back function holds a Ref and checks that the window is alive, because it can be called
    // after the window has been destroyed.
    engine::Ref<UseItemUI> self = this;
    SetSpecialBackFunction([self] {
        if (UseItemUI* ui = self.get(); engine::IsAlive(ui)) ui->OnCancleClick();
    });
}

void UseItemUI::_OnEnable() {
    USoundManager::Play("UI弹出音效");
    // Paired with the removal in _OnDisable, so the number owned follows purchases only while the
    // window is enabled.
    DataManager::addListener(this, &UseItemUI::OnItemCountChange);
}

void UseItemUI::_OnDisable() {
    DataManager::removeListener(this, &UseItemUI::OnItemCountChange);
    SetSpecialBackFunction(nullptr);
}

void UseItemUI::InitUI() {
    ShowLeveGift();
    SetActive(timeObj.get(), curItemType == eItemType::TIME_NotEnough);
    SetActive(npcObj.get(), curItemType == eItemType::Target_NotEnought);
    SetActive(tryAgainObj.get(), curItemType == eItemType::ConditionFail);
    transform()->SetLocalPosition({0, 0, kLocalZ});
    LocalizationManager& loc = LocalizationManager::Instance();
    // The enum's number selects the row. Without a row the item's title, picture and count stay as
    // they are, and OnItemUseClick refuses to act.
    stageData = DataManagerShop::GetStageDataByType(int(curItemType));
    if (stageData) {
        OnItemCountChange(stageData->itemId);
        loc.SetTextLocalization(titleTxt.get(), stageData->name);
        if (itemImg) LoadSpriteManager::LoadSpriteByName(itemImg.get(), stageData->Icon, false);
    }
    const bool lostByCondition = curItemType == eItemType::ConditionFail;
    SetActive(failImg ? failImg->gameObject() : nullptr, lostByCondition);
    // The other two kinds of loss keep the row's name as title; a broken condition goes on to
    // replace it below.
    if (!lostByCondition) return;
    const UDataLevel* row = levelMgr ? levelMgr->UData() : nullptr;
    LevelLinks::InitFailImg(failImg.get(), row);
    const int condition = LevelInfoManager::Instance().FindLevelFailCondition(row);
    const std::string key = ConditionKey(condition);
    if (key.empty()) {
        TavroLog::Error("关卡失败类型错误：", condition);
        // The row's name may already be in the title, so it is removed rather than shown for a
        // condition that has no text.
        if (titleTxt) titleTxt->text.clear();
        return;
    }
    loc.SetTextLocalization(titleTxt.get(), key);
}

void UseItemUI::ShowLeveGift() {
    curPushData = nullptr;
    // Both blocks return to the centre, since an earlier offer may have left them at -250 and 200.
    PlaceX(itemPushObj.get(), 0);
    PlaceX(giftPushObj.get(), 0);
    SetActive(giftPushObj ? giftPushObj->gameObject() : nullptr, false);
    for (auto& info : giftInfoObj) SetActive(info.get(), false);
    if (VideoBuild()) {
        TavroLog::Log("视频版本不弹出计费礼包");
        return;
    }
    GiftPushManager& gifts = GiftPushManager::Instance();
    if (!UIManager::IsFirstCharge()) {
        // The second pack is pushed only once the first has been bought. This window is separate
        // from the pack drawn below, so the method carries on after opening it.
        const ItemID pack = gifts.IsBuySuccess(ItemID::厨师大礼包) ? ItemID::香辣大礼包 : ItemID::厨师大礼包;
        TimeGiftWindows::ShowPanel(pack, true, false, ItemID::更多机会);
    }
    if (!gifts.IsCanBounce()) return;
    std::vector<ItemID> packs;
    for (int id : curRandomGift) packs.push_back(ItemID(id));
    // The list comes from the layout and may be empty, in which case there is nothing to draw
    // from.
    if (packs.empty()) return;
    curPushData = gifts.RandomPushGift(packs);
    if (!curPushData) return;
    LocalizationManager& loc = LocalizationManager::Instance();
    loc.SetTextLocalization(giftNameTxt.get(), curPushData->PushLocalKey);
    if (giftPriceTxt) giftPriceTxt->text = UIManager::GiftPriceText(curPushData);
    SetActive(giftPushObj ? giftPushObj->gameObject() : nullptr, true);
    if (giftPushObj) engine::Tweens::DoLocalMoveX(giftPushObj.get(), kGiftX, kGiftMoveTime);
    if (itemPushObj) engine::Tweens::DoLocalMoveX(itemPushObj.get(), kItemX, kGiftMoveTime);
    // Index 0 of giftInfoObj belongs to one pack and index 1 to whichever other is drawn, so the
    // layout has to list them in that order. A shorter list just shows no details.
    const size_t info = curPushData->id == int(ItemID::香辣大礼包) ? 0 : 1;
    if (info < giftInfoObj.size()) SetActive(giftInfoObj[info].get(), true);
    // Reached only when a pack is really shown, so attempts that found none are not counted.
    PlayerPrefManager::Instance().AddIntPlayerprefVal(PlayerPrefKey::BounceGiftCount, 1);
}

// The changed id is ignored: the count of this offer's own item is read again whatever changed.
void UseItemUI::OnItemCountChange(int) {
    if (itemNumTxt && stageData) itemNumTxt->text = std::to_string(DataManager::getCount(stageData->itemId));
}

// Also called after a purchase, so the count is read afresh here and a bought item is spent like
// one owned before.
void UseItemUI::OnItemUseClick() {
    if (answered_) return;
    if (!stageData) {
        TavroLog::Error("查找不到道具数值:", int(curItemType));
        return;
    }
    const int count = DataManager::getCount(stageData->itemId);
    if (count <= 0) {
        NotItemFull(stageData->itemId);
        return;
    }
    // One item is taken before the use action runs: with 3 owned, 2 remain when the action starts.
    DataManager::setCount(stageData->itemId, count - 1);
    // Answered clears itemUseFunc, so the action and the kind are copied first. The action runs
    // last, when the offer is already closed, and may therefore open another one.
    auto use = itemUseFunc;
    const eItemType kind = curItemType;
    Answered();
    if (use) use(kind);
}

// Routes a player with none of the item. The first time, outside the video-only build, a pack may
// be pushed; later calls go straight to ItemEmptyBounce, with the purchase as its callback. The
// offer stays unanswered meanwhile, so cancel still works.
void UseItemUI::NotItemFull(int itemID) {
    engine::Ref<UseItemUI> self = this;
    auto buy = [self] {
        if (UseItemUI* ui = self.get(); ui && engine::IsAlive(ui)) ui->NotVideoCallBack();
    };
    if (UPlayerUtils::GetInt(PlayerPrefKey::IsFirstDeadItem, 0) == 1 || VideoBuild()) {
        UIManager::Instance()->ItemEmptyBounce(ItemID(itemID), buy);
        return;
    }
    // Saved before a pack is chosen, so the first-time routing is used up even when no pack fits.
    UPlayerUtils::Save(PlayerPrefKey::IsFirstDeadItem, 1);
    ItemID pack = ItemID::NULL_;
    // The order matters, as the first match wins: a player who bought both the first and the
    // second pack tested here is shown the first.
    if (PlayerDataManager::IsAlredyBuyCharge(ItemID::美味大礼包)) pack = ItemID::美味大礼包;
    else if (PlayerDataManager::IsAlredyBuyCharge(ItemID::香辣大礼包) || PlayerDataManager::IsAlredyBuyCharge(ItemID::厨师大礼包))
        pack = ItemID::香辣大礼包;
    else if (PlayerDataManager::IsFirstCharge()) pack = ItemID::厨师大礼包;
    // With no fitting pack, the first time ends in the same purchase route as later ones.
    if (pack != ItemID::NULL_) TimeGiftWindows::ShowPanel(pack, true, false, ItemID::更多机会);
    else UIManager::Instance()->ItemEmptyBounce(ItemID(itemID), buy);
}

void UseItemUI::NotVideoCallBack() {
    // The offer may have been answered while the other window was open; buying for it then would
    // have no use to lead to.
    if (answered_ || !stageData) return;
    engine::Ref<UseItemUI> self = this;
    BuyUI::Show(stageData, stageData->Icon, stageData->itemId, nullptr, [self] {
        if (UseItemUI* ui = self.get(); ui && engine::IsAlive(ui)) ui->OnBuySuccessClick();
    });
}

void UseItemUI::OnBuySuccessClick() { OnItemUseClick(); }

void UseItemUI::ClickGiftBtn() {
    if (answered_ || !curPushData) return;
    // The id is copied because the callback may run after curPushData has changed or the window
    // has gone.
    const int pack = curPushData->id;
    engine::Ref<UseItemUI> self = this;
    // The purchase is recorded even if the window no longer exists; only using the item needs it
    // alive. If the offer was cancelled while the payment ran, OnItemUseClick returns at once and
    // spends nothing.
    DataManager::dealPay(curPushData, UDealPayReason::购买, [self, pack](bool ok) {
        if (!ok) return;
        PowerTimeManager::StampInfinitePowerStart();
        GiftPushManager::Instance().AddPushGiftBuyCount(ItemID(pack));
        TipsUIManager::Instance().ShowTips("BuySuccess");
        if (UseItemUI* ui = self.get(); ui && engine::IsAlive(ui)) ui->OnItemUseClick();
    }, kReviveBuyPage, 1);
}

void UseItemUI::OnCancleClick() {
    if (answered_) return;
    // Copied before Answered clears it, and run last, as in OnItemUseClick.
    auto cancel = OnCancleFunc;
    Answered();
    if (cancel) cancel();
}

// The flag is raised before hiding, so whatever hiding sets off already finds the offer closed.
// Emptying both functions also releases what they captured.
void UseItemUI::Answered() {
    answered_ = true;
    OnCancleFunc = nullptr;
    itemUseFunc = nullptr;
    HidePanelSelf(true);
}

ENGINE_REGISTER(UseItemUI, UVisualPanel) {
    type.Field("titleTxt", &UseItemUI::titleTxt);
    type.Field("itemNumTxt", &UseItemUI::itemNumTxt);
    type.Field("failImg", &UseItemUI::failImg);
    type.Field("itemImg", &UseItemUI::itemImg);
    type.Field("timeObj", &UseItemUI::timeObj);
    type.Field("npcObj", &UseItemUI::npcObj);
    type.Field("tryAgainObj", &UseItemUI::tryAgainObj);
    type.Field("itemPushObj", &UseItemUI::itemPushObj);
    type.Field("giftPushObj", &UseItemUI::giftPushObj);
    type.Field("giftNameTxt", &UseItemUI::giftNameTxt);
    type.Field("giftPriceTxt", &UseItemUI::giftPriceTxt);
    type.Field("giftInfoObj", &UseItemUI::giftInfoObj);
    type.Field("curRandomGift", &UseItemUI::curRandomGift);
    type.Method("OnItemUseClick", &UseItemUI::OnItemUseClick);
    type.Method("OnCancleClick", &UseItemUI::OnCancleClick);
    type.Method("ClickGiftBtn", &UseItemUI::ClickGiftBtn);
}
