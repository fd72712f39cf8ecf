#pragma once
// Headless input for tests: taps, drags, keys, touches and overlay buttons, injected through
// Input and hit-tested by the EventSystem exactly like real input, so whatever covers a target
// (a popup's blocker) takes the tap. Each helper steps the frames it needs (one per event) at
// Engine::HeadlessStep().
//
//   EXPECT_TRUE(testkit::Tap("UIScene/Canvas/_NormalRoot/MenuUI/Btn"));
//
// Tap finds the object by path (inactive ones too), presses and releases at its rect's centre
// in reference units, and returns true if the press hit the object or one of its descendants
// and the click reached an interactable handler (the object itself or the ancestor it bubbled
// to), judged when the click is sent (so a button that closes its own panel still counts). A missing or inactive target is logged (LogWarning) and not tapped; a non-interactable
// one is logged and tapped like a real finger would (the tap is never forced through); a tap
// another object took is logged with that object's path.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine::testkit {

// The object at a slash path from a root object of a loaded scene, active or not.
GameObject* FindByPath(std::string_view path);
// The centre of the object's rect (or of its position, through the camera) in reference units:
// engine::TapPointOf, where the automatic player presses too.
std::optional<Vector2> ReferenceCenter(const GameObject* go);

bool Tap(std::string_view path);
// Mouse press and release at a reference point; true if a click was sent.
bool TapAt(Vector2 reference);
// The same with a touch (finger fingerId).
bool TouchAt(Vector2 reference, int fingerId = 0);
// Press at the object's centre, move by delta over frames steps, release. False if the object
// is missing or inactive (logged).
bool Drag(std::string_view path, Vector2 delta, int frames = 10);
void DragAt(Vector2 from, Vector2 delta, int frames = 10);

// Escape pressed and released (the back key).
void Back();
void PressKey(KeyCode key);
// Text typed into the focused field, in one frame.
void TypeText(const std::string& utf8);

// Makes the overlay button with this label return true in the next frame; steps that frame and
// returns whether the button was drawn and pressed (logged if not).
bool PressOverlayButton(const std::string& label);

}  // namespace engine::testkit
