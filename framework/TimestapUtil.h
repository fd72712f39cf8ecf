#pragma once
// TimestapUtil: Chinese texts for Unix time stamps (seconds, as decimal text). A stamp is read as
// UTC and shown in the device's local time (engine::WallClock's offset). A text that is not a
// whole number, or a stamp outside the calendar, logs an error and gives "".
#include <string>

class TimestapUtil {
public:
    // month + "月" + day + "日 " + hour + "时" + minute + "分", two digits each ("03月07日 09时05分").
    static std::string GetTime(const std::string& time);
    // How long ago the stamp lies: "3个月前" (> 90 days), "2个月前" (> 60), "1个月前" (> 30),
    // "2周前" (> 14), "1周前" (> 7), whole days "{0}天前" (> 1 day), whole hours "{0}小时前"
    // (> 1 hour), whole minutes "{0}分钟前" (> 1 minute), whole seconds "{0}秒前" (>= 1 s),
    // else (less than a second, or a stamp in the future) "1秒前".
    static std::string DateStringFromNow(const std::string& dt);
};
