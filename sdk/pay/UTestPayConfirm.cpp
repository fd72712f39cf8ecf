/*
 * Builds a modal yes/no box in code and passes the choice to a callback. Show creates the box when
 * none is stored, then ShowPage fills in the text and arms it; a button press reaches Choose,
 * which disarms and destroys the box before it answers. Box() holds the current instance, set in
 * Awake and cleared by Choose, OnDestroy or an engine reset.
 */
#include "sdk/pay/UTestPayConfirm.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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
    // Choose may already have cleared the slot and its callback opened a new box, so an old object
    // going away must not clear the newer one's entry.
    if (Box().get() == this) Box().Reset();
}

namespace {

// A child with a rect spanning the anchors' part of its parent, moved by the offsets.
engine::GameObject* Child(engine::GameObject* parent, const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                          engine::Vector2 offsetMin = {}, engine::Vector2 offsetMax = {}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return go;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, int fontSize) {
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::Black();
    // Labels lie over the panel and the buttons; with this off, a tap goes to the image beneath
    // instead of the text.
    label->raycastTarget = false;
    return label;
}

}  // namespace

// While a box is open, a further Show reuses it: text and callback are replaced, and only the
// newest callback gets the answer.
void UTestPayConfirm::Show(const std::string& text, std::function<void(bool)> onCallback, const std::string& detail) {
    if (!instance()) {
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        engine::GameObject* go =
            engine::GameObject::Create("计费确认框", canvas ? canvas->transform() : nullptr);
        auto* rect = go->AddComponent<engine::RectTransform>();
        // The grey covers the whole screen, so nothing below takes a tap while the box is open.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        auto* own = go->AddComponent<engine::Canvas>();
        own->overrideSorting = true;
        own->sortingOrder = kSortingOrder;
        auto* image = go->AddComponent<engine::Image>();
        constexpr float kGrey = 0.5019608f;
        image->color = engine::Color(kGrey, kGrey, kGrey, kGrey);
        go->transform()->SetAsLastSibling();
        rect->SetAnchoredPosition({0.5f, 0.5f});
        go->transform()->SetLocalPosition({0, 0, -3000});
        // AddComponent has to run Awake at once, since that stores the instance used just below.
        // Build creates the label while title is still empty; ShowPage then writes the real text.
        go->AddComponent<UTestPayConfirm>()->Build();
    }
    instance()->ShowPage(text, std::move(onCallback), detail);
}

void UTestPayConfirm::ShowPage(const std::string& text, std::function<void(bool)> onCallback, const std::string& detailText) {
    title = text;
    detail = detailText;
    OnChooseResult = std::move(onCallback);
    inited = true;
    Refresh();
}

void UTestPayConfirm::Build() {
    // Anchors count up from the bottom: two fifths down and a fifth high is 0.4 to 0.6.
    engine::GameObject* panel = Child(gameObject(), "Panel", {1.f / 3, 0.4f}, {1.f / 3 + 0.5f, 0.6f});
    panel->AddComponent<engine::Image>()->color = engine::Color::White();
    // The label fills the panel's upper half; the buttons, each two fifths of its width, sit
    // in the quarter below, 20 units apart.
    Label(Child(panel, "Title", {0, 0.5f}, {1, 1}), title, 36);
    // Giving both offsets the same shift moves a button without resizing it. On a panel 600 wide
    // and 400 high, Cancel spans 0 to 240 and Confirm 260 to 500, both from 100 to 200 in height.
    auto button = [&](const char* name, const char* text, float from, float shift, bool answer) {
        engine::GameObject* go = Child(panel, name, {from, 0.25f}, {from + 0.4f, 0.5f}, {shift, 0}, {shift, 0});
        go->AddComponent<engine::Image>()->color = engine::Color(0.85f, 0.85f, 0.85f, 1);
        // The click holds a Ref and checks it, so a press that arrives after the box is gone does
        // nothing.
        go->AddComponent<engine::Button>()->onClick.AddListener([self = engine::Ref<UTestPayConfirm>(this), answer] {
            if (UTestPayConfirm* box = self.get()) box->Choose(answer);
        });
        Label(Child(go, "Text", {0, 0}, {1, 1}), text, 32);
    };
    button("Cancel", "取消", 0, 0, false);
    button("Confirm", "确认", 0.4f, 20, true);
}

void UTestPayConfirm::Refresh() {
    // The path must match the names given in Build; if either is changed alone, the label is not
    // found and the text silently stays as it was.
    engine::Transform* label = transform()->Find("Panel/Title");
    if (auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr)
        text->text = detail.empty() ? title : title + "\n" + detail;
}

void UTestPayConfirm::Choose(bool confirmed) {
    if (!inited) return;
    // Cleared first so that a second press, or a call made from within the callback, cannot answer
    // twice for one ShowPage.
    inited = false;
    // The callback is moved to a local so it outlives the box, which is given up before the
    // answer.
    auto answer = std::move(OnChooseResult);
    OnChooseResult = nullptr;
    // The slot is emptied before the answer, so a callback that calls Show gets a fresh box rather
    // than the one being destroyed.
    if (Box().get() == this) Box().Reset();
    engine::Object::Destroy(gameObject());
    if (answer) answer(confirmed);
}
