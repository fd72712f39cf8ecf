/*
 * Passes the game's advert calls on to the module's other parts: shows go to
 * InternalHelper::showAd with a pool and a ShowValues, banner and floating icon controls go to the
 * current platform, and limits and position lists come from PushDataManager. Platform calls made
 * directly here run through Guarded, so a device failure turns into a fallback value. The
 * gInitialised flag makes InitSDK run once, while the first start date lives in the engine's
 * settings and outlasts the run.
 */
#include "ads/module/LAdsAPI.h"

#include <exception>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/module/ADChargeCallback.h"
#include "ads/module/BannerController.h"
#include "ads/module/DataHelper.h"
#include "ads/module/Handler.h"
#include "ads/module/InternalHelper.h"
#include "ads/module/LogHelper.h"
#include "ads/module/PlatManager.h"
#include "ads/module/PushDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"
#include "engine/services/Settings.h"
#include "engine/services/WallClock.h"
#include "framework/UNumberText.h"

namespace ads {
namespace {

// Set before the start-up steps run and cleared only by the engine reset at the end.
bool gInitialised = false;

// Empty pieces are kept: "1,,2" gives "1", "" and "2". The result always holds at least one piece,
// since a text without a comma comes back whole.
std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(',', start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Runs a platform query; a device failure is logged and gives the fallback.
template <class R, class F> R Guarded(const char* what, R fallback, F&& fn) {
    try {
        return fn();
    } catch (const std::exception& e) {
        LogHelper::logE("{0}: {1}", what, e.what());
        return fallback;
    }
}

// A callback that runs at most once, however many times the module answers it.
LAdsAPI::Callback Once(LAdsAPI::Callback callback) {
    // An empty callback must stay empty. Wrapped, it would pass a callee's null test and then
    // throw std::bad_function_call when called.
    if (!callback) return nullptr;
    // The flag is shared, not stored by value, because copying a std::function copies its
    // captures. With one flag behind all copies, the first copy to answer silences the others.
    auto done = std::make_shared<bool>(false);
    return [done, callback = std::move(callback)](bool result) {
        if (*done) return;
        *done = true;
        // The flag is already set here, so an answer raised from inside the callback is dropped
        // too.
        callback(result);
    };
}

}  // namespace

bool LAdsAPI::IsEditor() { return engine::Device::Platform() == engine::RuntimePlatform::Editor; }

void LAdsAPI::InitSDK() {
    if (gInitialised) {
        engine::Debug::LogWarning("Init Ads Module: already started");
        return;
    }
    gInitialised = true;
    engine::Debug::Log("Init Ads Module");
    // One try covers the whole sequence, so an exception in one step skips the steps after it.
    try {
        DataHelper::load();
        // The first start is kept: the first-day milestones count from the install day.
        engine::DateTime stored;
        // The date is written only when the stored text is missing or does not parse; the parsed
        // value itself is not used.
        if (!engine::DateTime::Parse(engine::Settings::GetString(kFirstInitKey, ""), stored))
            FirstInitTime(engine::WallClock::Now());
        Handler::Instance();
        InternalHelper::init();
        ADChargeCallback::newInstance();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Init Ads Module failed: ") + e.what());
    }
}

// In the editor the callback runs before ShowAd returns, so a caller must have its own state ready
// before the call.
int LAdsAPI::ShowAd(int position, Callback callback) {
    if (IsEditor()) {
        if (callback) callback(true);
        return int(AdStatus::READY);
    }
    AdType pool = position < 0 ? AdType::Video : AdType::AD;
    return int(InternalHelper::showAd(position, pool, ShowValues{}, std::move(callback)));
}

int LAdsAPI::ShowBanner(int position, const std::string& bgColor_argb, bool bottom, Callback callback) {
    LogHelper::logI("ShowBanner: {0}, {1}", bottom, bgColor_argb);
    // One answer per request, also when the banner shows later through the pending request.
    Callback once = Once(std::move(callback));
    // The request is recorded before the show is tried, so it is already in place when no unit is
    // ready and the banner has to wait for a load.
    BannerController::request(position, bgColor_argb, bottom, once);
    ShowValues values;
    values.bottom = bottom;
    values.bgColor = bgColor_argb;
    return int(InternalHelper::showAd(position, AdType::Banner, values, once));
}

int LAdsAPI::ShowFloatIcon(int position, const std::string& offsetX, const std::string& offsetY, Callback callback) {
    LogHelper::logI("ShowFloatIcon: {0}, {1}", offsetX, offsetY);
    ShowValues values;
    values.isFloatIcon = true;
    values.offsetX = offsetX;
    values.offsetY = offsetY;
    // No Once wrapper is needed for a second holder here: the callback goes to showAd alone, while
    // ShowBanner hands it to two parts.
    return int(InternalHelper::showAd(position, AdType::FloatIcon, values, std::move(callback)));
}

void LAdsAPI::HideBanner() {
    // Runs before the platform call and outside its guard, so a failing HideBanner cannot skip it.
    BannerController::cancelReplaceLogic();
    // Guarded has to return a value, so the lambda gives a 0 that nothing reads.
    Guarded("HideBanner", 0, [] {
        PlatManager::CurrentPlat().HideBanner();
        return 0;
    });
}

int LAdsAPI::GetBannerHeight() {
    return Guarded("GetBannerHeight", 0, [] { return PlatManager::CurrentPlat().GetBannerHeight(); });
}

bool LAdsAPI::HasBannerShow() {
    return Guarded("HasBannerShow", false, [] { return PlatManager::CurrentPlat().IsBannerShown(); });
}

void LAdsAPI::CloseFloatIcon() {
    Guarded("CloseFloatIcon", 0, [] {
        PlatManager::CurrentPlat().CloseFloatIcon();
        return 0;
    });
}

bool LAdsAPI::hasReadyAd(int position, AdType poolType) {
    if (IsEditor()) return true;
    return InternalHelper::getNextPlayAd(position, poolType);
}

bool LAdsAPI::canPlayToday(int pos, AdType type) {
    if (IsEditor()) return true;
    return PushDataManager::checkCanPlayToday(pos, type);
}

std::string LAdsAPI::getDisplayPosInfo(AdType type) {
    nlohmann::json array = nlohmann::json::array();
    for (const std::string& piece : SplitComma(PushDataManager::getPosStr(type))) {
        int value = 0;
        // A piece that is no integer still takes a place in the array, as 0: "5,x,-2" gives
        // [-5,0,-2].
        if (!UNumberText::ParseInt32(piece, value)) value = 0;
        array.push_back(value > 0 ? -value : value);
    }
    return array.dump();
}

// The daily limit is tested first, so even "all" does not admit a position that is used up. Listed
// integers are compared with their sign as written, unlike in getDisplayPosInfo: "1,2" admits 2
// but not -2.
bool LAdsAPI::checkCanShowEnter(AdType type, int pos) {
    if (IsEditor()) return true;
    if (!canPlayToday(pos, type)) return false;
    std::string control = PushDataManager::getPosStr(type);
    if (control.empty() || control == "all") return true;
    if (control == "none") return false;
    for (const std::string& piece : SplitComma(control)) {
        int value = 0;
        // Pieces that do not parse are passed over instead of counting as 0; otherwise a stray "x"
        // would admit position 0.
        if (UNumberText::ParseInt32(piece, value) && value == pos) return true;
    }
    return false;
}

void LAdsAPI::VIP(bool isVIP) { InternalHelper::VIP(isVIP); }

engine::DateTime LAdsAPI::FirstInitTime() {
    engine::DateTime value;
    if (engine::DateTime::Parse(engine::Settings::GetString(kFirstInitKey, ""), value)) return value;
    // The fallback is not stored, so the answer moves with the clock until a date is saved.
    return engine::WallClock::Now();
}

void LAdsAPI::FirstInitTime(const engine::DateTime& value) {
    engine::Settings::SetString(kFirstInitKey, value.ToString("yyyy-MM-dd"));
}

ENGINE_ON_RESET(AdsLAdsAPI) { gInitialised = false; }

}  // namespace ads
