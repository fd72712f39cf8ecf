#pragma once
// PowerTimeManager: the energy timer, and the stored energy model around it.
//
// Sections: the timer component; the energy model (static); the start-up credit's arithmetic.
//
// Energy is item 3 (PlayerDataManager, capped at maxPower). It grows back one point every
// recoverTime seconds while below the cap: live through this timer, and for the time the game
// was closed through the start-up credit (the boot step, which uses the arithmetic below).
//
// Stored settings of the energy model:
//   "UsePowerTime"               ticks text: start of the current regeneration interval; "" while
//                                energy is full (PlayerDataManager accessors)
//   "Addtimes"                   int: points this timer added since the last start-up
//   "InfinitePowerStarTime"      ticks text: start of the timed infinite energy; "" when none.
//                                Item 8 holds that period's length in minutes.
//   "IsInInfinitePowerStarTime"  int, 1 = permanent infinite energy owned
//   "FreeEnergyCount"            int: energy videos taken today (PlayerDataManager)
//   "GetLevelGift"               int, 1 = the level energy gift was taken
// A ticks text is the device's local date and time as decimal 100-ns ticks since 0001-01-01.
//
// The timer runs on the engine's scaled frame time: it stands still while the game's time does,
// and the start-up credit covers the time the game was away. It does its work once per gathered
// second (the fraction of a long frame is dropped), not per frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class PowerTimeManager : public engine::Component {
public:
    using Action = std::function<void()>;

    // The timer in use: the first one created while none was alive. A later component created
    // while this one lives stays idle (two timers would add every point twice). Its object is
    // kept across scene loads: the countdown runs for the rest of the run.
    static inline engine::Ref<PowerTimeManager> instance;

    static constexpr const char* kAddtimes = "Addtimes";
    static constexpr int kTimedInfiniteItem = 8;       // minutes of the timed period
    static constexpr int kLevelGiftMinutes = 30;
    static constexpr int kLevelGiftAboveProgress = 4;  // the gift needs a chapter progress above this

    // ---- the timer component
    bool isClose = false;         // stopped for good (permanent infinite energy)
    bool isOpenDownTime = false;  // regeneration countdown running
    int startTime = 0;            // seconds until the next point; 0 = unset
    Action OnAddPower;            // refresh of the screen that shows energy (bound with showTxt)
    engine::Ref<engine::Text> showTxt;  // regeneration countdown text
    float initTime = 0;           // frame time gathered towards the next regeneration second
    engine::Ref<engine::Text> timeText;  // infinite-energy countdown text
    int endlessTime = 0;          // seconds of timed infinite energy left
    float starTime = 0;           // frame time gathered towards the next infinite-energy second
    bool openDownTime = false;    // infinite-energy countdown running

    // Sets startTime only while it is unset (a running countdown keeps its value) and switches the
    // regeneration countdown on. A time outside 1..recoverTime is logged and brought into it.
    void SetStartTime(int time);
    // Binds the regeneration text and the screen's refresh action and switches the countdown on.
    // The action belongs to the text's screen: once the text is gone the action is dropped too,
    // so a refresh never reaches a screen that was destroyed.
    void SetShowText(engine::Text* txt, Action onPowerAdd);
    // Runs the infinite-energy countdown from allTime seconds in txt and shows txt's object. The
    // first second counts at the next frame. onPowerAdd is not used.
    void SetInfinitePower(engine::Text* txt, int allTime, Action onPowerAdd);
    // endlessTime += second (saturating); starts the infinite-energy countdown when the sum is
    // above 0.
    void AddInfinitePower(int second);
    // Stops the timer for good: neither countdown runs again in this run.
    void ClosePowerTime();

    // ---- the energy model
    // Now, as a ticks text.
    static std::string NowTicks();
    // Whole seconds from the ticks text stored under key to now (negative when the stamp lies
    // ahead); nullopt when the key is empty or absent, and when its text is not a tick count
    // (logged).
    static std::optional<int64_t> SecondsSinceStamp(std::string_view key);

    static bool IsPermanentInfinitePower();
    static void SetPermanentInfinitePower();
    // A timed period is stamped ("InfinitePowerStarTime" not empty), whether or not it has run out.
    static bool HasTimedInfinitePower();
    // Seconds of the timed period left: item 8 × 60 − whole seconds since its start; 0 or less
    // once it ran out. 0 with no period, and with a stamp that cannot be read (logged), so a
    // broken stamp ends the period instead of lasting for ever.
    static int TimedInfinitePowerLeft();
    // Stamps the start of a timed period now, only when none is stamped and item 8 holds minutes
    // (for purchases whose minutes the pay facade already added to item 8): a purchase that
    // granted no minutes starts no period, so later levels still take energy.
    static void StampInfinitePowerStart();
    // Ends a stamped period that has run out. Called before a purchase adds minutes to item 8, so
    // that they start a fresh period rather than being swallowed by the spent one.
    static void EndSpentInfinitePower();
    // Starts or lengthens the timed period: stamps it when none is, then item 8 += minutes. A grant
    // during a running period lengthens that period, still counted from its first start. A
    // count of 0 or less is logged and grants nothing.
    static void AddTimedInfinitePower(int minutes);
    // Ends the timed period: "InfinitePowerStarTime" = "" and item 8 = 0.
    static void ClearTimedInfinitePower();

    enum class LevelGiftResult { Granted, Locked, AlreadyTaken };
    static bool IsLevelEnergyGiftTaken();
    // The level energy gift: with a chapter progress above kLevelGiftAboveProgress, 30 minutes of
    // timed infinite energy and "GetLevelGift" = 1; Locked (nothing changes) otherwise. A second
    // take grants nothing (AlreadyTaken, logged): the gift is given once.
    static LevelGiftResult TakeLevelEnergyGift(int curPassLevel);
    // The energy video's reward: one point (capped) and one more of today's energy videos. True
    // while today's videos still allow another one.
    static bool GrantVideoPower();

    // ---- the start-up credit's arithmetic (the boot step applies it)
    static int GetAddTimes();
    static void ResetAddTimes();
    // Points owed for secondsAway since the last start-up: whole intervals minus the points the
    // live timer already added; never below 0 (a clock that went back owes nothing).
    static int OfflinePowerCredit(int64_t secondsAway, int addTimes);
    // Seconds to the next point when the current interval began secondsSinceUse ago:
    // recoverTime − secondsSinceUse mod recoverTime, in 1..recoverTime (a stamp ahead of now
    // starts a whole interval).
    static int SecondsToNextPoint(int64_t secondsSinceUse);

    // Minutes ":" two-digit seconds (1800 → "30:00", 65 → "1:05"); 0 or less → "0:00".
    static std::string FormatCountdown(int seconds);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InfiniteStep(float delta);
    void RegenerationStep(float delta);
    // OnAddPower while its screen's text is alive.
    void RunRefresh();
};
