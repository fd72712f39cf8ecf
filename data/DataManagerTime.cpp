/*
 * Turns stored date texts into countdown values and back. ReadTime and SaveTime are the two
 * methods that touch the store; AddTime and GetSubtimeNow build on them and take the present
 * moment from nowTime. CutTime and ForMatTime need neither store nor clock and work on the seconds
 * the caller passes in.
 */
#include "data/DataManagerTime.h"

#include <cmath>
#include <cstdint>

#include "data/PrefRecordLog.h"
#include "engine/core/Log.h"
#include "engine/services/WallClock.h"
#include "framework/UPlayerUtils.h"

engine::DateTime DataManagerTime::nowTime() const { return engine::WallClock::Now(); }

std::optional<engine::DateTime> DataManagerTime::ReadTime(std::string_view saveTimeKey) const {
    if (!UPlayerUtils::HasKey(saveTimeKey)) return std::nullopt;
    std::string text = UPlayerUtils::GetString(saveTimeKey, "");
    if (text.empty()) return std::nullopt;  // a cleared timestamp
    engine::DateTime time;
    if (!engine::DateTime::Parse(text, time)) {
        PrefRecordLog::Report("timestamp", saveTimeKey, text);
        return std::nullopt;
    }
    return time;
}

void DataManagerTime::SaveTime(std::string_view saveTimeKey, const engine::DateTime& time) const {
    UPlayerUtils::Save(saveTimeKey, time.ToString(kTimeFormat));
}

void DataManagerTime::AddTime(std::string_view saveTimeKey, int addNum, EnumManager::TimeType type) {
    engine::DateTime now = nowTime();
    if (addNum == 0) {
        SaveTime(saveTimeKey, now);
        return;
    }
    engine::DateTime base = now;
    // A positive result means the key has just parsed, so the optional holds a value. With now
    // 10:00:00, a stored 10:00:30 plus 5 分 gives 10:05:30, while a stored 09:00:00 gives 10:05:00.
    if (GetSubtimeNow(saveTimeKey, false) > 0) base = *ReadTime(saveTimeKey);
    engine::DateTime end;
    switch (type) {
        case EnumManager::TimeType::天: end = base.AddDays(addNum); break;
        case EnumManager::TimeType::时: end = base.AddHours(addNum); break;
        case EnumManager::TimeType::分: end = base.AddMinutes(addNum); break;
        case EnumManager::TimeType::秒: end = base.AddSeconds(addNum); break;
        // Returns before the save, so an unknown unit leaves the stored time as it was.
        default:
            engine::Debug::LogError("时间类型错误: " + std::to_string(static_cast<int>(type)) + " " +
                                    std::string(saveTimeKey));
            return;
    }
    SaveTime(saveTimeKey, end);
}

int DataManagerTime::GetSubtimeNow(std::string_view saveTimeKey, bool isNegative) {
    std::optional<engine::DateTime> stored = ReadTime(saveTimeKey);
    if (!stored) return -1;
    double seconds = std::trunc(stored->SecondsSince(nowTime()));
    // Casting an out-of-range double to int is undefined, so the value is clamped first. The lower
    // bound is INT32_MIN + 1 because negating INT32_MIN would overflow.
    seconds = std::fmin(std::fmax(seconds, double(INT32_MIN + 1)), double(INT32_MAX));
    int result = static_cast<int>(seconds);
    return isNegative ? -result : result;
}

void DataManagerTime::CutTime(float tagTime, float reduceTime, bool isTimeDown, const cutDurCallBack& cutCall,
                              const SuccessCallBack& successCall) {
    if (!isTimeDown) return;
    float remaining = tagTime - reduceTime;
    if (remaining > 0) {
        if (cutCall) cutCall(remaining, ForMatTime(remaining));
    } else if (successCall) {
        successCall();
    }
}

std::string DataManagerTime::ForMatTime(float curTime) const {
    // NaN and infinity have to be caught here, before the cast to an integer. 3725.9 then gives 1
    // hour and a rest of 125, which reads 01:02:05.
    double t = std::isfinite(curTime) && curTime > 0 ? double(curTime) : 0.0;
    long long s = static_cast<long long>(t);
    long long hours = s / 3600;
    long long rest = static_cast<long long>(std::fmod(t, 3600.0));
    long long minutes = rest / 60;
    long long seconds = rest % 60;
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(hours) + ":" + two(minutes) + ":" + two(seconds);
}
