#pragma once
// GiftPushManager: the gift packs (UDataPushGift, ids from FIRST_ID) and the automatic gift
// offers' targeting: which packs may still be offered, whether an automatic popup is due for the
// player's score, and the player class the other offers branch on.
//
// Index: pack table; purchase limits; popups; player score; start-up hand-over.
//
// Pack table: every UDataPushGift row, sorted by id, loaded when the instance is made. The game
// expects contiguous ids from FIRST_ID (20001..20010).
//
// Stored: "BuyLocakGiftCount" + the pack's ItemID member name (purchases of a limited pack) and
// "BounceGiftCount" (automatic popups so far, lifetime; popups stop at
// PlayerDataManager::MaxBounceCount).
//
// Score sections (serverPushData, filled once at start-up by ServerSupUI): section i holds the
// scores lo < score <= hi and belongs to player class i; userAllProSection[i] is the chance of a
// popup at the section's ends and userBounceChargePro[i] the chance that it is a paid pack, both
// in percent, growing linearly from the low end to the high end. Until they are filled the player
// is class 0 and no popup is ever due.
//
// Section texts: entries joined by ',', each two ints joined by '_' (low and high). The three
// texts are read in parallel, entry by entry.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "data/EnumManager.h"
#include "data/ServerPushData.h"
#include "data/UDataPushGift.h"
#include "framework/TavroInstanceEasy.h"

class GiftPushManager : public TavroInstanceEasy<GiftPushManager> {
public:
    using ItemID = EnumManager::ItemID;
    using PushGiftType = EnumManager::PushGiftType;
    using UserType = EnumManager::UserType;

    static constexpr int FIRST_ID = 20001;
    // What a push that finds no pack to offer adds to "BounceGiftCount", so the popups of a player
    // who owns everything die out soon.
    static constexpr int kEmptyPushCount = 6;

    std::vector<UDataPushGift*> basePushDataList;  // sorted by id; rows owned by the catalog
    std::vector<int> canPushGiftID;                // the last push's eligible pack ids (scratch)
    std::vector<int> mastBounceLevelID;
    ServerPushData serverPushData;

    // ---- pack table
    // Reloads basePushDataList from the catalog (runs once when the instance is made). Logs when
    // the table is missing or its ids are not contiguous from FIRST_ID.
    void InitBaseData();
    // The row at that place of the sorted list; null (logged) outside it.
    UDataPushGift* GetPushDataByIndex(int index) const;
    // The row of that pack id: the one at place pushID - FIRST_ID, or, when the table has a gap
    // there, the row with that id. Null (logged) for an id the table does not hold.
    UDataPushGift* GetPushDataByPushID(int pushID) const;
    UDataPushGift* GetPushDataByPushID(ItemID pushID) const { return GetPushDataByPushID(static_cast<int>(pushID)); }
    // The row of a uniformly drawn entry of randomArea; of a uniformly drawn pack of the whole
    // table when randomArea is empty. Null when the drawn id has no row or the table is empty.
    UDataPushGift* RandomPushGift(std::span<const ItemID> randomArea = {}) const;

    // ---- purchase limits
    // Whether the pack's purchase limit is reached. Pack 20010 (视频厨师礼包): bought at least once,
    // whatever its limit column says. Others: the stored count >= PushGiftBuyCount, so a pack
    // without a limit reads true. A pack the table does not hold reads true (logged): it cannot be
    // sold, so no caller offers it.
    bool IsBuySuccess(ItemID pushID) const;
    // One purchase of a pack with a limit (PushGiftBuyCount > 0); nothing for others.
    void AddPushGiftBuyCount(ItemID pushID);
    // The pack's purchase count back to 0 (a timed offer period restarts).
    void ResetPushGiftCount(ItemID pushID);
    // The stored key of the pack's purchase count.
    static std::string BuyCountKey(ItemID pushID);

    // ---- popups
    // "BounceGiftCount" is below the lifetime cap.
    bool IsCanBounce() const;
    // The popup due now for the player's score: 0 none, 1 a video pack, 2 a paid pack. Each
    // section containing the score draws once for a popup; a due popup is a video pack in the
    // video-only build, else a paid pack when the paid draw succeeds, no rewarded video can be
    // offered or the player pays.
    PushGiftType GetPushType();
    // One draw of GetPushType: r uniform in 0..100 against the chance at curUserScore, which runs
    // linearly from randomSec's low percentage at bounceSec's low end to its high percentage at
    // the high end; true when chance >= r (so 0 % still fires once in 101). A section with
    // hi == lo has no slope and uses randomSec's low percentage.
    static bool isCanBounce(const std::array<int, 2>& randomSec, const std::array<int, 2>& bounceSec,
                            float curUserScore);
    // Opens a uniformly drawn eligible pack of that type (无: any, 视频: video packs, 计费: paid
    // packs; a pack is eligible while it has no limit or its limit is not reached) as an automatic
    // popup. With none eligible, adds kEmptyPushCount to "BounceGiftCount" and shows nothing.
    // A type outside the enumeration is logged and ignored.
    void PushGiftUI(PushGiftType pushType);

    // ---- player score
    // The class of the first section containing the player score; 低端玩家 when none does. More
    // sections than classes: a score in a section beyond the fifth counts as 高端玩家 (logged).
    UserType GetUserType() const;

    // ---- start-up hand-over
    // Replaces the forced-offer levels: one id, or ids joined by '_' (pieces that are not ints are
    // logged and left out).
    void GetMastBounceLevel(const std::string& levelIDStr);
    bool IsMastBounceGift(int levelID) const;
    // Appends the sections of the three texts, one entry index at a time. An index at which one of
    // the texts has no entry, or an entry that is not two ints, is logged and left out whole, so
    // the three lists stay aligned.
    void ParseBaseData(const std::string& userScoreSecStr, const std::string& userAllBouncePro,
                       const std::string& userChargeBouncePro);

protected:
    void OnInstance() override { InitBaseData(); }

private:
    // Fills canPushGiftID with the eligible packs of the type, in table order; false for a type
    // outside the enumeration.
    bool GetCanPushGiftID(PushGiftType pushType);
    void AddCanPushList(const UDataPushGift& basePushData);
    static bool InSection(const std::array<int, 2>& section, float score) {
        return section[0] < score && score <= section[1];
    }
};
