/*
 * Nearly all of this state lives in the stores behind DataManager, DataManagerGuide and
 * UPlayerUtils; only the chapter and the win flag are held in memory. Energy changes pass through
 * SetGamePower, which hands anything above the cap to StoreFull, and AddGamePower builds on the
 * corrected value from GetGamePower. Flags are stored as the int 1 and counters grow by reading,
 * adding one and saving.
 */
#include "data/PlayerDataManager.h"

#include <climits>

#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/PlayerPrefKey.h"
#include "data/UserJudgeManager.h"
#include "engine/core/Math.h"
#include "engine/core/ResetRegistry.h"
#include "framework/UPlayerUtils.h"

namespace {
// These values must match the initialisers in the class, so that a reset gives the same state as a
// fresh start.
ENGINE_ON_RESET(PlayerDataManager) {
    PlayerDataManager::curChapter = 1;
    PlayerDataManager::isGameWin = false;
}

constexpr int kEnergyId = 3;

// The time is cleared before the count is set, because setCount notifies listeners and they should
// already find the empty time.
void StoreFull() {
    PlayerDataManager::SetUsePowerTime("");
    DataManager::setCount(kEnergyId, PlayerDataManager::maxPower);
}
}  // namespace

int PlayerDataManager::GetGamePower() {
    int power = DataManager::getCount(kEnergyId);
    if (power > maxPower) {
        StoreFull();
        return maxPower;
    }
    return power;
}

void PlayerDataManager::SetGamePower(int powerNum) {
    // Exactly maxPower takes the second branch: the count is stored and the recorded time stays as
    // it was.
    if (powerNum > maxPower) StoreFull();
    else DataManager::setCount(kEnergyId, powerNum);
}

void PlayerDataManager::AddGamePower(int addNum) {
    long long sum = static_cast<long long>(GetGamePower()) + addNum;
    // The sum is formed in 64 bits and narrowed only after both ends are bounded. Anything over
    // the cap becomes maxPower + 1, just enough to send SetGamePower to StoreFull: 4 + 3 gives 7,
    // is passed as 6 and stored as 5, while 4 + 1 is passed as 5 unchanged.
    SetGamePower(sum > maxPower ? maxPower + 1 : static_cast<int>(sum < INT32_MIN ? INT32_MIN : sum));
}

std::string PlayerDataManager::GetUsePowerTime() { return UPlayerUtils::GetString(UsePowerTime, ""); }
void PlayerDataManager::SetUsePowerTime(std::string_view time) { UPlayerUtils::Save(UsePowerTime, time); }
std::string PlayerDataManager::GetGameLastLoginTime() { return UPlayerUtils::GetString(LastLoginTime, ""); }
void PlayerDataManager::SetGameLastLoginTime(std::string_view time) { UPlayerUtils::Save(LastLoginTime, time); }

int PlayerDataManager::GetGuideStep() { return DataManagerGuide::GetGuideStep(); }
void PlayerDataManager::SetGuideStep(int step) { DataManagerGuide::SetGuideStep(step); }

void PlayerDataManager::AddFreeVideoCount() {
    // 1LL widens the addition, so a counter already at the int maximum stays there instead of
    // overflowing.
    UPlayerUtils::Save(PlayerPrefKey::FreeEnergyVideo, engine::Mathf::SaturateToInt(1LL + UPlayerUtils::GetInt(PlayerPrefKey::FreeEnergyVideo, 0)));
}
// An absent counter reads as 0, so the answer turns false with the third counted video.
bool PlayerDataManager::isCanFreeEnergy() { return UPlayerUtils::GetInt(PlayerPrefKey::FreeEnergyVideo, 0) < 3; }

void PlayerDataManager::SetPlayerVip() { UPlayerUtils::Save(PlayerPrefKey::IsVIP, 1); }
bool PlayerDataManager::IsVip() { return UPlayerUtils::GetInt(PlayerPrefKey::IsVIP, 0) == 1; }

void PlayerDataManager::AddMaxVideoCount() {
    if (!UserJudgeManager::Instance().IsPayUser()) return;
    UPlayerUtils::Save(PlayerPrefKey::RecordMaxVideoCount,
                       engine::Mathf::SaturateToInt(1LL + UPlayerUtils::GetInt(PlayerPrefKey::RecordMaxVideoCount, 0)));
}
// True from the fifth counted video on.
bool PlayerDataManager::IsGetMaxCount() { return UPlayerUtils::GetInt(PlayerPrefKey::RecordMaxVideoCount, 0) > 4; }

void PlayerDataManager::SetFirstCharge() { UPlayerUtils::Save(PlayerPrefKey::RecodeUserFirstCharge, 1); }
bool PlayerDataManager::IsFirstCharge() { return UPlayerUtils::GetInt(PlayerPrefKey::RecodeUserFirstCharge, 0) == 1; }

std::string PlayerDataManager::BuyChargeKey(EnumManager::ItemID giftID) {
    // NULL_ shares its record with SetFirstCharge and IsFirstCharge, so setting either one sets
    // both. A purchase under a named id has its own key and leaves that flag alone.
    if (giftID == EnumManager::ItemID::NULL_) return PlayerPrefKey::RecodeUserFirstCharge;
    return std::string(PlayerPrefKey::RecodeUserFirstCharge) + EnumManager::NameOf(giftID);
}
void PlayerDataManager::SetUserBuyCharge(EnumManager::ItemID giftID) { UPlayerUtils::Save(BuyChargeKey(giftID), 1); }
bool PlayerDataManager::IsAlredyBuyCharge(EnumManager::ItemID giftID) {
    return UPlayerUtils::GetInt(BuyChargeKey(giftID), 0) == 1;
}

void PlayerDataManager::SetBounceGiftOneGame(bool isBounce) {
    UPlayerUtils::Save(PlayerPrefKey::IsBounceGitfInOneGame, isBounce ? 1 : 0);
}
bool PlayerDataManager::IsBounceGiftOneGame() { return UPlayerUtils::GetInt(PlayerPrefKey::IsBounceGitfInOneGame, 0) == 1; }
