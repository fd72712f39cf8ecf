/*
 * Plays a user's taps, touches, drags, keys and typing for tests by injecting input and stepping
 * headless frames. A press and its release go into separate frames, so every helper advances the
 * engine before it returns. Helpers that take a path look the object up first and log a warning
 * when it is missing or inactive. For taps and touches a click observer lives across those frames
 * and tells whether a click was sent; a tap by path also checks what it hit and who received it.
 */
#include "engine/testing/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TapPoint.h"

namespace engine::testkit {
namespace {

void Step() { Engine::Step(Engine::HeadlessStep()); }

// Looks at the Selectables on the object itself; one that has none counts as interactable, and a
// single refusing one is enough for false.
bool Interactable(const GameObject* go) {
    for (auto* s : go->GetComponents<Selectable>())
        if (!s->IsInteractable()) return false;
    return true;
}

// Watches the clicks sent while it lives. What a click hit is judged when it is sent, while
// every object is still there: a button that closes its own panel destroys what it hit.
struct ClickWatch {
    const GameObject* target = nullptr;  // the object a tap aims at, if any
    bool clicked = false;
    bool hitTarget = false;              // the press hit the target or one of its descendants
    bool receiverInteractable = false;   // the object that got the click could take it
    int id;
    // The observer captures `this`, so a watch has to stay where it was built; the helpers keep it
    // as a local around their frames. Without an aim hitTarget stays false and only `clicked` is
    // of use.
    explicit ClickWatch(const GameObject* aim = nullptr) : target(aim) {
        id = EventSystem::current().AddClickObserver([this](GameObject* hit, GameObject* to) {
            clicked = true;
            hitTarget = target && hit && hit->transform()->IsChildOf(target->transform());
            receiverInteractable = to && Interactable(to);
        });
    }
    ~ClickWatch() { EventSystem::current().RemoveClickObserver(id); }
};

std::string Quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

// The target for a helper: found and active, or null with a log line.
GameObject* Target(const char* helper, std::string_view path) {
    GameObject* go = FindByPath(path);
    if (!go) {
        Debug::LogWarning(std::string(helper) + ": no object at " + Quoted(path));
        return nullptr;
    }
    if (!go->activeInHierarchy()) {
        Debug::LogWarning(std::string(helper) + ": " + Quoted(path) + " is inactive; not tapped");
        return nullptr;
    }
    return go;
}

}  // namespace

// "Canvas/Panel/Ok" looks for a root named Canvas and then for "Panel/Ok" below it. Roots may
// share a name: when the rest is not found under one, the search goes on with the next, and the
// first match wins.
GameObject* FindByPath(std::string_view path) {
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : World::Get().LiveScenes()) {
        if (!s) continue;
        for (auto& root : s->roots())
            if (root->name() == rootName)
                if (Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest)) return t->gameObject();
    }
    return nullptr;
}

std::optional<Vector2> ReferenceCenter(const GameObject* go) { return TapPointOf(go); }

// True means that some click was sent, whatever object it went to.
bool TapAt(Vector2 p) {
    ClickWatch watch;
    Input::InjectMouseButton(0, true, p);
    Step();
    Input::InjectMouseButton(0, false, p);
    Step();
    return watch.clicked;
}

// Both phases must carry the same finger number to belong to one touch.
bool TouchAt(Vector2 p, int finger) {
    ClickWatch watch;
    Input::InjectTouch(finger, TouchPhase::Began, p);
    Step();
    Input::InjectTouch(finger, TouchPhase::Ended, p);
    Step();
    return watch.clicked;
}

// True only if a click was sent, it hit the target or something below it, and its receiver could
// take it. A target that is not interactable is still tapped, after a warning, so a test sees what
// a user's tap would do.
bool Tap(std::string_view path) {
    GameObject* go = Target("Tap", path);
    if (!go) return false;
    Vector2 at = *ReferenceCenter(go);
    if (!Interactable(go))
        Debug::LogWarning("Tap: " + Quoted(path) + " is not interactable; tapped without forcing it");
    // The tap may destroy the object, so `go` is not used after the frames; a null from
    // target.get() then skips the failure warnings.
    Ref<GameObject> target(go);
    // What lies on top is looked up, and its path copied, before the press, because the tap can
    // change or remove it.
    GameObject* topmost = EventSystem::current().Raycast(at);
    std::string topPath = topmost ? topmost->Path() : std::string("nothing");

    ClickWatch watch(go);
    Input::InjectMouseButton(0, true, at);
    Step();
    Input::InjectMouseButton(0, false, at);
    Step();

    GameObject* t = target.get();
    bool ok = watch.clicked && watch.hitTarget && watch.receiverInteractable;
    // A target that is gone or not interactable now gets no further warning. Otherwise the message
    // separates a tap that landed elsewhere from one that hit but found no receiver able to take
    // it.
    if (!ok && t && Interactable(t)) {
        if (!watch.hitTarget) Debug::LogWarning("Tap: " + Quoted(path) + " did not get the tap; it hit " + topPath);
        else Debug::LogWarning("Tap: " + Quoted(path) + " was hit but no click handler took it");
    }
    return ok;
}

// True says that the drag was carried out, not that anything reacted to it.
bool Drag(std::string_view path, Vector2 delta, int frames) {
    GameObject* go = Target("Drag", path);
    if (!go) return false;
    DragAt(*ReferenceCenter(go), delta, frames);
    return true;
}

// Takes frames + 2 steps: press, moves, release. A delta of 100 over 4 frames moves to 25, 50, 75
// and 100, so the last move is already at the release point. At least one frame is forced, which
// also avoids dividing by zero.
void DragAt(Vector2 from, Vector2 delta, int frames) {
    frames = std::max(1, frames);
    Input::InjectMouseButton(0, true, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        Input::InjectMouseMove(from + delta * (float(i) / float(frames)));
        Step();
    }
    Input::InjectMouseButton(0, false, from + delta);
    Step();
}

// The key is down for one whole frame before its release is injected.
void PressKey(KeyCode key) {
    Input::InjectKey(key, true);
    Step();
    Input::InjectKey(key, false);
    Step();
}

void Back() { PressKey(KeyCode::Escape); }

// The whole text arrives in a single frame, not letter by letter.
void TypeText(const std::string& utf8) {
    Input::InjectText(utf8);
    Step();
}

// The press is requested by label before the frame, and whether a button took it can only be asked
// once that frame has run.
bool PressOverlayButton(const std::string& label) {
    Overlay::PressButton(label);
    Step();
    bool pressed = Overlay::WasPressed(label);
    if (!pressed) Debug::LogWarning("PressOverlayButton: no overlay button \"" + label + "\" was drawn");
    return pressed;
}

}  // namespace engine::testkit
