/*
 * Measures the frame rate and doubles as a hidden switch for game speed. Awake derives the layout
 * from the screen size, Update counts frames and recognises the tap sequence, and OnOverlay draws
 * the label and, once speedBln is set, the buttons. Layout and hit tests use screen pixels; values
 * are converted to reference units only when drawn.
 */
#include "framework/TavroFPS.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "framework/UDebugGate.h"
#include "framework/UNumberText.h"

ENGINE_REGISTER(TavroFPS, engine::OverlayBehaviour) {}

namespace {

float Units(float pixels) { return pixels / engine::Canvas::ScreenScale(); }
engine::Rect Units(engine::Rect r) { return {Units(r.x), Units(r.y), Units(r.width), Units(r.height)}; }

}  // namespace

// On a 1920 x 1080 screen the label is 345.6 x 86.4 at (21.6, 21.6) with fontSize 83; buttons are
// 1920 / (5 + 3) = 240 wide and 108 high, with their top at 36.
void TavroFPS::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    int screenW = engine::Device::ScreenWidth(), screenH = engine::Device::ScreenHeight();
    bool landscape = screenW > screenH;
    labRec.width = float(screenW) * (landscape ? 0.18f : 0.21f);
    labRec.height = labRec.width * 0.25f;
    labRec.x = labRec.y = labRec.height * 0.25f;
    fontSize = int(std::lround(labRec.width * 12 / 50));

    int buttonW = screenW / int(speedArr.size() + 3);
    int buttonH = landscape ? screenH / 10 : screenH / 20;
    speedRect = {float(buttonW), float(buttonH / 3), float(buttonW), float(buttonH)};
}

bool TavroFPS::TapThisFrame(engine::Vector2& screenPoint) const {
    engine::Vector2 reference;
    if (engine::Device::Platform() == engine::RuntimePlatform::Editor) {
        if (!engine::Input::GetMouseButtonDown(0)) return false;
        reference = engine::Input::mousePosition();
    } else {
        if (engine::Input::touchCount() != 1) return false;
        engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase != engine::TouchPhase::Began) return false;
        reference = touch.position;
    }
    // Input is in reference units from the bottom-left; the label lives in pixels from the top-left.
    float scale = engine::Canvas::ScreenScale();
    // Scales first, then flips y: at scale 2 and height 1080, a reference y of 500 becomes 1080 -
    // 1000 = 80 from the top.
    screenPoint = {reference.x * scale, float(engine::Device::ScreenHeight()) - reference.y * scale};
    return true;
}

void TavroFPS::Update() {
    ++count;
    time += engine::Time::UnscaledDeltaTime();
    if (time >= 0.5f) {
        fpsNum = float(count * 2);
        count = 0;
        // Subtracting keeps the overshoot for the next window; 30 frames in a window show as 60.
        time -= 0.5f;
    }

    engine::Vector2 tap;
    if (!TapThisFrame(tap)) return;
    double now = engine::Time::RealtimeSinceStartup();
    bool quick = now - speedTime <= 0.5;
    speedTime = now;
    if (!quick) return;
    // For the 345.6 x 86.4 label this accepts x below 734.4 and y below 216.
    bool inCorner = tap.x < 2 * labRec.xMax() && tap.y < 2 * labRec.yMax();
    if (!inCorner) {
        touchNum = 0;
        return;
    }
    if (++touchNum >= 3) {
        // The count restarts even when the gate refuses, so another attempt needs three more quick
        // taps.
        touchNum = 0;
        if (UDebugGate::CanChangeGameSpeed()) speedBln = !speedBln;
    }
}

void TavroFPS::OnOverlay() {
    engine::Overlay::Box(Units(labRec), "FPS:" + UNumberText::FormatInt(std::lround(fpsNum)));
    if (!speedBln) return;
    for (size_t i = 0; i < speedArr.size(); ++i) {
        engine::Rect r = speedRect;
        // The row starts two button widths in and leaves a tenth of a width between buttons: 480,
        // 744, 1008 and so on for a width of 240.
        r.x = 2 * speedRect.width + 1.1f * speedRect.width * float(i);
        if (engine::Overlay::Button(Units(r), UNumberText::FormatFloat(speedArr[i]))) UDebugGate::SetGameSpeed(speedArr[i]);
    }
}
