#include "sdk/pay/UTestPayConfirm.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(UTestPayConfirm, engine::Component) {
    type.Method("Choose", &UTestPayConfirm::Choose);
}

namespace {
engine::Ref<UTestPayConfirm>& Box() {
    static engine::Ref<UTestPayConfirm> box;
    return box;
}
ENGINE_ON_RESET(UTestPayConfirm) { Box().Reset(); }
}  // namespace

UTestPayConfirm* UTestPayConfirm::instance() { return Box().get(); }

void UTestPayConfirm::Awake() { Box() = this; }

void UTestPayConfirm::OnDestroy() {
    if (Box().get() == this) Box().Reset();
}

void UTestPayConfirm::Show(const std::string& text, std::function<void(bool)> onCallback) {
    if (!instance()) {
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        engine::GameObject* go =
            engine::GameObject::Create("计费确认框", canvas ? canvas->transform() : nullptr);
        auto* image = go->AddComponent<engine::Image>();
        constexpr float kGrey = 0.5019608f;
        image->color = engine::Color(kGrey, kGrey, kGrey, kGrey);
        go->transform()->SetAsLastSibling();
        if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) rect->SetAnchoredPosition({0.5f, 0.5f});
        go->transform()->SetLocalPosition({0, 0, -3000});
        go->AddComponent<UTestPayConfirm>();
    }
    instance()->ShowPage(text, std::move(onCallback));
}

void UTestPayConfirm::ShowPage(const std::string& text, std::function<void(bool)> onCallback) {
    title = text;
    OnChooseResult = std::move(onCallback);
    inited = true;
}

void UTestPayConfirm::Choose(bool confirmed) {
    if (!inited) return;
    inited = false;
    auto answer = std::move(OnChooseResult);
    OnChooseResult = nullptr;
    if (Box().get() == this) Box().Reset();
    engine::Object::Destroy(gameObject());
    if (answer) answer(confirmed);
}
