/*
 * Shows one gift pack, sells it or grants it for a video, and scores how the window was closed.
 * ShowPanel writes the static opening values, and ShowGift then turns them into the instance's
 * pack id, row and price before drawing. ClickGet branches to a payment or a rewarded video, and
 * both are answered later through callbacks. Those carry their own copies of the pack and its
 * values, because by then the window may be gone or showing another pack. closing_ makes clicks do
 * nothing once a close has begun, until ShowGift clears it.
 */
#include "economy/TimeGiftWindows.h"

#include <algorithm>
#include <string>

#include "ads/SDKManager.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerShop.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataFormat.h"
#include "data/UDataItem.h"
#include "data/UserJudgeManager.h"
#include "economy/EconomyLinks.h"
#include "economy/GiftPushManager.h"
#include "economy/PowerTimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "framework/LoadSpriteManager.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroLog.h"
#include "framework/UConstants.h"
#include "framework/ULanguageManager.h"
#include "framework/UPanelManager.h"
#include "framework/UPlayerUtils.h"
#include "kit/BackKey.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/ItemIcon.h"
#include "kit/OpenPanel.h"
#include "kit/Popup.h"
#include "kit/TipsUIManager.h"
#include "kit/UIManager.h"
#include "level/LevelLinks.h"
#include "sdk/USDKDataLink.h"
#include "sdk/pay/UPayItem.h"

// The layout gives each pack's block as an object of its references.
namespace engine {
// Lets a pack's block be read from the layout and copied with its window. A reference added to
// PushGiftUI needs a line in both Read and Copy, or it stays unset in one of them.
template <>
struct FieldTraits<UIClassManager::PushGiftUI> {
    using Block = UIClassManager::PushGiftUI;
    // A missing key counts as success and leaves the reference as it was, so a block may name just
    // the widgets it has. A key that is present must read correctly.
    template <class V>
    static bool Member(const Json& j, const char* key, V& out, ReadContext& ctx) {
        return !j.contains(key) || FieldTraits<V>::Read(j[key], out, ctx);
    }
    static bool Read(const Json& j, Block& out, ReadContext& ctx) {
        return j.is_object() && Member(j, "giftObj", out.giftObj, ctx) && Member(j, "giftCurPriceUI", out.giftCurPriceUI, ctx) &&
               Member(j, "giftOldPriceUI", out.giftOldPriceUI, ctx) && Member(j, "giftTitleUI", out.giftTitleUI, ctx) &&
               Member(j, "giftCuryIcon", out.giftCuryIcon, ctx) && Member(j, "giftDesIcon", out.giftDesIcon, ctx) &&
               Member(j, "giftItemIcon", out.giftItemIcon, ctx);
    }
    // Each reference goes through the map instead of being assigned, so that a copied block can
    // point at the copy's widgets and not at the source's.
    static void Copy(const Block& s, Block& d, const CopyMap& m) {
        d.giftObj = m.Map(s.giftObj.get());
        d.giftCurPriceUI = m.Map(s.giftCurPriceUI.get());
        d.giftOldPriceUI = m.Map(s.giftOldPriceUI.get());
        d.giftTitleUI = m.Map(s.giftTitleUI.get());
        d.giftCuryIcon = m.Map(s.giftCuryIcon.get());
        d.giftDesIcon = m.Map(s.giftDesIcon.get());
        d.giftItemIcon = m.Map(s.giftItemIcon.get());
    }
};
}  // namespace engine

