/*
 * Passes the game's advert calls on to LAdsAPI and wraps the answers for adverts and float icons
 * in the four-value result the game takes. Banners need no such step, so their yes/no callback is
 * handed straight through. The two readiness queries are synchronous: their callback runs before
 * the method returns. The class holds no state of its own, and the promotion platform is fetched
 * again at each use.
 */
#include "ads/Push.h"

#include <exception>
#include <memory>

#include "ads/Push_Editor.h"
#include "ads/Push_GP.h"
#include "ads/module/LAdsAPI.h"
#include "engine/core/Log.h"
#include "sdk/KVXControl.h"
#include "sdk/KVXSDKPush.h"

using ads::AdType;
using ads::LAdsAPI;

namespace {

// Runs during static initialisation and only stores factories, so no wrapper or platform object is
// built at this point.
const bool registered = [] {
    AdvertWrapper::RegisteredFactory() = [] { return std::make_unique<Push>(); };
    auto& platforms = KVXSDKControl::KVXControl::RegisteredPushFactories();
    platforms.editor = [] { return std::make_unique<Push_Editor>(); };
    platforms.device = [] { return std::make_unique<Push_GP>(); };
    return true;
}();

PushType KindOf(int position) { return position < 0 ? PushType::Video : PushType::AD; }

// The module's answer in the game's result form.
LAdsAPI::Callback Mapped(int position, AdvertWrapper::ResultAction action) {
    // A bare yes/no carries no reason, so every false comes out as 未知, whatever caused it. With
    // position -3, false becomes (false, Video, 未知, 0); with position 5, true becomes (true, AD,
    // 成功, 0).
    return [position, action = std::move(action)](bool watched) {
        if (action) action(watched, KindOf(position), watched ? AdPlayResultCode::成功 : AdPlayResultCode::未知, 0);
    };
}

}  // namespace

void Push::Init() {
    // Both steps share one try: if starting the module throws, initModule is skipped, the
    // exception is logged and the caller carries on.
    try {
        LAdsAPI::InitSDK();
        if (KVXSDKPUSH::IPush* platform = KVXSDKControl::KVXControl::getPushImpl()) platform->initModule();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Push::Init: ") + e.what());
    } catch (...) {
        engine::Debug::LogError("Push::Init: unknown exception");
    }
}

void Push::ShowAdAndVideo(int position, ResultAction action) {
    engine::Debug::LogError("ShowAdAndVideo >>> " + std::to_string(position));
    LAdsAPI::ShowAd(position, Mapped(position, std::move(action)));
}

void Push::ShowFloatIcon(int position, const std::string& offsetX, const std::string& offsetY, ResultAction action) {
    engine::Debug::LogError("ShowFloatIcon >>> " + std::to_string(position));
    LAdsAPI::ShowFloatIcon(position, offsetX, offsetY, Mapped(position, std::move(action)));
}

void Push::closeFloatIcon() {
    engine::Debug::LogError("closeFloatIcon");
    LAdsAPI::CloseFloatIcon();
}

void Push::SetIsVIP(bool isVIP) { LAdsAPI::VIP(isVIP); }

void Push::ShowBanner(int position, const std::string& bgColor_argb, bool bottom, BoolAction callback) {
    LAdsAPI::ShowBanner(position, bgColor_argb, bottom, std::move(callback));
}

int Push::GetBannerHeight() { return LAdsAPI::GetBannerHeight(); }

void Push::HideBanner() { LAdsAPI::HideBanner(); }

bool Push::HasBannerShow() { return LAdsAPI::HasBannerShow(); }

bool Push::canPlayToday(int pos, PushType type) {
    // Every type other than AD is asked about as Video, so a value added to PushType would land
    // there too.
    return LAdsAPI::canPlayToday(pos, type != PushType::AD ? AdType::Video : AdType::AD);
}

void Push::isVideoReady(BoolAction callback) {
    // The caller names no position for videos, so the query always goes out with 0.
    bool ready = LAdsAPI::hasReadyAd(0, AdType::Video);
    if (callback) callback(ready);
}

void Push::isAdReady(int position, BoolAction callback) {
    bool ready = LAdsAPI::hasReadyAd(position, AdType::AD);
    if (callback) callback(ready);
}

std::string Push::getVideoPosInfo() {
    engine::Debug::LogError("由于该方法在不同平台的实现不一样，请改用checkCanDisplayVideoEnter方法调用");
    return LAdsAPI::getDisplayPosInfo(AdType::Video);
}

bool Push::checkCanDisplayVideoEnter(int position) { return LAdsAPI::checkCanShowEnter(AdType::Video, position); }

void Push::ShowNative(int, int, int, int, BoolAction callback, int) {
    if (callback) callback(false);
}

void Push::ShowNative2(int position, int x, int y, int width, int height, BoolAction callback, int bgColor) {
    if (KVXSDKPUSH::IPush* platform = KVXSDKControl::KVXControl::getPushImpl())
        platform->ShowNative2(position, x, y, width, height, std::move(callback), bgColor);
}

void Push::HideNative() {}

void Push::GetGamePromotionData(bool, int, PromotionAction action) {
    if (action) action(std::nullopt);
}

void Push::SendGamePromotionLog(int, int) {}

void Push::CallPushEvent(const GameShowData&, int) {}
