/*
 * Ties the game's data bridge and tip texts to the lifetime of one component. Awake creates and
 * publishes them, LateUpdate refreshes the bridge's copies once a frame, and OnDestroy withdraws
 * what was published. Other code reaches the component through instance(), which is null before
 * Awake and after OnDestroy.
 */
#include "sdk/SDKSupport.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "sdk/UCommon.h"

ENGINE_REGISTER(SDKSupport, engine::Component) {
    type.Field("curLevel", &SDKSupport::curLevel);
    type.Field("maxLevel", &SDKSupport::maxLevel);
    type.Field("images", &SDKSupport::images);
}

namespace {

engine::Ref<SDKSupport>& Live() {
    static engine::Ref<SDKSupport> live;
    return live;
}

ENGINE_ON_RESET(SDKSupport) { Live().Reset(); }

}  // namespace

SDKSupport* SDKSupport::instance() { return Live().get(); }

void SDKSupport::Awake() {
    dataSuport = std::make_unique<DataSuport>();
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    Live() = this;
    // Hands out a pointer to a member, so it is valid only while this component exists; OnDestroy
    // has to take it back.
    USDKUtils::UCommon::setLanguageInf(&langInfo_);
}

void SDKSupport::LateUpdate() {
    if (dataSuport) dataSuport->RefreshCopies();
}

void SDKSupport::OnDestroy() {
    // Both tests matter when a newer component has run Awake before this one is destroyed: its tip
    // texts and its place as instance must stay.
    if (USDKUtils::UCommon::languageInf() == &langInfo_) USDKUtils::UCommon::setLanguageInf(nullptr);
    if (Live().get() == this) Live().Reset();
}

void SDKSupport::initSDK(DataSuport::callback_confirm callback) {
    SDKSupport* live = instance();
    // The dialog has to be set after Awake, since a call made earlier is not remembered. A later
    // call replaces the stored one.
    if (!live || !live->dataSuport) {
        engine::Debug::LogError("二次确认框初始化失败");
        return;
    }
    live->dataSuport->callback = std::move(callback);
}

void SDKSupport::SetSprite(engine::Image* image, const std::string& name) const {
    if (!image) return;
    if (!name.empty()) {
        for (const auto& sprite : images) {
            // Null entries in `images` are skipped; names must match exactly, including case.
            if (sprite && sprite->name() == name) {
                image->sprite = sprite;
                image->SetEnabled(true);
                return;
            }
        }
    }
    image->SetEnabled(false);
}
