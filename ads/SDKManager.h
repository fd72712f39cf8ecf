#pragma once
// SDKManager: the game-side advert player (stand-in until the advert service proper exists).
//
// PlayADV(position, onWatchSuccess, faillCall): a position of 0 or more is an interstitial and
// plays only when an interstitial is available (then "播放插屏广告" is logged); a negative one is
// a rewarded video. A played advert's result arrives at the start of a later frame, on the main
// thread: code 0 runs onWatchSuccess once, any other code faillCall once; "视频回调" and the code
// are logged. Either action may be empty. What the SDK would answer is scripted.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/EnumManager.h"
#include "framework/TavroInstanceEasy.h"

// Advert kinds: AD an interstitial, Video a rewarded video.
enum class PushType : int32_t { AD = 0, Video = 1, KVXWall = 3 };

class SDKManager : public TavroInstanceEasy<SDKManager> {
public:
    using VideoType = EnumManager::VideoType;
    using Action = std::function<void()>;

    void PlayADV(VideoType videoPos, Action OnWatchSuccess, Action faillCall);
    // Whether the game should offer an advert of this kind: always for all but Video; a video
    // when one is available and the player is not a paying player past the video count limit.
    static bool hasAdType(PushType videoType);

    // ---- scripting ----
    bool interstitialAvailable = true;
    bool videoAvailable = true;
    // Result code of the next adverts: 0 success, 3 limit reached, 6 skipped, others failures.
    int32_t resultCode = 0;
    // While held, results wait for DeliverPending instead of the next frame.
    bool holdResults = false;

    struct Call {
        VideoType position;
        bool played = false;   // an advert was shown (an unavailable interstitial is not)
        int32_t code = -1;     // the result delivered; -1 while none
        std::string toast;     // the toast key a video result asks for ("" for none)
    };
    std::vector<Call> calls;

    // Delivers every waiting result now; the number delivered.
    int DeliverPending();

    ~SDKManager() override;

private:
    struct Pending {
        size_t callIndex;
        Action onSuccess;
        Action onFail;
    };
    std::vector<Pending> pending_;
    static void FrameHook();
    // The instance with results waiting, found by the frame hook without making one.
    static inline SDKManager* live_ = nullptr;
};
