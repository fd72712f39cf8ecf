#pragma once
// The SDK core's advert wrapper as the core sees it. The advert room (ads/Push) implements it and
// registers its factory from a static initialiser; the core makes one on first use (KVXSDK::push).
// A program without the advert room has no wrapper, and the core's advert calls take their
// no-object answers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/GameShowData.h"

// Advert kinds: AD an interstitial, Video a rewarded video, KVXWall the wall of more games.
enum class PushType : int32_t { AD = 0, Video = 1, KVXWall = 3 };

// How an advert request ended; only 0 counts as watched.
enum class AdPlayResultCode : int32_t {
    成功 = 0,
    VIP跳过 = 1,
    CD = 2,
    上限 = 3,
    其他广告播放中 = 4,
    无数据 = 5,
    跳过 = 6,
    未知 = 7,
};

// The member's name, or the number for a value outside the enumeration.
std::string NameOf(AdPlayResultCode code);

class AdvertWrapper {
public:
    // (result, kind, reason, time)
    using ResultAction = std::function<void(bool, PushType, AdPlayResultCode, int)>;
    using BoolAction = std::function<void(bool)>;
    // The promotion entries, or nothing when there are none to show.
    using PromotionAction = std::function<void(std::optional<std::vector<GameShowData>>)>;
    using Factory = std::function<std::unique_ptr<AdvertWrapper>()>;

    virtual ~AdvertWrapper() = default;

    virtual void Init() = 0;
    virtual void ShowAdAndVideo(int position, ResultAction action) = 0;
    virtual void ShowFloatIcon(int position, const std::string& offsetX, const std::string& offsetY,
                               ResultAction action) = 0;
    virtual void closeFloatIcon() = 0;
    virtual void SetIsVIP(bool isVIP) = 0;
    virtual void ShowBanner(int position, const std::string& bgColor_argb, bool bottom, BoolAction callback) = 0;
    virtual int GetBannerHeight() = 0;
    virtual void HideBanner() = 0;
    virtual bool HasBannerShow() = 0;
    virtual bool canPlayToday(int pos, PushType type) = 0;
    virtual void isVideoReady(BoolAction callback) = 0;
    virtual void isAdReady(int position, BoolAction callback) = 0;
    virtual std::string getVideoPosInfo() = 0;
    virtual bool checkCanDisplayVideoEnter(int position) = 0;
    virtual void ShowNative(int position, int xOfLeft, int yOfBottom, int sizeOfHeight, BoolAction callback,
                            int bgColor) = 0;
    virtual void ShowNative2(int position, int x, int y, int width, int height, BoolAction callback,
                             int bgColor) = 0;
    virtual void HideNative() = 0;
    virtual void GetGamePromotionData(bool isOnlyOne, int positioin, PromotionAction action) = 0;
    virtual void SendGamePromotionLog(int position, int adId) = 0;
    virtual void CallPushEvent(const GameShowData& item, int position) = 0;
    // The wall of more games.
    virtual bool canShowMoreGame() = 0;
    virtual void startMoreGame() = 0;

    // The advert room's factory; wiring, kept across resets.
    static Factory& RegisteredFactory();
};
