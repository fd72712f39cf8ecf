#pragma once
// TavroFPS: a small frame-rate label in the top-left corner, kept across scene loads, with
// hidden game-speed buttons.
//
// The rate is the frames of each half second (unscaled time) times two. Tapping the corner (x
// below twice the label's right edge, y within twice its bottom edge of the top) four times,
// each tap within 0.5 s of the one before, toggles the speed buttons "0.2" "0.5" "1" "2" "3"; the
// first tap only starts the timing, a slower tap keeps the count without adding to it and a quick
// tap elsewhere resets it. A tap is a press of the first mouse button on the editor platform and
// the start of a one-finger touch elsewhere. The buttons only open, and only set the speed,
// where UDebugGate allows speed changes. Sizes are in screen pixels.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Overlay.h"

class TavroFPS : public engine::OverlayBehaviour {
public:
    engine::Rect labRec{10, 10, 100, 32};
    engine::Color fontColor{1, 0, 0, 1};
    int fontSize = 0;
    float fpsNum = 0;
    int count = 0;
    float time = 0;
    int touchNum = 0;
    double speedTime = -1e9;  // real time of the last tap; far past, so the first tap only starts the timing
    std::vector<float> speedArr{0.2f, 0.5f, 1, 2, 3};
    bool speedBln = false;
    engine::Rect speedRect;

protected:
    void Awake() override;
    void Update() override;
    void OnOverlay() override;

private:
    // A tap of this frame, in screen pixels from the top-left; false when there is none.
    bool TapThisFrame(engine::Vector2& screenPoint) const;
};