namespace {

using ItemID = EnumManager::ItemID;
using FixBouncePos = EnumManager::FixBouncePos;

// The opening values are static and outlive any window, so a reset puts them back. They repeat the
// initialisers in the header and have to change together with them.
ENGINE_ON_RESET(TimeGiftWindows) {
    TimeGiftWindows::curShowGift = -1;
    TimeGiftWindows::isBounce = false;
    TimeGiftWindows::isFirstNeedBounce = false;
    TimeGiftWindows::curItemID = ItemID::更多机会;
}

// These amounts feed both the reward text and the payout, so a change here keeps what is shown and
// what is paid in step.
constexpr int kVideoDiamonds = 50, kItemPackCoins = 150;
constexpr int kChefDiamonds = 188, kChefMinutes = 30;
constexpr int kChefItems[] = {152, 107, 108, 109, 150, 151};

void Score(FixBouncePos event) { UserJudgeManager::Instance().CalculateAbility(event, 0); }

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// One entry of the reward text, item then count: Reward(152, 1) gives "152_1". Entries are joined
// by ';' before ParseReward reads them.
std::string Reward(int item, int count) { return std::to_string(item) + "_" + std::to_string(count); }

int ChapterCoin() { return ChapterDataManager::Instance().GetChapterMoneyType(); }

// The ads position of each video pack's videos.
EnumManager::VideoType VideoPosition(int pack) {
    using V = EnumManager::VideoType;
    switch (ItemID(pack)) {
        case ItemID::视频钻石礼包: return V::视频钻石礼包;
        case ItemID::视频道具礼包: return V::视频道具礼包;
        case ItemID::视频厨师礼包: return V::视频厨师礼包;
        default: return V::视频金币礼包;
    }
}

bool TheMapsTimedPack(int pack) { return pack >= 20001 && pack <= 20003; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening

void TimeGiftWindows::ShowPanel(ItemID giftId, bool bounce, bool firstNeedBounce, ItemID itemid) {
    // The index of the pack's block: 20007 - 20001 = 6. All four values are set before the window
    // opens because ShowGift takes the pack from here.
    curShowGift = int(giftId) - kFirstPack;
    isBounce = bounce;
    isFirstNeedBounce = firstNeedBounce;
    curItemID = itemid;
    // Counted before the panel manager is looked for, so a popup that can't be shown counts too.
    // The sum is made in 64 bits and clamped, so a full counter stays at its maximum instead of
    // wrapping.
    if (bounce)
        UPlayerUtils::Save(PlayerPrefKey::BounceGiftCount,
                           engine::Mathf::SaturateToInt(1LL + UPlayerUtils::GetInt(PlayerPrefKey::BounceGiftCount, 0)));
    if (!UPanelManager::Instance()) {
        engine::Debug::Log("TimeGiftWindows: no panel manager, gift pack " + std::to_string(int(giftId)) + " not shown");
        return;
    }
    if (TimeGiftWindows* ui = OpenPanel<TimeGiftWindows>(kPanelName)) ui->ShowGift();
}

void TimeGiftWindows::_Awake() { SetBackKey(this, &TimeGiftWindows::ClickClose); }

// ---------------------------------------------------------------------------------------------
// Drawing

void TimeGiftWindows::ShowGift() {
    closing_ = false;
    // The instance keeps its own id, since a later ShowPanel overwrites the static index. Payment
    // and video callbacks compare against this id to tell whether the window still shows their
    // pack.
    curGiftID = curShowGift + kFirstPack;
    GiftPushManager& gifts = GiftPushManager::Instance();
    timeGift = gifts.GetPushDataByPushID(curGiftID);
    timeGiftPayInfo = timeGift ? DataManager::getPayItem(timeGift, UDealPayReason::购买, 1) : nullptr;
    // Visits every block and not just the chosen one, which hides the block of an earlier opening.
    // An index of -1 matches none and hides them all.
    for (size_t i = 0; i < pushGiftUI.size(); ++i)
        if (engine::GameObject* block = pushGiftUI[i].giftObj.get()) block->SetActive(int(i) == curShowGift);
    // Has to come before the block is indexed below. The contents are emptied here too, so no
    // earlier pack's rewards stay in view.
    if (!timeGift || curShowGift < 0 || size_t(curShowGift) >= pushGiftUI.size()) {
        engine::Debug::LogError("礼包数据为空:" + std::to_string(curGiftID));
        ShowContents("");
        return;
    }
    const UIClassManager::PushGiftUI& ui = pushGiftUI[size_t(curShowGift)];
    if (timeGift->isVideoGift) {
        const size_t lang = ULanguageManager::GetLang() == "zh_Hans" ? 0 : 1;
        // Leaves the picture as it is when the image is absent or the list has no name for this
        // language.
        auto sprite = [lang](engine::Image* img, const std::vector<std::string>& names) {
            if (img && lang < names.size()) LoadSpriteManager::LoadSpriteByName(img, names[lang], false);
        };
        switch (ItemID(curGiftID)) {
            case ItemID::视频道具礼包:
                SetText(ui.giftCurPriceUI.get(), std::to_string(UPlayerUtils::GetInt(PlayerPrefKey::RecordVideoItemGift, 0)) + "/" +
                                                     std::to_string(UPlayerUtils::GetInt(PlayerPrefKey::RecordVideoItemGiftAll, 1)));
                LevelLinks::SetChapterMoneyImage(ui.giftCuryIcon.get());
                sprite(ui.giftDesIcon.get(), CoinBgStrList2);
                if (const UDataItem* item = DataManagerShop::GetItemDataById(int(curItemID)); item && ui.giftItemIcon)
                    LoadSpriteManager::LoadSpriteByName(ui.giftItemIcon.get(), item->icon, false);
                break;
            case ItemID::视频金币礼包:
                LevelLinks::SetChapterMoneyImage(ui.giftCuryIcon.get());
                sprite(ui.giftDesIcon.get(), CoinBgStrList);
                break;
            case ItemID::视频钻石礼包:
                SetText(ui.giftCurPriceUI.get(), std::to_string(UPlayerUtils::GetInt(PlayerPrefKey::VideoDiaGiftCount, 0)) + "/2");
                sprite(ui.giftDesIcon.get(), DiaBgStrList);
                break;
            // The chef pack's count is read from Settings and not through UPlayerUtils like the
            // other two, matching where CountChefPackVideo writes it.
            default:
                SetText(ui.giftCurPriceUI.get(), std::to_string(engine::Settings::GetInt(kChefVideos, 0)) + "/" +
                                                     std::to_string(kChefVideosNeeded));
                break;
        }
        // A pack drawn with the picture of what it pays lists no contents.
        ShowContents(ui.giftDesIcon ? "" : VideoPackReward(curGiftID, curItemID));
        return;
    }
    // English takes its dollar price from the row found by index. Other languages use the price
    // row's money and leave the price blank when there is none.
    if (ULanguageManager::GetLang() == "en") {
        const UDataPushGift* row = gifts.GetPushDataByIndex(curShowGift);
        SetText(ui.giftCurPriceUI.get(), "$" + UIManager::PriceText(row ? row->PushGiftAPrice : 0));
        SetText(ui.giftOldPriceUI.get(), "$5.99");
    } else {
        SetText(ui.giftCurPriceUI.get(), timeGiftPayInfo ? "￥" + UIManager::PriceText(timeGiftPayInfo->priceInRMB) : "");
        SetText(ui.giftOldPriceUI.get(), "￥60");
    }
    LocalizationManager::Instance().SetTextLocalization(ui.giftTitleUI.get(), timeGift->PushLocalKey);
    std::string contents;
    // Lists just the rewards that add items and skips other kinds. The general coin id is swapped
    // for the current chapter's coin, so the icon matches the chapter. Without a price entry the
    // text stays empty and ShowContents hides the row.
    if (auto entry = USDKDataLink::ToFacade(timeGiftPayInfo))
        for (const auto& r : entry->GetRewards())
            if (r.type == USDKUtils::UPayRewardType::添加物品)
                contents += (contents.empty() ? "" : ";") + Reward(r.itemId == UConstants::COIN_ID ? ChapterCoin() : r.itemId, r.count);
    ShowContents(contents);
}

void TimeGiftWindows::ShowContents(const std::string& rewards) {
    if (contentParent) contentParent->gameObject()->SetActive(!rewards.empty());
    ItemIcon::ShowRow(contentParent.get(), contentIcons,
                      rewards.empty() ? std::vector<UDataReward>{}
                                      : UDataFormat::ParseReward(rewards, UDataCellRef{kPanelName, curGiftID, "contents"}));
}

// Describes the rewards without paying them. For 20009 with item 107 it gives "107_1;" followed by
// the chapter coin's id and "_150". The payouts are made in PayVideoPack and CountChefPackVideo,
// so a reward added here must be added there as well.
std::string TimeGiftWindows::VideoPackReward(int pack, ItemID item) {
    switch (ItemID(pack)) {
        case ItemID::视频钻石礼包: return Reward(UConstants::DIAMOND_ID, kVideoDiamonds);
        case ItemID::视频道具礼包: return Reward(int(item), 1) + ";" + Reward(ChapterCoin(), kItemPackCoins);
        case ItemID::视频厨师礼包: {
            std::string text = Reward(UConstants::DIAMOND_ID, kChefDiamonds);
            for (int booster : kChefItems) text += ";" + Reward(booster, 1);
            return text + ";" + Reward(PowerTimeManager::kTimedInfiniteItem, kChefMinutes);
        }
        default: return "";
    }
}

// ---------------------------------------------------------------------------------------------
// Buying and videos

void TimeGiftWindows::ClickGet() {
    if (closing_ || !timeGift) return;
    if (timeGift->isVideoGift) VideoGet();
    else ChargeGet();
}

void TimeGiftWindows::ChargeGet() {
    engine::Ref<TimeGiftWindows> self = this;
    const int pack = curGiftID;
    // Copied because the static flag may belong to another opening by the time the payment is
    // answered.
    const bool firstNeed = isFirstNeedBounce;
    // Runs before the payment is asked for, whatever its outcome; the matching start stamp is set
    // only after a success.
    PowerTimeManager::EndSpentInfinitePower();
    DataManager::dealPay(timeGift, UDealPayReason::购买, [self, pack, firstNeed](bool ok) {
        // A refused payment changes nothing in the window: it stays open and closing_ stays false,
        // so the player can try again.
        if (!ok) return;
        TavroLog::Log("购买本地礼包成功");
        PowerTimeManager::StampInfinitePowerStart();
        GiftPushManager& gifts = GiftPushManager::Instance();
        gifts.AddPushGiftBuyCount(ItemID(pack));
        // Must come before ClickClose below. Marking the first charge here keeps the close from
        // also scoring this bought offer as a cancelled one.
        if (!UIManager::IsFirstCharge() && firstNeed) {
            Score(FixBouncePos::第一次购买需求性弹窗);
            PlayerDataManager::SetFirstCharge();
        }
        if (TheMapsTimedPack(pack) && gifts.IsBuySuccess(ItemID(pack))) {
            EconomyLinks::ShowPowerData();
            EconomyLinks::TimeGiftBuySuccess();
        }
        if (TimeGiftWindows* ui = self.get(); ui && engine::IsAlive(ui) && ui->curGiftID == pack) ui->ClickClose();
        TipsUIManager::Instance().ShowTips("BuySuccess");
    }, kBuyPageId, 1);
}

void TimeGiftWindows::VideoGet() {
    engine::Ref<TimeGiftWindows> self = this;
    const int pack = curGiftID;
    const ItemID item = curItemID;
    // The range is copied from the layout values now, as the window that holds them may be gone
    // when the video ends.
    std::vector<int> coins = randomCoinCount;
    SDKManager::Instance().PlayADV(VideoPosition(pack), [self, pack, item, coins] { PayVideoPack(self, pack, item, coins); },
                                   nullptr);
}

void TimeGiftWindows::PayVideoPack(engine::Ref<TimeGiftWindows> self, int pack, ItemID item, std::vector<int> coinRange) {
    TimeGiftWindows* ui = self.get();
    if (ui && (!engine::IsAlive(ui) || ui->curGiftID != pack)) ui = nullptr;  // gone, or showing another pack
    std::string shown;
    switch (ItemID(pack)) {
        case ItemID::视频钻石礼包:
            DataManager::addCount(UConstants::DIAMOND_ID, kVideoDiamonds);
            shown = VideoPackReward(pack, item);
            break;
        case ItemID::视频金币礼包: {
            // The upper bound is kept at least one above the lower, so the draw has a value to
            // return. A list holding just 100 gives 100 to 101, and so 100.
            const int low = coinRange.size() > 0 ? coinRange[0] : 0;
            const int high = coinRange.size() > 1 ? std::max(coinRange[1], low + 1) : low + 1;
            ChapterDataManager& chapters = ChapterDataManager::Instance();
            // Whole tens of passed levels, never below 1: 9 levels give 1 and 37 give 3. With 37
            // levels a draw of 250 pays 750. The product is made in 64 bits and then clamped to
            // int.
            const int times = std::max(1, ChapterDataManager::GetChapterPaseLevelCount(chapters.GetChapter()) / 10);
            const int amount = engine::Mathf::SaturateToInt(int64_t(engine::Random::Range(low, high)) * times);
            chapters.AddChapterMoney(amount);
            // Built from the drawn amount, because VideoPackReward has no text for this pack.
            shown = Reward(ChapterCoin(), amount);
            break;
        }
        case ItemID::视频道具礼包:
            DataManager::addCount(int(item), 1);
            ChapterDataManager::Instance().AddChapterMoney(kItemPackCoins);
            // The pack's video progress starts again from 0 once it has paid.
            UPlayerUtils::Save(PlayerPrefKey::RecordVideoItemGift, 0);
            shown = VideoPackReward(pack, item);
            break;
        case ItemID::视频厨师礼包: {
            // Counted before the window is looked at, so a video still counts when the window has
            // gone. The third one is paid inside this call, and both outcomes return without
            // reaching the award display below.
            const int count = CountChefPackVideo();
            if (!ui) return;
            // Pack 20010 is block 9, so a layout with fewer than ten blocks yields null here,
            // which SetText ignores.
            if (count > 0) SetText(ui->pushGiftUI.size() > size_t(pack - kFirstPack)
                                       ? ui->pushGiftUI[size_t(pack - kFirstPack)].giftCurPriceUI.get() : nullptr,
                                   std::to_string(count) + "/" + std::to_string(kChefVideosNeeded));
            else ui->ClickClose();
            return;
        }
        default: return;
    }
    AwardDisPlayUI::Show(shown, 1, nullptr, nullptr, false);
    if (ui) {
        // Closes without going through ClickClose, so these video packs score no closing event.
        // The flag is set first so that further clicks are ignored while the panel hides.
        ui->closing_ = true;
        ui->HidePanelSelf(true);
    }
}

int TimeGiftWindows::CountChefPackVideo() {
    // A stored 0 becomes 1 and a stored 1 becomes 2, each returned as the new count. A stored 2
    // makes 3, which is no longer below the target, so the pack pays and 0 is stored.
    const int count = engine::Settings::GetInt(kChefVideos, 0) + 1;
    if (count < kChefVideosNeeded) {
        engine::Settings::SetInt(kChefVideos, count);
        return count;
    }
    DataManager::addCount(UConstants::DIAMOND_ID, kChefDiamonds);
    for (int booster : kChefItems) DataManager::addCount(booster, 1);
    PowerTimeManager::AddTimedInfinitePower(kChefMinutes);
    engine::Settings::SetInt(kChefVideos, 0);
    GiftPushManager::Instance().AddPushGiftBuyCount(ItemID::视频厨师礼包);
    // Called after the energy has been added and the pack counted, so the map redraws from the new
    // state.
    EconomyLinks::ShowPowerData();
    EconomyLinks::TimeGiftBuySuccess();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Closing and scoring

void TimeGiftWindows::ClickClose() {
    // Keeps one opening from being scored twice, whether the second close comes from a click, the
    // back key or a purchase callback.
    if (closing_) return;
    closing_ = true;
    if (isBounce) {
        // The stored flag is set the first time, so later automatic popups of this pack take the
        // other branch.
        if (curGiftID == int(ItemID::厨师大礼包) && UPlayerUtils::GetInt(PlayerPrefKey::IsFirstLevelFour, 0) == 0) {
            Score(FixBouncePos::关闭第一次礼包付费);
            UPlayerUtils::Save(PlayerPrefKey::IsFirstLevelFour, 1);
        } else {
            Score(FixBouncePos::主动关闭礼包弹窗);
        }
    }
    // Independent of the popup check above: an opening with both flags scores two events. Marking
    // the first charge means later offers of this kind are not scored here again.
    if (isFirstNeedBounce && !UIManager::IsFirstCharge()) {
        Score(FixBouncePos::第一次取消需求性弹窗);
        PlayerDataManager::SetFirstCharge();
    }
    // Comes last, after the scoring has read the window's state, since closing destroys the
    // window.
    Popup::ClosePanel(this, popAnim.get());
}

// Registers what the layout supplies and the two clicks it can call. The pack's row, price and id
// are left out because ShowGift fills them at each opening.
ENGINE_REGISTER(TimeGiftWindows, UVisualPanel) {
    type.Field("pushGiftUI", &TimeGiftWindows::pushGiftUI);
    type.Field("randomCoinCount", &TimeGiftWindows::randomCoinCount);
    type.Field("DiaBgStrList", &TimeGiftWindows::DiaBgStrList);
    type.Field("CoinBgStrList", &TimeGiftWindows::CoinBgStrList);
    type.Field("CoinBgStrList2", &TimeGiftWindows::CoinBgStrList2);
    type.Field("contentParent", &TimeGiftWindows::contentParent);
    type.Field("popAnim", &TimeGiftWindows::popAnim);
    type.Method("ClickGet", &TimeGiftWindows::ClickGet);
    type.Method("ClickClose", &TimeGiftWindows::ClickClose);
}
