#include "ads/module/ADStringCallback.h"

#include "ads/module/LogHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/WallClock.h"

namespace ads {

ENGINE_REGISTER(ads::ADStringCallback, engine::Component) { type.Method("OnResult", &ADStringCallback::OnResult); }

ADStringCallback* ADStringCallback::newInstance(const std::string& tag, std::function<void(const std::string&)> callback) {
    // Unique ticks: two requests in one frame (the headless clock stands still within it) still
    // get two receivers.
    std::string name = tag + "_Result_Callback_" + std::to_string(engine::WallClock::UniqueTicks());
    auto* go = engine::GameObject::Create(name);
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* receiver = go->AddComponent<ADStringCallback>();
    receiver->callback = std::move(callback);
    return receiver;
}

void ADStringCallback::OnResult(const std::string& text) {
    if (answered_) return;
    answered_ = true;
    // Destroyed even when the callback throws (the engine logs the exception).
    struct DestroyAfter {
        ADStringCallback* self;
        ~DestroyAfter() {
            if (self->autoDestroy) engine::Object::Destroy(self->gameObject());
        }
    } destroyAfter{this};
    auto fn = callback;
    if (fn) fn(text);
    LogHelper::logI("ADStringCallback OnResult: {0}", text);
}

}  // namespace ads
