#pragma once
// Popup: the open/close animation of a popup window, a component on the window's root.
//
// The window's animator plays "PopupOpen" when the window shows (its default state) and
// "PopupClose" when asked; each clip reports its end by an event (OnAnimPlayEnd,
// OnAnimPlayCloseEnd). Windows close by Close(false, none) and hide themselves 0.3 s later
// (kCloseDelay); a window that must wait for the open clip before taking input passes its
// continuation to Open. The shipped controller is kControllerPath.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class UVisualPanel;

class Popup : public engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* kControllerPath = "UIPrefabs/Anim/Popup";
    static constexpr const char* kOpenState = "PopupOpen";
    static constexpr const char* kCloseState = "PopupClose";
    static constexpr float kCloseDelay = 0.3f;  // the window hides itself this long after Close

    // ---- layout values (no behaviour reads them)
    engine::Color backgroundColor{10.f / 255, 10.f / 255, 10.f / 255, 0.6f};
    engine::Vector3 offset{0, 0, 100};
    engine::Ref<engine::GameObject> m_background;

    // ---- state
    engine::Ref<engine::Animator> animator;  // this object's own, taken when created
    Action AnimPlayEnd;                      // run once when the open clip ends
    Action OnCloseEnd;                       // run (kept) each time the close clip ends

    // Keeps the action for the end of the open clip; the clip itself starts with the window.
    void Open(Action OnAnimPlayEnd);
    // Keeps CloseFunc as the close-end action; plays "PopupClose" when there is an animator, the
    // close is not immediate and the open clip is the current state.
    void Close(bool immdiate, Action CloseFunc);
    // The clips' end reports.
    void OnAnimPlayEnd();
    void OnAnimPlayCloseEnd();

    // The Popup of a popup object (its own, else one below it); null when there is none.
    static Popup* Of(engine::GameObject* popAnim);

    // The popup windows' close: popAnim's close clip (when there is one), then kCloseDelay later,
    // on unscaled time, the panel hides itself (with destroy when asked) and then runs (when
    // given; not when the panel went before).
    static void ClosePanel(UVisualPanel* panel, Popup* popAnim, bool destroy = true, Action then = nullptr);

protected:
    void Awake() override;
};
