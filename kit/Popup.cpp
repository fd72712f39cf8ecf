/*
 * Starts a popup's close clip and runs stored actions when the clips report their end. Open and
 * Close store the actions; OnAnimPlayEnd and OnAnimPlayCloseEnd run them. ClosePanel does not wait
 * for those reports: it hides the panel by a timer.
 */
#include "kit/Popup.h"

#include "engine/core/TypeRegistry.h"
#include "framework/UVisualPanel.h"

void Popup::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

void Popup::Open(Action OnAnimPlayEnd) { AnimPlayEnd = std::move(OnAnimPlayEnd); }

void Popup::Close(bool immdiate, Action CloseFunc) {
    OnCloseEnd = std::move(CloseFunc);
    engine::Animator* anim = animator.get();
    if (!anim || immdiate) return;
    // While the close clip already plays, another Close replaces the stored action but does not
    // restart the clip.
    if (anim->GetCurrentAnimatorStateInfo(0).IsName(kOpenState)) anim->Play(kCloseState);
}

void Popup::OnAnimPlayEnd() {
    // Taken out and cleared before the call, so an action that calls Open again does not lose its
    // new continuation.
    Action end = std::move(AnimPlayEnd);
    AnimPlayEnd = nullptr;
    if (end) end();
}

void Popup::OnAnimPlayCloseEnd() {
    if (OnCloseEnd) {
        // Running a copy lets the action replace OnCloseEnd through Close while it is still
        // executing.
        Action end = OnCloseEnd;  // kept: a later close end runs it again
        end();
    }
}

Popup* Popup::Of(engine::GameObject* popAnim) {
    if (!popAnim) return nullptr;
    if (Popup* p = popAnim->GetComponent<Popup>()) return p;
    return popAnim->GetComponentInChildren<Popup>(true);
}

void Popup::ClosePanel(UVisualPanel* panel, Popup* popAnim, bool destroy, Action then) {
    if (!panel) return;
    if (popAnim) popAnim->Close(false, nullptr);
    engine::Ref<UVisualPanel> self = panel;
    panel->Invoke([self, destroy, then = std::move(then)] {
        UVisualPanel* p = self.get();
        if (!p || !engine::IsAlive(p)) return;
        p->HidePanelSelf(destroy);
        if (then) then();
    }, kCloseDelay, true);
}

ENGINE_REGISTER(Popup, engine::Component) {
    type.Field("backgroundColor", &Popup::backgroundColor);
    type.Field("offset", &Popup::offset);
    type.Field("m_background", &Popup::m_background);
    type.Field("animator", &Popup::animator);
    type.Method("OnAnimPlayEnd", &Popup::OnAnimPlayEnd);
    type.Method("OnAnimPlayCloseEnd", &Popup::OnAnimPlayCloseEnd);
}
