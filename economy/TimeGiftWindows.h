#pragma once
// TimeGiftWindows: one of the ten local gift packs (20001..20010, UDataPushGift), each drawn by its
// own block of the layout: a paid pack bought on the gift pack page, or a video pack earned by
// rewarded videos. Opened by ShowPanel from the map's gift buttons, the pre-level window, the
// out-of-currency offers, the revive offer and the automatic popups; destroyed when closed.
//
// Index: opening; drawing; buying and videos; closing and scoring.
//
// Drawing: only the pack's block shows. A paid pack shows its title and its price: "$" and the
// table's dollar price in English (old price "$5.99"), else "￥" and the price row's money (old
// price "￥60"); its contents are the price row's rewards. A video pack shows its videos so far
// (20006 "VideoDiaGiftCount"/2, 20009 "RecordVideoItemGift"/"RecordVideoItemGiftAll", any other
// the chef pack's "VideoCheifGiftCount"/3) and the picture of what it pays, by language.
//
// Video packs pay on a watched video: 20006 50 diamonds, 20007 a drawn amount of the chapter's
// coins (randomCoinCount, times the chapter's passed levels / 10 when that is above 1), 20009 one
// of curItemID and 150 chapter coins, 20010 on its third video (the count is shared with the
// pre-level window) 188 diamonds, one each of six boosters and 30 minutes of infinite energy.
//
// Closing scores an automatic popup: the first close of pack 20001 event 7 (stored in
// "IsFirstLevelFour"), any other event 8; an offer made for a shortfall before any first charge
// scores event 10 and counts as the first charge. A purchase and the chef pack's payout close
// the window the same way, so they score too. A purchase or video answered after the window
// went still pays, stores and scores what it paid for; only the window's widgets are skipped.
//
// Stored: "BounceGiftCount" (+1 per automatic popup), "IsFirstLevelFour", "VideoCheifGiftCount"
// (plain store), "VideoDiaGiftCount", "RecordVideoItemGift", "RecordVideoItemGiftAll".
#include <string>
#include <vector>

#include "data/DataPayItem.h"
#include "data/EnumManager.h"
#include "data/UDataPushGift.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/UPanelBase.h"
#include "kit/UIClassManager.h"

class ItemIcon;
class Popup;

class TimeGiftWindows : public UPanelBase<TimeGiftWindows> {
public:
    using ItemID = EnumManager::ItemID;

    static constexpr const char* kPanelName = "TimeGiftWindows";
    static constexpr int kFirstPack = 20001;
    static constexpr int kBuyPageId = 42;
    // The plain store's count of videos towards the video chef pack, shared with the pre-level window.
    static constexpr const char* kChefVideos = "VideoCheifGiftCount";
    static constexpr int kChefVideosNeeded = 3;

    // ---- opening: the next or current opening's pack (its id - 20001; -1 before the first),
    // whether it is an automatic popup, whether it is the first-charge offer of a shortfall, and
    // the item the video item pack gives.
    static inline int curShowGift = -1;
    static inline bool isBounce = false;
    static inline bool isFirstNeedBounce = false;
    static inline ItemID curItemID = ItemID::更多机会;

    // Stores the opening, counts an automatic popup in "BounceGiftCount" and opens the window on
    // the pack. Without a panel manager in the scene only the opening is stored (logged).
    static void ShowPanel(ItemID giftId, bool isBounce, bool isFirstNeedBounce, ItemID itemid);

    // ---- layout values
    std::vector<UIClassManager::PushGiftUI> pushGiftUI;  // one block per pack, by id - 20001
    std::vector<int> randomCoinCount{100, 300};           // 20007's coins: from [0] to below [1]
    std::vector<std::string> DiaBgStrList, CoinBgStrList, CoinBgStrList2;  // [0] Chinese, [1] other
    engine::Ref<engine::Transform> contentParent;  // the pack's contents, as item icons
    engine::Ref<Popup> popAnim;

    // ---- state
    const UDataPushGift* timeGift = nullptr;
    std::shared_ptr<const DataPayItem> timeGiftPayInfo;
    int curGiftID = 0;
    std::vector<engine::Ref<ItemIcon>> contentIcons;

    void ClickGet();
    void ClickClose();

    // One watched video towards the video chef pack: below the third the count grows; the third
    // pays the pack, starts the count again, counts the pack bought and has the map redraw its
    // energy and end its timed offer. Returns the count now (0 once paid).
    static int CountChefPackVideo();
    // The rewards a video pack pays (empty for 20007, whose amount is drawn, and other packs).
    static std::string VideoPackReward(int pack, ItemID item);

protected:
    void _Awake() override;

private:
    void ShowGift();
    void ShowContents(const std::string& rewards);
    void ChargeGet();
    void VideoGet();
    static void PayVideoPack(engine::Ref<TimeGiftWindows> self, int pack, ItemID item, std::vector<int> coinRange);
    bool closing_ = false;
};
