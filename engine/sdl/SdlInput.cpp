/*
 * Translates SDL events into calls on the engine's Input. Handle sorts an event by type, converts
 * its position through WindowToReference or its key through MapKey, and injects the result. It
 * returns true for the event types it covers, including ones it drops, such as key repeats and
 * unmapped keys. Positions depend on the current window size, the renderer output size and the
 * viewport, so SetViewport has to follow layout changes.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"

namespace engine {

SdlInput::SdlInput(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

float SdlInput::PixelRatioX() const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    // A 1280-point window with 2560 output pixels gives 2. If either size is zero the ratio falls
    // back to 1, which avoids a division by zero.
    return ww > 0 && pw > 0 ? float(pw) / float(ww) : 1.f;
}

float SdlInput::PixelRatioY() const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return wh > 0 && ph > 0 ? float(ph) / float(wh) : 1.f;
}

Vector2 SdlInput::WindowToReference(float x, float y) const {
    // With a ratio of 2 and a viewport starting at pixel 40, window x 100 becomes 200 - 40 = 160.
    Vector2 px{x * PixelRatioX() - viewport_.x, y * PixelRatioY() - viewport_.y};
    return Input::ScreenToReference(px);
}

KeyCode SdlInput::MapKey(int32_t k) {
    // These three ranges rely on KeyCode listing its letters, digits and function keys
    // consecutively, as SDL does: SDLK_c is A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME:
        case SDLK_AC_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

int SdlInput::FingerId(int64_t sdlFinger, bool began) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    // Only a press may claim an id; a move or release from an unknown finger gets -1 and Handle
    // ignores it.
    if (!began) return -1;
    auto used = [&](int id) {
        for (auto& [finger, taken] : fingers_)
            if (taken == id) return true;
        return false;
    };
    // The lowest free id is taken: with 0 and 1 down, lifting 0 lets the next finger become 0
    // while the other stays 1.
    int id = 0;
    while (used(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                       : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            // Other buttons are consumed without being injected.
            if (button >= 0)
                Input::InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, WindowToReference(float(e.button.x), float(e.button.y)));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::InjectMouseMove(WindowToReference(float(e.motion.x), float(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            // Finger positions run from 0 to 1 across the window, so 0.25 in an 800-point window
            // is point 200 before the shared conversion.
            Vector2 pos = WindowToReference(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
            int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : e.type == SDL_FINGERUP   ? TouchPhase::Ended : TouchPhase::Moved;
            Input::InjectTouch(id, phase, pos);
            // Removed after the Ended touch is injected, so that touch still carries its id and
            // the id is then free again.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            KeyCode key = MapKey(e.key.keysym.sym);
            if (key != KeyCode::None) Input::InjectKey(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::InjectText(e.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
