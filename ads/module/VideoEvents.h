#pragma once
// VideoEvents: the first-day rewarded-video milestones, each sent once per installation (the
// flags live in the module store): "VideoLike" after the third success, "VideoFirstDayCount_" +
// 7, 10 and 13, and for the "facebook" network "VideoFirstDayFBCount_" + 3, 5 and 7.
#include <string>

#include "ads/module/AdType.h"

namespace ads {

class VideoEvents {
public:
    // Now is at most 86400 s after midnight of LAdsAPI::FirstInitTime.
    static bool isFirstDay();
    // After a play success of a configured unit: counts rewarded videos on the first day and
    // sends the milestones reached. Never throws.
    static void checkIsVideoLiker(const std::string& channel, AdType type);
    static void sendVideoFirstEvent(int times, int day);
    static void sendFBVideoFirstEvent(int times, int day);
};

}  // namespace ads
