/*
 * Decides whether a gift offer pops up, which pack it shows and which player class a score belongs
 * to. ParseBaseData fills the score sections, GetPushType draws against them to choose a kind of
 * pack, and PushGiftUI collects the packs of that kind still on offer and opens one at random.
 * Purchase counts live in the player's saved values and decide which packs remain eligible.
 * Everything rests on the sorted pack table, so InitBaseData has to run before any look-up, and
 * until the sections are parsed no popup is chosen.
 */
#include "economy/GiftPushManager.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "ads/SDKManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/UDataFormat.h"
#include "data/UserJudgeManager.h"
#include "economy/ServerSupUI.h"
#include "economy/TimeGiftWindows.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/services/Random.h"
#include "framework/TavroLog.h"
#include "framework/UDataManager.h"
#include "framework/UPlayerUtils.h"

namespace {

using ItemID = EnumManager::ItemID;
using PushGiftType = EnumManager::PushGiftType;

int StoredBuyCount(ItemID pushID) { return UPlayerUtils::GetInt(GiftPushManager::BuyCountKey(pushID), 0); }

// Without a ServerSupUI instance this reads false, so GetPushType goes on to its paid draw.
bool IsVideoVersion() {
    ServerSupUI* sup = ServerSupUI::Instance();
    return sup && sup->isVideoVersion;
}

}  // namespace

// ---- pack table

void GiftPushManager::InitBaseData() {
    basePushDataList = UDataManager::Find<UDataPushGift>("", "");
    // Sorting by id is what lets GetPushDataByPushID turn an id straight into a place; rows with
    // equal ids keep their table order.
    std::stable_sort(basePushDataList.begin(), basePushDataList.end(),
                     [](const UDataPushGift* a, const UDataPushGift* b) { return a->id < b->id; });
    if (basePushDataList.empty()) {
        engine::Debug::LogError("GiftPushManager: the gift pack table UDataPushGift is empty or missing");
        return;
    }
    // Only the first mismatch is logged. With ids 20001, 20002, 20004, place 2 should hold 20003
    // but holds 20004. The table stays usable, because look-ups by id fall back to a scan.
    for (size_t i = 0; i < basePushDataList.size(); ++i) {
        if (basePushDataList[i]->id != FIRST_ID + static_cast<int>(i)) {
            engine::Debug::LogWarning("GiftPushManager: gift pack ids are not contiguous from " +
                                      std::to_string(FIRST_ID) + ", place " + std::to_string(i) + " holds " +
                                      std::to_string(basePushDataList[i]->id));
            break;
        }
    }
}

UDataPushGift* GiftPushManager::GetPushDataByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(basePushDataList.size())) {
        engine::Debug::LogError("GiftPushManager: no gift pack at place " + std::to_string(index) + " of " +
                                std::to_string(basePushDataList.size()));
        return nullptr;
    }
    return basePushDataList[static_cast<size_t>(index)];
}

UDataPushGift* GiftPushManager::GetPushDataByPushID(int pushID) const {
    // Widened before subtracting, so a very low id cannot overflow int. Id 20003 gives place 2,
    // and the id found there is compared before it is trusted, since a gap shifts the later rows.
    long long index = static_cast<long long>(pushID) - FIRST_ID;
    if (index >= 0 && index < static_cast<long long>(basePushDataList.size()) &&
        basePushDataList[static_cast<size_t>(index)]->id == pushID)
        return basePushDataList[static_cast<size_t>(index)];
    for (UDataPushGift* row : basePushDataList)
        if (row->id == pushID) return row;
    engine::Debug::LogError("GiftPushManager: no gift pack with id " + std::to_string(pushID));
    return nullptr;
}

UDataPushGift* GiftPushManager::RandomPushGift(std::span<const ItemID> randomArea) const {
    if (randomArea.empty()) {
        if (basePushDataList.empty()) {
            engine::Debug::LogError("GiftPushManager: no gift pack to draw from");
            return nullptr;
        }
        return basePushDataList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(basePushDataList.size())))];
    }
    // The upper bound is exclusive, so the draw is a valid place. An id listed twice in randomArea
    // is twice as likely to be drawn.
    int pick = engine::Random::Range(0, static_cast<int>(randomArea.size()));
    return GetPushDataByPushID(randomArea[static_cast<size_t>(pick)]);
}

// ---- purchase limits

std::string GiftPushManager::BuyCountKey(ItemID pushID) {
    // The key is built from the enum member's name, so renaming a member would make its stored
    // count unreachable and the pack would count as unbought.
    return std::string(PlayerPrefKey::BuyLocakGiftCount) + EnumManager::NameOf(pushID);
}

