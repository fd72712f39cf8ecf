/*
 * Counts rewarded-video successes on the first day and reports milestones to Firebase and Facebook
 * through the current platform. Counters and sent flags both live in DataHelper, so each success
 * raises a stored count and then tries the thresholds against it. SendOnce does the numbered
 * milestones; VideoLike follows the same pattern inline.
 */
#include "ads/module/VideoEvents.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "ads/module/DataHelper.h"
#include "ads/module/LAdsAPI.h"
#include "ads/module/LogHelper.h"
#include "ads/module/PlatManager.h"
#include "engine/core/Math.h"
#include "engine/services/WallClock.h"

namespace ads {
namespace {

// Here day is the number of successes needed, not a date. The flag is stored before sending, so a
// send that throws is not repeated on the next success.
void SendOnce(const std::string& name, int times, int day) {
    if (times < day || DataHelper::GetInt(name, 0) == 1) return;
    DataHelper::SetInt(name, 1);
    PlatManager::CurrentPlat().SendFirebaseLog(name, "");
    PlatManager::CurrentPlat().SendFacebookLog(name, "");
}

}  // namespace

bool VideoEvents::isFirstDay() {
    engine::DateTime start = LAdsAPI::FirstInitTime().Date();
    return engine::WallClock::Now().SecondsSince(start) <= 86400.0;
}

void VideoEvents::checkIsVideoLiker(const std::string& channel, AdType type) {
    if (type != AdType::Video || !isFirstDay()) return;
    try {
        std::string lower = channel;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (lower == "facebook") {
            // Adds in 64 bits, so a stored count at the int maximum stays there instead of
            // overflowing.
            int fb = engine::Mathf::SaturateToInt(1LL + DataHelper::GetInt("fb_video_success_times__", 0));
            DataHelper::SetInt("fb_video_success_times__", fb);
            for (int n : {3, 5, 7}) sendFBVideoFirstEvent(fb, n);
        }
        int count = engine::Mathf::SaturateToInt(1LL + DataHelper::GetInt("video_success_times__", 0));
        DataHelper::SetInt("video_success_times__", count);
        if (count > 2 && DataHelper::GetInt("__VideoLike__Send__", 0) != 1) {
            DataHelper::SetInt("__VideoLike__Send__", 1);
            PlatManager::CurrentPlat().SendFirebaseLog("VideoLike", "");
            PlatManager::CurrentPlat().SendFacebookLog("VideoLike", "");
        }
        // At a count of 10, 7 is normally flagged already, 10 is sent and 13 is not yet reached.
        for (int n : {7, 10, 13}) sendVideoFirstEvent(count, n);
    } catch (const std::exception& e) {
        LogHelper::logE(std::string("VideoEvents: ") + e.what());
    }
}

void VideoEvents::sendVideoFirstEvent(int times, int day) { SendOnce("VideoFirstDayCount_" + std::to_string(day), times, day); }

void VideoEvents::sendFBVideoFirstEvent(int times, int day) {
    SendOnce("VideoFirstDayFBCount_" + std::to_string(day), times, day);
}

}  // namespace ads
