#include "ads/SDKManager.h"

#include "data/PlayerDataManager.h"
#include "data/UserJudgeManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

bool SDKManager::hasAdType(PushType videoType) {
    if (videoType != PushType::Video) return true;
    return Instance().videoAvailable &&
           !(UserJudgeManager::Instance().IsPayUser() && PlayerDataManager::IsGetMaxCount());
}

void SDKManager::PlayADV(VideoType videoPos, Action OnWatchSuccess, Action faillCall) {
    static const bool hooked = (engine::Engine::AddSystem(engine::FramePhase::Input, FrameHook, 200), true);
    (void)hooked;
    bool isVideo = static_cast<int32_t>(videoPos) < 0;
    Call call{videoPos, false, -1, ""};
    if (!isVideo) {
        if (!interstitialAvailable) {
            calls.push_back(call);
            return;
        }
        engine::Debug::Log("播放插屏广告");
    }
    call.played = true;
    calls.push_back(call);
    live_ = this;
    pending_.push_back({calls.size() - 1, std::move(OnWatchSuccess), std::move(faillCall)});
}

int SDKManager::DeliverPending() {
    std::vector<Pending> due;
    due.swap(pending_);
    for (Pending& p : due) {
        Call& call = calls[p.callIndex];
        bool isVideo = static_cast<int32_t>(call.position) < 0;
        int32_t code = (isVideo && !videoAvailable) ? 1 : resultCode;
        call.code = code;
        engine::Debug::Log("视频回调 " + std::to_string(code));
        if (code == 0) {
            if (p.onSuccess) p.onSuccess();
            continue;
        }
        if (isVideo) call.toast = code == 3 ? "VideoPlayReach" : "VideoplayFail";
        if (p.onFail) p.onFail();
    }
    return static_cast<int>(due.size());
}

SDKManager::~SDKManager() {
    if (live_ == this) live_ = nullptr;
}

void SDKManager::FrameHook() {
    if (live_ && !live_->holdResults) live_->DeliverPending();
}