bool GiftPushManager::IsBuySuccess(ItemID pushID) const {
    int count = StoredBuyCount(pushID);
    if (pushID == ItemID::视频厨师礼包) {
        TavroLog::Log("购买次数", count);
        return count > 0;
    }
    const UDataPushGift* row = GetPushDataByPushID(pushID);
    if (!row) return true;  // logged by the look-up; a pack that does not exist is never on sale
    // A limit of 0 reads as reached even with no purchase (0 >= 0), which is why AddCanPushList
    // looks at the limit before asking here.
    return count >= row->PushGiftBuyCount;
}

void GiftPushManager::AddPushGiftBuyCount(ItemID pushID) {
    const UDataPushGift* row = GetPushDataByPushID(pushID);
    if (!row || row->PushGiftBuyCount <= 0) return;
    // The sum is made in 64 bits and then capped, so a count at the int maximum stays there;
    // wrapping to a negative number would put a sold-out pack back on offer.
    UPlayerUtils::Save(BuyCountKey(pushID), engine::Mathf::SaturateToInt(1LL + StoredBuyCount(pushID)));
}

void GiftPushManager::ResetPushGiftCount(ItemID pushID) { UPlayerUtils::Save(BuyCountKey(pushID), 0); }

// ---- popups

bool GiftPushManager::IsCanBounce() const {
    // Neither GetPushType nor PushGiftUI looks at this cap, so it takes effect only where a caller
    // asks first.
    return UPlayerUtils::GetInt(PlayerPrefKey::BounceGiftCount, 0) < PlayerDataManager::MaxBounceCount;
}

bool GiftPushManager::isCanBounce(const std::array<int, 2>& randomSec, const std::array<int, 2>& bounceSec,
                                  float curUserScore) {
    int r = engine::Random::Range(0, 101);
    // For randomSec {20, 60}, bounceSec {0, 50} and score 25 the chance is 20 + 40 / 50 * 25 = 40,
    // so the draw succeeds for r from 0 to 40, which is 41 values out of 101.
    float chance = static_cast<float>(randomSec[0]);
    int width = bounceSec[1] - bounceSec[0];
    if (width != 0)
        chance += static_cast<float>(randomSec[1] - randomSec[0]) / static_cast<float>(width) *
                  (curUserScore - static_cast<float>(bounceSec[0]));
    return chance >= static_cast<float>(r);
}

GiftPushManager::PushGiftType GiftPushManager::GetPushType() {
    float score = UserJudgeManager::Instance().BounceAbility();
    const ServerPushData& d = serverPushData;
    // The shortest list sets the bound, so an index is valid in all three even if one of these
    // public lists was filled differently.
    size_t count = std::min({d.userBounceSection.size(), d.userAllProSection.size(), d.userBounceChargePro.size()});
    for (size_t i = 0; i < count; ++i) {
        const std::array<int, 2>& section = d.userBounceSection[i];
        // A failed draw moves on instead of ending the search, but only a later section that also
        // contains the score can draw again. The low end is exclusive: with sections 0_50 and
        // 50_100, a score of 50 belongs to the first alone.
        if (!InSection(section, score) || !isCanBounce(d.userAllProSection[i], section, score)) continue;
        if (IsVideoVersion()) return PushGiftType::视频;
        // The paid draw comes first, so the advert and paying-player checks matter only once it
        // has failed; either one then still turns the offer into a paid pack.
        if (isCanBounce(d.userBounceChargePro[i], section, score) || !SDKManager::hasAdType(PushType::Video) ||
            UserJudgeManager::Instance().IsPayUser())
            return PushGiftType::计费;
        return PushGiftType::视频;
    }
    return PushGiftType::无;
}

void GiftPushManager::AddCanPushList(const UDataPushGift& basePushData) {
    // The limit test must stay on the left: for an unlimited pack IsBuySuccess can read true, and
    // the pack would drop out of the offers.
    if (basePushData.PushGiftBuyCount <= 0 || !IsBuySuccess(static_cast<ItemID>(basePushData.id)))
        canPushGiftID.push_back(basePushData.id);
}

bool GiftPushManager::GetCanPushGiftID(PushGiftType pushType) {
    // Cleared before the type is checked, so an unknown type leaves an empty list and not the
    // packs of the previous push.
    canPushGiftID.clear();
    if (pushType != PushGiftType::无 && pushType != PushGiftType::视频 && pushType != PushGiftType::计费)
        return false;
    for (const UDataPushGift* row : basePushDataList) {
        if (pushType == PushGiftType::视频 && !row->isVideoGift) continue;
        if (pushType == PushGiftType::计费 && row->isVideoGift) continue;
        AddCanPushList(*row);
    }
    return true;
}

