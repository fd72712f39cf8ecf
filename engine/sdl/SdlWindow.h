#pragma once
// SdlWindow: the game's window and its SDL renderer, in portrait.
//
// The picture is the reference resolution (1080x1920) scaled to fit the window and centred; the
// bars around it stay black (letterboxing). With letterbox off the picture fills the window at the
// window's own shape, so the game lays itself out for that shape (a phone taller or wider than
// 9:16). Without a display (no DISPLAY or WAYLAND_DISPLAY), or
// when asked, SDL's offscreen video driver is used with the software renderer, so a run with no
// display at all can still draw and take screenshots.
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Kitchen Rush";
        bool offscreen = false;  // force the offscreen driver even where a display exists
        bool vsync = true;       // ignored by the software renderer
        bool letterbox = true;   // false: the picture takes the window's own shape
    };

    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL video and opens the window; false, with an error log, when SDL refuses.
    bool Open(const Options& options);
    void Close();
    bool IsOpen() const { return renderer_ != nullptr; }
    bool IsOffscreen() const { return offscreen_; }
    // The renderer waits for the display's refresh on Present.
    bool HasVsync() const { return vsync_; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The renderer's output size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    // Where the picture lands in output pixels: the letterboxed 9:16 area, or the whole output.
    Rect Viewport() const;

    // Clears the whole output to black (bars included).
    void BeginFrame();
    // Shows the frame.
    void Present();
    // Writes the current, not yet presented, frame as a PNG; false with an error log on failure.
    bool SaveScreenshot(const std::string& path) const;

    // True where no display is reachable, so the offscreen driver must be used.
    static bool NoDisplay();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool offscreen_ = false;
    bool vsync_ = false;
    bool letterbox_ = true;
    bool videoStarted_ = false;
};

}  // namespace engine
