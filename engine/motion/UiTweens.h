#pragma once
// UiTweens: tweens of UI values: alpha and colour of any graphic (Image, Text, ...), the alpha
// of a canvas group, an image's fill amount and a rect transform's anchored position.
//
// Same rules as the transform tweens in Tweens.h: each returns a playing tween whose target is
// the component given (it dies with it; Tweens::Kill(component) reaches it); a null component
// gives a null handle and a log line. Alphas and fill amounts are kept in [0, 1].
#include "engine/core/Math.h"
#include "engine/motion/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    // The alpha of the graphic's colour; the colour's other channels are left to other tweens.
    static Tween DoFade(Graphic* graphic, float endAlpha, float duration);
    static Tween DoFade(CanvasGroup* group, float endAlpha, float duration);
    static Tween DoColor(Graphic* graphic, Color endColor, float duration);
    static Tween DoFillAmount(Image* image, float endAmount, float duration);
    // Snapping rounds every set value to whole units.
    static Tween DoAnchorPos(RectTransform* rect, Vector2 end, float duration, bool snapping = false);
    static Tween DoAnchorPosX(RectTransform* rect, float end, float duration, bool snapping = false);
    static Tween DoAnchorPosY(RectTransform* rect, float end, float duration, bool snapping = false);
};

}  // namespace engine
