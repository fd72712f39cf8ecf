#pragma once
// SdlInput: SDL events to the engine's Input injection.
//
// Mouse and touch positions become reference units with the mapping the headless taps use
// (Input::ScreenToReference), after taking away the letterbox bars: window point -> output pixel
// (high-DPI ratio) -> pixel inside the viewport -> reference. Touches come as touches (SDL's
// synthetic mouse events for them are dropped, the engine simulates the mouse itself); SDL
// finger ids become small ids 0, 1, ... while the finger is down. Escape and Android back
// (SDLK_AC_BACK) are the back key (KeyCode::Escape); Android home and menu are Home and Menu.
// Typed text goes to the input-field text stream (Input::InjectText). Key repeats are ignored.
#include <cstdint>
#include <map>

#include "engine/core/Math.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

enum class KeyCode;

class SdlInput {
public:
    SdlInput(SDL_Window* window, SDL_Renderer* renderer);

    // Where the reference picture lands in output pixels (see SdlWindow::Viewport).
    void SetViewport(Rect pixels) { viewport_ = pixels; }
    // True if the event was an input event (and was injected).
    bool Handle(const SDL_Event& event);
    // A window point (SDL's event coordinates, origin top-left) in reference units.
    Vector2 WindowToReference(float x, float y) const;
    // The SDL key code's engine key; KeyCode::None for keys the engine does not know.
    static KeyCode MapKey(int32_t sdlKey);

private:
    int FingerId(int64_t sdlFinger, bool began);
    float PixelRatioX() const;
    float PixelRatioY() const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Rect viewport_;
    std::map<int64_t, int> fingers_;
};

}  // namespace engine
