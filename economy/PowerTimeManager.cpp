/*
 * Counts down two clocks once per gathered second, one for timed infinite energy and one for the
 * next regenerated point, and keeps the stored stamps behind them. Update drives both steps on the
 * single component held in instance. The static functions work on stored settings and item counts
 * alone, so they need no running timer. The infinite countdown is only a display copy: when it
 * reaches 0, the stored stamp and minutes decide whether the period is over.
 */
#include "economy/PowerTimeManager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "data/DataManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/DateTime.h"
#include "engine/services/WallClock.h"
#include "engine/text/Text.h"
#include "framework/UPlayerUtils.h"

ENGINE_REGISTER(PowerTimeManager, engine::Component) {}

namespace {

// The static reference outlives a reset, so it is emptied here for the next Awake to claim.
ENGINE_ON_RESET(PowerTimeManager) { PowerTimeManager::instance.Reset(); }

constexpr int kRecover = PlayerDataManager::recoverTime;

// Takes 64-bit values so that callers can do their sums without overflow and saturate only at the
// end.
int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

// ---- the timer component

void PowerTimeManager::Awake() {
    if (engine::IsAlive(instance.get()) && instance.get() != this) {
        engine::Debug::LogWarning("PowerTimeManager: a timer is already running; the one on " +
                                  gameObject()->Path() + " stays idle");
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void PowerTimeManager::OnDestroy() {
    // Only the timer in use gives up the place; destroying an idle duplicate must not unseat it.
    if (instance.get() == this) instance.Reset();
}

void PowerTimeManager::Update() {
    if (instance.get() != this || isClose) return;
    const float delta = engine::Time::DeltaTime();
    InfiniteStep(delta);
    if (isOpenDownTime) RegenerationStep(delta);
}

void PowerTimeManager::InfiniteStep(float delta) {
    if (!openDownTime) return;
    starTime += delta;
    if (starTime < 1) return;
    starTime = 0;
    endlessTime -= 1;
    if (endlessTime <= 0) {
        // The stored period decides: a grant while the countdown ran lengthened it, and clearing
        // now would throw those minutes away.
        int left = TimedInfinitePowerLeft();
        if (left > 0) {
            // Say 30 stored minutes became 60 during the countdown: at 0, 1800 s have passed, 60 ×
            // 60 − 1800 leaves 1800, and the count goes on from there.
            endlessTime = left;
        } else {
            endlessTime = 0;
            ClearTimedInfinitePower();
            // Switched off before the refresh, because the refresh may start a new countdown that
            // this line would otherwise stop.
            openDownTime = false;
            RunRefresh();
        }
    }
    if (engine::Text* text = timeText.get()) text->text = FormatCountdown(endlessTime);
}

void PowerTimeManager::RegenerationStep(float delta) {
    initTime += delta;
    if (initTime < 1) return;
    initTime = 0;  // the fraction of a long frame is dropped
    if (PlayerDataManager::GetGamePower() < PlayerDataManager::maxPower) {
        // An unset countdown that was switched on (the map shown before any interval began)
        // starts a whole interval rather than handing out a point at once.
        if (startTime <= 0) startTime = kRecover;
        startTime -= 1;
        if (startTime <= 0) {
            PlayerDataManager::AddGamePower(1);
            // Counted so that OfflinePowerCredit can subtract points already given live instead of
            // paying them twice.
            UPlayerUtils::Save(kAddtimes, engine::Mathf::SaturateToInt(1LL + UPlayerUtils::GetInt(kAddtimes, 0)));
            // The new point begins a new interval, so the stored start moves along with the
            // countdown.
            PlayerDataManager::SetUsePowerTime(NowTicks());
            startTime = kRecover;
            // While infinite energy lasts, points still accumulate, but neither the regeneration
            // text nor the screen is touched.
            if (showTxt.get() && endlessTime <= 0) RunRefresh();
        }
        if (engine::Text* text = showTxt.get(); text && endlessTime <= 0) text->text = FormatCountdown(startTime);
        return;
    }
    // A full bar has no interval running: the next one starts whole when energy is spent, and the
    // stored start is cleared so a later start-up does not resume from a stale moment.
    startTime = kRecover;
    // Tested first so that a full bar does not write the setting again every second.
    if (!PlayerDataManager::GetUsePowerTime().empty()) PlayerDataManager::SetUsePowerTime("");
    if (engine::Text* text = showTxt.get(); text && endlessTime <= 0) {
        text->gameObject()->SetActive(false);
        RunRefresh();
    }
}

void PowerTimeManager::RunRefresh() {
    // Its screen is gone (or going: a text marked for destruction still answers until the flush).
    if (showTxt.Expired() || (showTxt.get() && !engine::IsAlive(showTxt.get()))) OnAddPower = nullptr;
    if (!OnAddPower) return;
    Action refresh = OnAddPower;  // the refresh may rebind the timer
    refresh();
}

void PowerTimeManager::SetStartTime(int time) {
    if (time < 1 || time > kRecover) {
        engine::Debug::LogWarning("PowerTimeManager::SetStartTime: " + std::to_string(time) +
                                  " s is outside 1.." + std::to_string(kRecover));
        time = std::clamp(time, 1, kRecover);
    }
    // A countdown already under way wins, so showing the screen again cannot restart the wait for
    // a point.
    if (startTime == 0) startTime = time;
    isOpenDownTime = true;
}

void PowerTimeManager::SetShowText(engine::Text* txt, Action onPowerAdd) {
    showTxt = txt;
    OnAddPower = std::move(onPowerAdd);
    isOpenDownTime = true;
}

void PowerTimeManager::SetInfinitePower(engine::Text* txt, int allTime, Action /*onPowerAdd*/) {
    timeText = txt;
    endlessTime = allTime;
    // Starting with a full second makes the next frame write the text at once instead of leaving
    // old text for a second; a period of 1800 s therefore first reads "29:59".
    starTime = 1;
    openDownTime = true;
    if (txt) txt->gameObject()->SetActive(true);
}

void PowerTimeManager::AddInfinitePower(int second) {
    endlessTime = ClampToInt(int64_t(endlessTime) + second);
    if (endlessTime > 0) openDownTime = true;
}

void PowerTimeManager::ClosePowerTime() { isClose = true; }

// ---- the energy model

std::string PowerTimeManager::NowTicks() { return std::to_string(engine::WallClock::Now().Ticks()); }

std::optional<int64_t> PowerTimeManager::SecondsSinceStamp(std::string_view key) {
    const std::string text = UPlayerUtils::GetString(key, "");
    if (text.empty()) return std::nullopt;
    int64_t ticks = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text has to be a number from 0 up: "12a" stops before the end and is refused, as
    // is a negative count.
    if (error != std::errc() || end != text.data() + text.size() || ticks < 0) {
        engine::Debug::LogError("PowerTimeManager: " + std::string(key) + " is not a tick count: " + text);
        return std::nullopt;
    }
    // Integer division drops the started second: 1.9 s counts as 1.
    return (engine::WallClock::Now().Ticks() - ticks) / engine::DateTime::kTicksPerSecond;
}

bool PowerTimeManager::IsPermanentInfinitePower() {
    return UPlayerUtils::GetInt(PlayerPrefKey::IsInInfinitePowerStarTime, 0) == 1;
}

void PowerTimeManager::SetPermanentInfinitePower() { UPlayerUtils::Save(PlayerPrefKey::IsInInfinitePowerStarTime, 1); }

bool PowerTimeManager::HasTimedInfinitePower() {
    return !UPlayerUtils::GetString(PlayerPrefKey::InfinitePowerStarTime, "").empty();
}

int PowerTimeManager::TimedInfinitePowerLeft() {
    std::optional<int64_t> since = SecondsSinceStamp(PlayerPrefKey::InfinitePowerStarTime);
    // With 30 minutes stored and a start 600 s ago, 1800 − 600 leaves 1200. A start 600 s ahead
    // counts as 0 s elapsed and leaves 1800.
    if (!since) return 0;
    // A clock set back does not make the period longer than it is.
    return ClampToInt(int64_t(DataManager::getCount(kTimedInfiniteItem)) * 60 - std::max<int64_t>(*since, 0));
}

void PowerTimeManager::StampInfinitePowerStart() {
    if (HasTimedInfinitePower() || DataManager::getCount(kTimedInfiniteItem) <= 0) return;
    UPlayerUtils::Save(PlayerPrefKey::InfinitePowerStarTime, NowTicks());
}

void PowerTimeManager::EndSpentInfinitePower() {
    if (HasTimedInfinitePower() && TimedInfinitePowerLeft() <= 0) ClearTimedInfinitePower();
}

void PowerTimeManager::AddTimedInfinitePower(int minutes) {
    if (minutes <= 0) {
        engine::Debug::LogError("PowerTimeManager::AddTimedInfinitePower: no minutes to add: " + std::to_string(minutes));
        return;
    }
    // A period that ran out but was never cleared would swallow the new minutes.
    EndSpentInfinitePower();
    // A 30-minute period begun 45 minutes ago has been cleared by now, so 30 new minutes last the
    // full 1800 s; against the old stamp, 60 × 60 − 2700 would leave only 900.
    if (!HasTimedInfinitePower()) UPlayerUtils::Save(PlayerPrefKey::InfinitePowerStarTime, NowTicks());
    DataManager::addCount(kTimedInfiniteItem, minutes);
}

void PowerTimeManager::ClearTimedInfinitePower() {
    UPlayerUtils::Save(PlayerPrefKey::InfinitePowerStarTime, "");
    // The minutes go together with the stamp; left behind, they would be added to the next period.
    DataManager::setCount(kTimedInfiniteItem, 0);
}

bool PowerTimeManager::IsLevelEnergyGiftTaken() { return UPlayerUtils::GetInt(PlayerPrefKey::GetLevelGift, 0) == 1; }

PowerTimeManager::LevelGiftResult PowerTimeManager::TakeLevelEnergyGift(int curPassLevel) {
    if (IsLevelEnergyGiftTaken()) {
        engine::Debug::LogWarning("PowerTimeManager: the level energy gift was already taken");
        return LevelGiftResult::AlreadyTaken;
    }
    // Progress 4 is still locked and 5 is enough. Nothing is stored here, so the gift can be tried
    // again later.
    if (curPassLevel <= kLevelGiftAboveProgress) return LevelGiftResult::Locked;
    AddTimedInfinitePower(kLevelGiftMinutes);
    UPlayerUtils::Save(PlayerPrefKey::GetLevelGift, 1);
    return LevelGiftResult::Granted;
}

bool PowerTimeManager::GrantVideoPower() {
    PlayerDataManager::AddGamePower(1);
    PlayerDataManager::AddFreeVideoCount();
    // Asked after the count was raised, so the answer already includes this video.
    return PlayerDataManager::isCanFreeEnergy();
}

// ---- the start-up credit's arithmetic

int PowerTimeManager::GetAddTimes() { return UPlayerUtils::GetInt(kAddtimes, 0); }

void PowerTimeManager::ResetAddTimes() { UPlayerUtils::Save(kAddtimes, 0); }

int PowerTimeManager::OfflinePowerCredit(int64_t secondsAway, int addTimes) {
    if (secondsAway < 0) return 0;
    // If kRecover were 600, 3000 s away would make 5 intervals, and 2 points added live would
    // leave 3 owed. A negative addTimes counts as 0 and cannot raise the credit.
    return ClampToInt(std::max<int64_t>(secondsAway / kRecover - std::max(addTimes, 0), 0));
}

int PowerTimeManager::SecondsToNextPoint(int64_t secondsSinceUse) {
    if (secondsSinceUse < 0) return kRecover;
    // If kRecover were 600, 1250 s would leave 550, while exactly 1200 s gives a whole 600 and not
    // 0, which SetStartTime would reject.
    return kRecover - static_cast<int>(secondsSinceUse % kRecover);
}

std::string PowerTimeManager::FormatCountdown(int seconds) {
    if (seconds < 0) seconds = 0;
    const int rest = seconds % 60;
    // Minutes are not folded into hours: 7200 gives "120:00".
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}
