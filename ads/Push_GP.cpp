/*
 * Turns each platform operation into a static call on one Java class, whose handle Api() finds and
 * keeps. Plain queries return their value directly. Operations that answer later first create a
 * receiver object under a fresh name, then pass that name to Java as the last argument, and Java
 * sends its message to the object of that name. The receiver therefore has to exist before the
 * call goes out. What happens after an answer differs: the advert receiver destroys itself, while
 * banner and native receivers stay and can report again.
 */
#include "ads/Push_GP.h"

#include <algorithm>

#include "ads/U3DAdResultCallback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "sdk/RequestReceivers.h"

namespace {

constexpr int kMaxBannerHeight = 150;

// A new advert receiver object; its results go to `onResult`.
std::string AdvertReceiver(const std::string& prefix,
                           std::function<void(U3DAdResultCallback&, bool, PushType, AdPlayResultCode, float)> onResult) {
    // The name is both the object's address for Java's messages and the return value, so the
    // caller must pass on exactly this string.
    std::string name = RequestName(prefix);
    auto* receiver = engine::GameObject::Create(name)->AddComponent<U3DAdResultCallback>();
    // The raw receiver pointer can be captured because the closure is stored in the very component
    // it points to and does not outlive it.
    receiver->OnResultEvt = [receiver, onResult = std::move(onResult)](bool result, PushType kind,
                                                                      AdPlayResultCode code, float time) {
        onResult(*receiver, result, kind, code, time);
    };
    return name;
}

// A readiness query: the answer "1" is ready; a call that fails on the Java side answers ready.
template <class... A>
void ReadinessQuery(const engine::JavaClass& api, const std::string& prefix, AdvertWrapper::BoolAction callback,
                    const char* method, A... args) {
    if (!api) {
        if (callback) callback(false);
        return;
    }
    // The callback is copied into the receiver, not moved, because the failure branch below still
    // needs it when the Java call does not go through.
    std::string name = RequestName(prefix);
    OnStringResult* receiver = OnStringResult::Create(name, [callback](const std::string& answer) {
        if (callback) callback(answer == "1");
    });
    // The receiver's name goes after the query's own arguments: isAdReadyT gets (position, name),
    // isVideoReadyT just (name).
    auto call = api.TryCallStatic(method, args..., name);
    if (!call.ok()) {
        engine::Debug::LogWarning(std::string("Push_GP.") + method + " failed (" + call.error + "), answered ready");
        engine::Object::Destroy(receiver->gameObject());  // no answer will come for it
        if (callback) callback(true);
    }
}

}  // namespace

const engine::JavaClass& Push_GP::Api() {
    if (!looked_) {
        // Set whatever the search finds, so a missing class is remembered too: later calls get the
        // empty handle back without searching again.
        looked_ = true;
        api_ = engine::JavaClass::Find(kJavaClass);
    }
    return api_;
}

void Push_GP::GetGamePromotionData(bool isOnlyOne, int positioin, PromotionAction _onGotDatas) {
    const engine::JavaClass& api = Api();
    if (!api) {
        if (_onGotDatas) _onGotDatas(std::nullopt);
        return;
    }
    // The data comes back from the call itself, so the action runs before this method returns and
    // no receiver object is needed.
    std::string json = api.CallStatic<std::string>("GetPushDataJson", isOnlyOne, positioin);
    if (_onGotDatas) _onGotDatas(Parse(json));
}

void Push_GP::SendGamePromotionLog(int position, int adId) {
    // The advert id travels as text while the position stays an integer; changing either type
    // changes the signature asked of the Java class.
    if (const engine::JavaClass& api = Api()) api.CallStatic("SendGamePromotionLog", position, std::to_string(adId));
}

void Push_GP::CallPushEvent(const GameShowData& data, int position) {
    if (const engine::JavaClass& api = Api()) api.CallStatic("CallPushEvent", data.id, position);
}

void Push_GP::SetIsVIP(bool isVIP) {
    if (const engine::JavaClass& api = Api()) api.CallStatic("SetIsVip", isVIP);
}

