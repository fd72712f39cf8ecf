/*
 * Receives an advert's outcome as a message named after the outcome and funnels it through Raise,
 * which reads the kind and calls OnResultEvt with a result, a code and a number. OnResultEvt has
 * to be set before Java learns the object's name: a message that finds it empty is logged and goes
 * no further. There is no one-answer rule here; each message is passed on, and whoever sets
 * OnResultEvt decides when the receiver is finished.
 */
#include "ads/U3DAdResultCallback.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

// Messages find their method by these strings, so they must stay equal to the names the Java side
// sends, even if a C++ method is renamed.
ENGINE_REGISTER(U3DAdResultCallback, engine::Component) {
    type.Method("OnSuccess", &U3DAdResultCallback::OnSuccess);
    type.Method("OnVIPSkip", &U3DAdResultCallback::OnVIPSkip);
    type.Method("OnFail", &U3DAdResultCallback::OnFail);
    type.Method("OnSkip", &U3DAdResultCallback::OnSkip);
    type.Method("OnNoData", &U3DAdResultCallback::OnNoData);
    type.Method("OnPlaying", &U3DAdResultCallback::OnPlaying);
    type.Method("OnLimit", &U3DAdResultCallback::OnLimit);
    type.Method("OnCD", &U3DAdResultCallback::OnCD);
    type.Method("OnKVXWallReward", &U3DAdResultCallback::OnKVXWallReward);
}

namespace {

template <class T>
T NumberOr0(const std::string& text, const char* what) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" gives 12, but "12x" stops early and gives 0, as do an
    // empty text and one with a leading space.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Debug::LogWarning(std::string("U3DAdResultCallback: ") + what + " \"" + text + "\" is not a number");
        return T{};
    }
    return value;
}

// "kind_value" split at the first "_"; a text without one has no value.
std::pair<std::string, std::string> Split(const std::string& text) {
    // "1_30" gives "1" and "30"; "1_2_3" gives "1" and "2_3", as only the first "_" cuts. Without
    // a "_" the value is empty, which NumberOr0 then logs and reads as 0.
    size_t cut = text.find('_');
    if (cut == std::string::npos) return {text, ""};
    return {text.substr(0, cut), text.substr(cut + 1)};
}

}  // namespace

void U3DAdResultCallback::Awake() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

void U3DAdResultCallback::Raise(bool result, const std::string& kindText, AdPlayResultCode code, float time) {
    auto kind = static_cast<PushType>(NumberOr0<int>(kindText, "kind"));
    if (OnResultEvt) OnResultEvt(result, kind, code, time);
}

void U3DAdResultCallback::OnSuccess(std::string text) {
    engine::Debug::LogError("OnSuccess");
    Raise(true, text, AdPlayResultCode::成功, 0);
}

void U3DAdResultCallback::OnVIPSkip(std::string text) {
    engine::Debug::LogError("OnVIPSkip");
    // The result is true as for a watched advert, but the code differs, so a listener that goes by
    // the code can tell the two apart.
    Raise(true, text, AdPlayResultCode::VIP跳过, 0);
}

void U3DAdResultCallback::OnFail(std::string text) {
    engine::Debug::LogError("OnFail");
    Raise(false, text, AdPlayResultCode::未知, 0);
}

void U3DAdResultCallback::OnSkip(std::string text) {
    engine::Debug::LogError("OnSkip");
    Raise(false, text, AdPlayResultCode::跳过, 0);
}

void U3DAdResultCallback::OnNoData(std::string text) {
    engine::Debug::LogError("OnNoData");
    Raise(false, text, AdPlayResultCode::无数据, 0);
}

void U3DAdResultCallback::OnPlaying(std::string text) {
    engine::Debug::LogError("OnPlaying");
    Raise(false, text, AdPlayResultCode::其他广告播放中, 0);
}

void U3DAdResultCallback::OnLimit(std::string text) {
    engine::Debug::LogError("OnLimit");
    Raise(false, text, AdPlayResultCode::上限, 0);
}

void U3DAdResultCallback::OnCD(std::string text) {
    engine::Debug::LogError("OnCD:" + text);
    auto [kind, value] = Split(text);
    // "0_12.5" is passed on as kind 0 with a time of 12.5.
    Raise(false, kind, AdPlayResultCode::CD, NumberOr0<float>(value, "time"));
}

void U3DAdResultCallback::OnKVXWallReward(std::string text) {
    engine::Debug::LogError("OnKVXWallReward:" + text);
    auto [kind, value] = Split(text);
    // The reward's value travels in the parameter that OnCD uses for its time, next to the
    // ordinary success code.
    Raise(true, kind, AdPlayResultCode::成功, NumberOr0<float>(value, "value"));
}

std::string U3DAdResultCallback::toString() {
    engine::Debug::LogError("toString");
    return "[U3DAdResultCallback]";
}
