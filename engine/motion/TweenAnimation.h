#pragma once
// TweenAnimation: a preset tween carried by a layout and restarted by code.
//
//   {"type": "TweenAnimation", "animationType": "Scale", "duration": 0.3, "ease": "OutBack",
//    "loops": -1, "loopType": "Yoyo", "useFrom": true, "fromVector": [0.8, 0.8, 1],
//    "toVector": [1, 1, 1], "onComplete": [{"target": "", "method": "OnShown"}]}
//
// The tween is made on the first play and kept (auto-kill off unless autoKill), so DoRestart
// replays it from the same start values. Values: fromVector/toVector for move, scale, rotate
// (Euler degrees) and anchored position (x, y), toVector as the strength of shakes and the
// punch of a punch; fromFloat/toFloat for fade and fill amount; fromColor/toColor for colour.
// With useFrom the from value is applied when the tween is made; otherwise the tween starts from
// the current value. The tween targets this object's transform (or its graphic, canvas group or
// image for the UI kinds) and dies with it.
//
// Hooks: OnEnable with autoPlay restarts the tween (from its start values), OnDisable pauses it,
// OnDestroy kills it. onComplete is raised each time the tween completes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweens.h"

namespace engine {

enum class TweenAnimationType {
    Move,           // world position
    LocalMove,
    Scale,          // local scale
    Rotate,         // world rotation
    LocalRotate,
    ShakePosition,
    ShakeScale,
    ShakeRotation,
    PunchScale,
    Fade,           // alpha of the object's graphic, or of its canvas group
    Color,          // colour of the object's graphic
    FillAmount,     // the object's image
    AnchorPos,      // the object's rect transform
};

bool ParseTweenAnimationType(std::string_view name, TweenAnimationType& out);

class TweenAnimation : public Component {
public:
    TweenAnimationType animationType = TweenAnimationType::Move;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    AnimationCurve curve;  // replaces ease when it has keys
    int loops = 1;         // -1: endless
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool autoPlay = true;
    bool autoKill = false;
    bool relative = false;
    bool unscaled = false;
    bool snapping = false;
    bool useFrom = false;
    Vector3 fromVector{0, 0, 0};
    Vector3 toVector{1, 1, 1};
    float fromFloat = 0;
    float toFloat = 1;
    Color fromColor = Color::White();
    Color toColor = Color::White();
    int vibrato = 10;        // shakes and punch
    float randomness = 90;   // shakes
    float elasticity = 1;    // punch
    std::string id;
    Signal<> onComplete;

    // Plays from the start values (makes the tween first if needed).
    void DoRestart();
    // Resumes (or makes and starts) the tween.
    void DoPlay();
    void DoPause();
    void DoComplete();
    void DoKill();
    // The current tween (null before the first play).
    const Tween& tween() const { return tween_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Tween Make();
    Tween tween_;
};

}  // namespace engine
