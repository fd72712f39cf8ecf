#pragma once
// Input: keys, mouse, touches and typed text, as a state per frame.
//
// Events are injected (by the window backend, or by tests) at any time and queued; the Input
// phase of the next frame applies them in order. A key, mouse button or finger changes at most
// once per frame: a second change to it (a press and release injected together) waits for the
// following frame, so GetKeyDown and GetKeyUp, or a touch's Began and Ended, each get a frame.
//
// Positions are in the UI's reference units (1080 x 1920 on a portrait screen of that shape),
// origin bottom-left. The window backend converts window pixels with ScreenToReference.
// With simulateMouseWithTouches (on by default) the first touch also drives mouse button 0 and
// the mouse position, as on a phone. With multiTouchEnabled off, only the first finger down is
// reported until it lifts.
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
    Menu = 319,
    kCount = 320,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // Buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    // Touches of this frame, including those that ended in it. With multi-touch off this is at
    // most one, however many fingers are on the screen.
    static int touchCount();
    // The fingers on the screen now, whatever the multi-touch setting: those multi-touch off
    // leaves out are counted, those that ended or were cancelled this frame are not.
    static int fingersDown();
    // Out of range: an error log and a default touch.
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);

    // Text typed this frame (UTF-8), for the focused input field.
    static const std::string& inputString();

    // Injection. Stationary touches need no event: a touch with no event in a frame is stationary.
    static void InjectKey(KeyCode key, bool down);
    static void InjectMouseButton(int button, bool down, Vector2 position);
    static void InjectMouseMove(Vector2 position);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectText(std::string utf8);

    // Window pixels (origin top-left) to reference units; the UI sets the scale (see CanvasScaler).
    static Vector2 ScreenToReference(Vector2 windowPixels);
    static void SetScreenScale(float pixelsPerReferenceUnit);

    // The Input-phase step: applies the queued events.
    static void Process();
    static void Reset();
};

}  // namespace engine
