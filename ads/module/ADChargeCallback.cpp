/*
 * Keeps one named, scene-independent object through which Java can ask for the charge video.
 * newInstance creates it or hands back the living one, and showAd forwards the message to LAdsAPI.
 */
#include "ads/module/ADChargeCallback.h"

#include "ads/module/LAdsAPI.h"
#include "ads/module/LogHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace ads {
namespace {

engine::Ref<ADChargeCallback>& Ins() {
    static engine::Ref<ADChargeCallback> ins;
    return ins;
}

}  // namespace

ENGINE_REGISTER(ads::ADChargeCallback, engine::Component) { type.Method("showAd", &ADChargeCallback::showAd); }

ADChargeCallback* ADChargeCallback::newInstance() {
    // A destroyed receiver doesn't count as existing; a new one takes its place under the same
    // name, so messages still find a target.
    if (ADChargeCallback* existing = Ins().get(); existing && !existing->IsDestroyed()) return existing;
    auto* go = engine::GameObject::Create(kObjectName);
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* receiver = go->AddComponent<ADChargeCallback>();
    Ins() = receiver;
    return receiver;
}

// Creates nothing, so it gives null until newInstance has run and again after a reset.
ADChargeCallback* ADChargeCallback::ins() { return Ins().get(); }

void ADChargeCallback::showAd() {
    LogHelper::logI("request showAd");
    LAdsAPI::ShowChargeVideo();
}

ENGINE_ON_RESET(AdsChargeCallback) { Ins().Reset(); }

}  // namespace ads
