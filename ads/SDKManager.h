#pragma once
// SDKManager: the one door through which the game asks for an advert.
//
// PlayADV(position, onWatchSuccess, faillCall): a negative position is a rewarded video, any other
// an interstitial. Every game sound is muted while the advert is asked for and restored to the
// stored "MusicIsMuit" volume by its result. Exactly one of the two actions runs per request: the
// success action for a watched advert (code 0), the failure action for anything else; later
// results for the same request are ignored. The result may arrive in a later frame or inside the
// call itself. Failed rewarded videos show a toast ("VideoPlayReach" at the daily limit,
// "VideoplayFail" otherwise; a skip shows none); the player-score events 1 (video asked), 2
// (watched) and 3 (skipped) are sent.
#include <functional>

#include "data/EnumManager.h"
#include "framework/TavroInstanceEasy.h"
#include "sdk/AdvertWrapper.h"

class SDKManager : public TavroInstanceEasy<SDKManager> {
public:
    using VideoType = EnumManager::VideoType;
    using Action = std::function<void()>;
    using bannerSuccess = std::function<void(int heigh)>;

    void PlayADV(VideoType videoPos, Action OnWatchSuccess, Action faillCall);
    // Whether the game should offer an advert of this kind: always for all but Video; a video
    // unless the SDK has none or the player is a paying player past the video count limit.
    static bool hasAdType(PushType videoType);
    // The game never shows a banner.
    void ShowBanner(VideoType videoPos, bannerSuccess bannerSuccess);
    void HideBanner();

private:
    static void ActiveCall(const Action& faillCall);
};