void Push_GP::ShowAdAndVideo(int position, ResultAction _callback) {
    const engine::JavaClass& api = Api();
    if (!api) return;
    std::string receiver = AdvertReceiver(
        "AdCallback_", [callback = std::move(_callback)](U3DAdResultCallback& self, bool result, PushType kind,
                                                         AdPlayResultCode code, float time) {
            // The float time is cut to whole units, so 12.7 reaches the game as 12. The callback
            // runs before the receiver is destroyed, as it is called from that receiver.
            if (callback) callback(result, kind, code, static_cast<int>(time));
            engine::Object::Destroy(self.gameObject());
        });
    api.CallStatic("ShowWithCallbackName", position, receiver);
}

void Push_GP::ShowBanner(int position, const std::string& bgColor_argb, bool bottom, BoolAction _callback) {
    const engine::JavaClass& api = Api();
    if (!api) return;
    // The receiver is not destroyed after an answer, so further results for this banner still
    // reach the callback.
    std::string receiver = AdvertReceiver(
        "BannerCallback_", [callback = std::move(_callback)](U3DAdResultCallback&, bool result, PushType,
                                                             AdPlayResultCode, float) {
            if (callback) callback(result);
        });
    api.CallStatic("ShowBanner", position, bgColor_argb, bottom, receiver);
}

int Push_GP::GetBannerHeight() {
    const engine::JavaClass& api = Api();
    if (!api) return 0;
    // A Java height of 200 is reported as 150, while 90 stays 90.
    return std::min(api.CallStatic<int32_t>("getBannerHeight"), kMaxBannerHeight);
}

// Answers yes without asking the Java class, so the reply is the same when the class is missing;
// checkCanVideoShow does likewise.
bool Push_GP::hasAdType(PushType) { return true; }

bool Push_GP::canPlayToday(int pos, PushType type) {
    const engine::JavaClass& api = Api();
    if (!api) return false;
    // Java is asked the opposite question, whether the limit is reached, so its answer is
    // inverted: true from isLimit means the advert can't play today.
    return !api.CallStatic<bool>("isLimit", pos, static_cast<int>(type));
}

void Push_GP::isVideoReady(BoolAction callback) {
    ReadinessQuery(Api(), "isVideoReady__", std::move(callback), "isVideoReadyT");
}

void Push_GP::isAdReady(int position, BoolAction callback) {
    ReadinessQuery(Api(), "isAdReady___", std::move(callback), "isAdReadyT", position);
}

void Push_GP::ShowNative(int position, int x, int y, int height, BoolAction _callback, int bgColor) {
    const engine::JavaClass& api = Api();
    if (!api) return;
    std::string receiver = AdvertReceiver(
        "NativeCallback_", [callback = std::move(_callback)](U3DAdResultCallback&, bool result, PushType,
                                                             AdPlayResultCode, float) {
            if (callback) callback(result);
        });
    // Java takes the arguments in another order than this method: the position comes after the
    // colour, just before the receiver's name. Since these are all integers, a swap would go
    // unnoticed by the compiler.
    api.CallStatic("ShowNative", x, y, height, bgColor, position, receiver);
}

void Push_GP::HideNative() {
    if (const engine::JavaClass& api = Api()) api.CallStatic("HideNative", false);
}

void Push_GP::HideBanner() {
    if (const engine::JavaClass& api = Api()) api.CallStatic("HideBanner");
}

bool Push_GP::HasBannerShow() {
    const engine::JavaClass& api = Api();
    return api && api.CallStatic<bool>("HasBannerShow");
}

bool Push_GP::canShowMoreGame() {
    const engine::JavaClass& api = Api();
    return api && api.CallStatic<bool>("canAppWallShow");
}

void Push_GP::startMoreGame() {
    if (const engine::JavaClass& api = Api()) api.CallStatic("showAppWall");
}

bool Push_GP::checkCanVideoShow(int) { return true; }

std::string Push_GP::getVideoPosInfo() {
    const engine::JavaClass& api = Api();
    if (!api) return "";
    // The Try form turns a failure on the Java side into the same empty text as a missing class,
    // so callers have one fallback to handle.
    auto answer = api.TryCallStatic<std::string>("getVideoPosInfo");
    return answer.ok() ? answer.value : "";
}