void GiftPushManager::PushGiftUI(PushGiftType pushType) {
    if (!GetCanPushGiftID(pushType)) {
        engine::Debug::LogError("GiftPushManager: unknown push type " + std::to_string(static_cast<int>(pushType)));
        return;
    }
    if (canPushGiftID.empty()) {
        int bounced = UPlayerUtils::GetInt(PlayerPrefKey::BounceGiftCount, 0);
        // This moves the player towards the cap faster than single steps would: a stored 10
        // becomes 16.
        UPlayerUtils::Save(PlayerPrefKey::BounceGiftCount, bounced + kEmptyPushCount);
        TavroLog::Log("没有可以弹出的礼包", static_cast<int>(pushType));
        return;
    }
    int id = canPushGiftID[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(canPushGiftID.size())))];
    TimeGiftWindows::ShowPanel(static_cast<ItemID>(id), true, false, ItemID::更多机会);
}

// ---- player score

GiftPushManager::UserType GiftPushManager::GetUserType() const {
    float score = UserJudgeManager::Instance().BounceAbility();
    const auto& sections = serverPushData.userBounceSection;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (!InSection(sections[i], score)) continue;
        constexpr size_t kTop = static_cast<size_t>(UserType::高端玩家);
        // The section's place is cast directly to the class, so the order of the sections in the
        // start-up text matters. This check keeps the cast within the declared classes.
        if (i > kTop) {
            engine::Debug::LogWarning("GiftPushManager: score section " + std::to_string(i) +
                                      " has no player class, counted as the highest");
            return UserType::高端玩家;
        }
        return static_cast<UserType>(i);
    }
    // Reached when no sections are loaded, or when the score lies outside all of them, for example
    // exactly on the lowest low end.
    return UserType::低端玩家;
}

// ---- start-up hand-over

void GiftPushManager::GetMastBounceLevel(const std::string& levelIDStr) {
    mastBounceLevelID.clear();
    if (levelIDStr.empty()) return;
    for (std::string_view piece : UDataFormat::Split(levelIDStr, '_')) {
        int id = 0;
        if (UDataFormat::TryInt(piece, id))
            mastBounceLevelID.push_back(id);
        else
            engine::Debug::LogError("GiftPushManager: forced-offer level is not a number: " + std::string(piece));
    }
}

bool GiftPushManager::IsMastBounceGift(int levelID) const {
    return std::find(mastBounceLevelID.begin(), mastBounceLevelID.end(), levelID) != mastBounceLevelID.end();
}

void GiftPushManager::ParseBaseData(const std::string& userScoreSecStr, const std::string& userAllBouncePro,
                                    const std::string& userChargeBouncePro) {
    // The pieces are views into the three parameter strings, so they are valid only while those
    // strings live; just the parsed numbers are stored.
    std::vector<std::string_view> sections = UDataFormat::Split(userScoreSecStr, ',');
    std::vector<std::string_view> popups = UDataFormat::Split(userAllBouncePro, ',');
    std::vector<std::string_view> charges = UDataFormat::Split(userChargeBouncePro, ',');
    if (sections.size() != popups.size() || charges.size() != popups.size())
        engine::Debug::LogError("GiftPushManager: the offer section texts differ in length: " + userScoreSecStr +
                                " / " + userAllBouncePro + " / " + userChargeBouncePro);
    // The popup text sets the number of entries. With 5 sections, 4 popups and 4 charges, the
    // length error is logged, four entries are read and the fifth section is ignored.
    for (size_t i = 0; i < popups.size(); ++i) {
        auto section = i < sections.size() ? UDataFormat::TryIntPair(sections[i], '_') : std::nullopt;
        auto popup = UDataFormat::TryIntPair(popups[i], '_');
        auto charge = i < charges.size() ? UDataFormat::TryIntPair(charges[i], '_') : std::nullopt;
        // All three pairs are parsed before anything is appended, so a bad one cannot leave the
        // lists with different lengths.
        if (!section || !popup || !charge) {
            engine::Debug::LogError("GiftPushManager: offer section " + std::to_string(i) + " left out, not low_high");
            continue;
        }
        serverPushData.userBounceSection.push_back(*section);
        serverPushData.userAllProSection.push_back(*popup);
        serverPushData.userBounceChargePro.push_back(*charge);
    }
}
