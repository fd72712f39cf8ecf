#pragma once
// DataManagerTime: stored timestamps and countdown steps on the device's local clock (the
// engine's WallClock; there is no server time here). It holds no state.
//
// A timestamp is stored as the local date and time "yyyy-MM-dd HH:mm:ss" (whole seconds; any
// fraction of the moment is cut off when written). An empty text counts as absent; any other
// text that does not read as a date and time counts as absent too, with one error line
// (PrefRecordLog). Moving the device clock moves every period with it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/EnumManager.h"
#include "engine/services/DateTime.h"
#include "framework/TavroInstanceEasy.h"

class DataManagerTime : public TavroInstanceEasy<DataManagerTime> {
public:
    // One countdown step: the remaining seconds and their hh:mm:ss text.
    using cutDurCallBack = std::function<void(float curTime, std::string formatTime)>;
    using SuccessCallBack = std::function<void()>;

    static constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

    // The device's current local date and time.
    engine::DateTime nowTime() const;

    // addNum 0 stores now. Otherwise the base is the stored time while it still lies ahead of now
    // (a running period is extended), else now (a period that ran out starts again), and the key
    // gets base + addNum units of type.
    void AddTime(std::string_view saveTimeKey, int addNum, EnumManager::TimeType type);
    // Whole seconds from now until the stored time (cut toward zero; negative once it has
    // passed), the sign flipped with isNegative; -1 when nothing readable is stored.
    int GetSubtimeNow(std::string_view saveTimeKey, bool isNegative);
    // One countdown step, called once per frame with the frame time as reduceTime (the caller
    // keeps the remaining time): nothing unless isTimeDown; remaining = tagTime − reduceTime; while
    // remaining > 0 cutCall gets it with its text, else successCall runs (either may be empty).
    void CutTime(float tagTime, float reduceTime, bool isTimeDown, const cutDurCallBack& cutCall,
                 const SuccessCallBack& successCall);
    float CutDownTime(float tagTime, float reduceTime) const { return tagTime - reduceTime; }
    // hh:mm:ss of a number of seconds (fraction cut off); hours take as many digits as they need
    // (360000 gives 100:00:00). A negative or non-finite time reads as 0.
    std::string ForMatTime(float curTime) const;

    // The stored timestamp; nullopt when absent or unreadable (the latter logged once).
    std::optional<engine::DateTime> ReadTime(std::string_view saveTimeKey) const;
    void SaveTime(std::string_view saveTimeKey, const engine::DateTime& time) const;
};
