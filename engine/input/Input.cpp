/*
 * Turns injected input events into state that holds still for a frame. The Inject functions only
 * append to a queue; Process, registered for the Input phase, first clears the last frame's
 * changes and then applies the queue from the front, stopping at the first event that has to wait.
 * The getters read the one shared InputState and never touch the queue. Nothing here takes a lock,
 * so injecting, processing and reading belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Device.h"

namespace engine {
namespace {

constexpr int kKeys = int(KeyCode::kCount);
constexpr int kButtons = 3;

struct Event {
    enum class Kind { Key, Button, Move, Touch, Text };
    Kind kind = Kind::Key;
    int code = 0;  // key, button or finger
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    std::string text;
};

// The held arrays last across frames, while pressed, released and text describe one frame and are
// cleared by RollFrame.
struct InputState {
    std::array<bool, kKeys> held{}, pressed{}, released{};
    std::array<bool, kButtons> buttonHeld{}, buttonPressed{}, buttonReleased{};
    Vector2 mouse;
    std::vector<Touch> touches;
    std::string text;
    std::deque<Event> queue;
    bool multiTouch = true;
    bool simulateMouse = true;
    int mouseFinger = -1;              // the finger that drives the simulated mouse
    std::set<int> ignoredFingers;      // fingers dropped while multi-touch is off
    float screenScale = 1;
};

[[gnu::noinline, gnu::cold]] InputState& MadeState() {
    static InputState s;
    return s;
}

// Made on first use; a read (the pointer pass makes a few every frame) costs a load and a test,
// the making kept out of its way.
InputState* made = nullptr;
InputState& S() {
    if (!made) [[unlikely]] made = &MadeState();
    return *made;
}

ENGINE_ON_RESET(EngineInput) { Input::Reset(); }

// Keeps codes inside the key arrays: None (0) and kCount (320) are both refused, while unnamed
// codes between them pass.
bool ValidKey(KeyCode k) { return int(k) > 0 && int(k) < kKeys; }
bool ValidButton(int b) { return b >= 0 && b < kButtons; }

// Starts a frame: the changes of the last frame become plain state.
void RollFrame(InputState& s) {
    s.pressed.fill(false);
    s.released.fill(false);
    s.buttonPressed.fill(false);
    s.buttonReleased.fill(false);
    s.text.clear();
    // Ended touches stay listed for the frame they end in and go here, at the start of the next.
    // This must precede the loop below, which would turn Ended into Stationary and leave the
    // finger down.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void SetButton(InputState& s, int b, bool down) {
    // Both tests compare with the old held value, so it is overwritten last; a repeated down marks
    // no second press.
    if (down && !s.buttonHeld[b]) s.buttonPressed[b] = true;
    if (!down && s.buttonHeld[b]) s.buttonReleased[b] = true;
    s.buttonHeld[b] = down;
}

// Applies one touch event; false if it must wait for the next frame.
bool ApplyTouch(InputState& s, const Event& e, std::set<int>& changed) {
    int finger = e.code;
    // A finger turned away stays ignored until it lifts, even if multi-touch is switched on
    // meanwhile. Erasing it then lets the same id start a new touch.
    if (s.ignoredFingers.count(finger)) {
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) s.ignoredFingers.erase(finger);
        return true;
    }
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
    if (e.phase == TouchPhase::Began) {
        if (it != s.touches.end()) return true;  // already down: a repeated begin is ignored
        if (!s.multiTouch && !s.touches.empty()) {
            s.ignoredFingers.insert(finger);
            return true;
        }
        if (changed.count(finger)) return false;
        s.touches.push_back({finger, e.position, {}, TouchPhase::Began, 1});
    } else {
        if (it == s.touches.end()) return true;  // a finger that is not down
        // With Began and Ended queued together, the first frame applies Began and this leaves
        // Ended for the second.
        if (changed.count(finger)) return false;
        // The delta needs the old position, so it comes first: from (10, 20) to (15, 18) it is (5,
        // -2).
        it->deltaPosition = e.position - it->position;
        it->position = e.position;
        // Stationary is kept for touches without an event this frame, so an injected one is
        // reported as Moved.
        it->phase = e.phase == TouchPhase::Stationary ? TouchPhase::Moved : e.phase;
    }
    changed.insert(finger);
    if (s.simulateMouse) {
        // The mouse follows one finger until it lifts. A second finger landing meanwhile does not
        // take over; after the lift, the next one to begin does.
        if (e.phase == TouchPhase::Began && s.mouseFinger < 0) s.mouseFinger = finger;
        if (s.mouseFinger == finger) {
            s.mouse = e.position;
            if (e.phase == TouchPhase::Began) SetButton(s, 0, true);
            if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
                SetButton(s, 0, false);
                s.mouseFinger = -1;
            }
        }
    }
    return true;
}

// An early return leaves the waiting event and all behind it queued, which keeps their order. For
// A down, A up, B down, the first frame presses A and the second releases A and presses B.
void ProcessQueue(InputState& s) {
    std::set<int> keys, buttons, fingers;
    while (!s.queue.empty()) {
        // This refers into the queue, so the event may be popped only after the switch is done
        // with it.
        const Event& e = s.queue.front();
        switch (e.kind) {
            case Event::Kind::Key:
                if (keys.count(e.code)) return;
                if (e.down && !s.held[e.code]) s.pressed[e.code] = true;
                if (!e.down && s.held[e.code]) s.released[e.code] = true;
                s.held[e.code] = e.down;
                keys.insert(e.code);
                break;
            case Event::Kind::Button:
                if (buttons.count(e.code)) return;
                // Set only once the button is known not to wait, so the position and the button
                // change land in the same frame.
                s.mouse = e.position;
                SetButton(s, e.code, e.down);
                buttons.insert(e.code);
                break;
            case Event::Kind::Move:
                // Moves have no limit per frame; of several in a row the last position wins.
                s.mouse = e.position;
                break;
            case Event::Kind::Touch:
                if (!ApplyTouch(s, e, fingers)) return;
                break;
            case Event::Kind::Text:
                s.text += e.text;
                break;
        }
        s.queue.pop_front();
    }
}

[[maybe_unused]] const bool kRegistered = (Engine::AddSystem(FramePhase::Input, [] { Input::Process(); }, -100), true);

}  // namespace

bool Input::GetKey(KeyCode k) { return ValidKey(k) && S().held[int(k)]; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && S().pressed[int(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && S().released[int(k)]; }
// Counts mouse buttons too, and so a touch that drives button 0.
bool Input::anyKeyDown() {
    for (bool b : S().pressed) if (b) return true;
    for (bool b : S().buttonPressed) if (b) return true;
    return false;
}

bool Input::GetMouseButton(int b) { return ValidButton(b) && S().buttonHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().buttonPressed[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().buttonReleased[b]; }
Vector2 Input::mousePosition() { return S().mouse; }

int Input::touchCount() { return int(S().touches.size()); }
int Input::fingersDown() {
    const auto& s = S();
    auto down = std::count_if(s.touches.begin(), s.touches.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    // With one touch moving and two fingers ignored this gives 3, while touchCount gives 1.
    return int(down + s.ignoredFingers.size());
}
Touch Input::GetTouch(int index) {
    // The index follows the order in which the fingers went down, not their ids, and shifts when
    // an earlier touch is removed.
    auto& t = S().touches;
    if (index < 0 || index >= int(t.size())) {
        Debug::LogError("Input.GetTouch(" + std::to_string(index) + "): only " + std::to_string(t.size()) + " touches");
        return {};
    }
    return t[index];
}
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { S().multiTouch = on; }
bool Input::simulateMouseWithTouches() { return S().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool on) { S().simulateMouse = on; }
// The reference is to the live text, which the next Process clears; copy it to keep it longer.
const std::string& Input::inputString() { return S().text; }

namespace {
void Push(Event::Kind kind, int code, bool down, TouchPhase phase, Vector2 position, std::string text = {}) {
    Event e;
    e.kind = kind;
    e.code = code;
    e.down = down;
    e.phase = phase;
    e.position = position;
    e.text = std::move(text);
    S().queue.push_back(std::move(e));
}
}  // namespace

// Keys and buttons are checked before queueing because ProcessQueue indexes its arrays with the
// code unchecked.
void Input::InjectKey(KeyCode key, bool down) {
    if (ValidKey(key)) Push(Event::Kind::Key, int(key), down, TouchPhase::Began, S().mouse);
}
void Input::InjectMouseButton(int button, bool down, Vector2 position) {
    if (ValidButton(button)) Push(Event::Kind::Button, button, down, TouchPhase::Began, position);
}
void Input::InjectMouseMove(Vector2 position) { Push(Event::Kind::Move, 0, false, TouchPhase::Began, position); }
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Push(Event::Kind::Touch, fingerId, false, phase, position);
}
void Input::InjectText(std::string utf8) { Push(Event::Kind::Text, 0, false, TouchPhase::Began, {}, std::move(utf8)); }

Vector2 Input::ScreenToReference(Vector2 px) {
    float s = S().screenScale;
    // Flips y before scaling: at scale 2 on a screen 1920 high, pixel (100, 120) becomes (50,
    // 900).
    return {px.x / s, (float(Device::ScreenHeight()) - px.y) / s};
}
// Zero, negative and NaN all fall back to 1, which keeps the division in ScreenToReference sound.
void Input::SetScreenScale(float scale) { S().screenScale = scale > 0 ? scale : 1.f; }

void Input::Process() {
    auto& s = S();
    RollFrame(s);
    ProcessQueue(s);
}

// Assigns over the existing object, so the cached pointer stays valid; queued events, settings and
// the screen scale return to their defaults.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine
