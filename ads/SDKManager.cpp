/*
 * Carries an advert request from the game's call to its outcome: score event or availability
 * check, mute, SDK call, then volume, repeat check and result in the callback. Each request's
 * actions and flag live in a record held by its callback, not in the manager, so overlapping
 * requests don't mix them up. The sound volume is common to them all.
 */
#include "ads/SDKManager.h"

#include <memory>

#include "ads/AdsLinks.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerPrefKey.h"
#include "data/UserJudgeManager.h"
#include "engine/core/Log.h"
#include "framework/TavroLog.h"
#include "framework/UPlayerUtils.h"
#include "framework/USoundManager.h"
#include "sdk/KVXSDK.h"

namespace {

using Bounce = EnumManager::FixBouncePos;

// One advert request: its two actions until its (first) result.
struct Request {
    SDKManager::Action onWatchSuccess;
    SDKManager::Action faillCall;
    bool answered = false;
};

}  // namespace

bool SDKManager::hasAdType(PushType videoType) {
    if (videoType != PushType::Video) return true;
    // Both player conditions must hold to refuse a video: a non-paying player past the count, or a
    // paying one below it, is still offered one if the SDK has it.
    return KVXSDK::hasAdType(PushType::Video) &&
           !(UserJudgeManager::Instance().IsPayUser() && PlayerDataManager::IsGetMaxCount());
}

void SDKManager::PlayADV(VideoType videoPos, Action OnWatchSuccess, Action faillCall) {
    // Shared, because a std::function may be copied: every copy of the callback then sees the same
    // answered flag.
    auto request = std::make_shared<Request>(Request{std::move(OnWatchSuccess), std::move(faillCall)});
    int position = static_cast<int>(videoPos);
    if (position < 0) {
        UserJudgeManager::Instance().CalculateAbility(Bounce::主动点击广告按钮, 0);
    } else {
        // This check stands before the mute, as a request that is never sent has no result to
        // bring the volume back.
        if (!KVXSDK::hasAdType(PushType::AD)) return;
        TavroLog::Log("播放插屏广告");
    }
    USoundManager::SetVolume("", 0);
    KVXSDK::ShowAdAndVideo(position, [request](bool, PushType kind, AdPlayResultCode code, int) {
        // Restored ahead of the repeat check, so even an ignored second result sets the volume.
        // The stored integer is the volume itself: 1 is passed as 1.0, 0 as 0.0.
        USoundManager::SetVolume("", static_cast<float>(UPlayerUtils::GetInt(PlayerPrefKey::MusicIsMuit, 1)));
        TavroLog::Log("视频回调" + NameOf(code));
        if (request->answered) {
            engine::Debug::LogWarning("SDKManager: a second advert result for one request is ignored");
            return;
        }
        // Set before any action runs, so a result that arrives from inside an action already
        // counts as a repeat.
        request->answered = true;
        switch (code) {
            case AdPlayResultCode::成功:
                if (Action success = std::move(request->onWatchSuccess)) success();
                UserJudgeManager::Instance().CalculateAbility(Bounce::成功观看广告, 0);
                PlayerDataManager::AddMaxVideoCount();
                return;
            case AdPlayResultCode::跳过:
                UserJudgeManager::Instance().CalculateAbility(Bounce::主动关闭广告, 0);
                break;
            case AdPlayResultCode::上限:
                if (kind == PushType::Video) AdsLinks::ShowTips("VideoPlayReach");
                break;
            default:
                if (kind == PushType::Video) AdsLinks::ShowTips("VideoplayFail");
                break;
        }
        ActiveCall(request->faillCall);
    });
}

void SDKManager::ShowBanner(VideoType, bannerSuccess) {}

void SDKManager::HideBanner() { KVXSDK::HideBanner(); }

void SDKManager::ActiveCall(const Action& faillCall) {
    if (faillCall) faillCall();
}
