#pragma once
// SdlApp: the window build's main loop.
//
//   engine::SdlApp app;
//   if (!app.Start(options)) return 1;   // window, renderer, drawing, input and sound backends
//   return app.Run();                    // frames until quit (window closed, Device::Quit) or N frames
//
// Each frame: SDL events are read (close -> Device::Quit; focus lost or minimised -> the Pause
// notice, focus gained or restored -> Resume, see AppNotice), the frame is cleared, Engine::Step runs
// (its Draw systems draw through the SDL backend), and the frame is presented. A frame steps by
// the real time since the previous one, capped at Time::kMaxDeltaTime, unless a fixed step is set
// (screenshot runs use one, so the same N frames give the same picture). With a screenshot path,
// the last frame is written as a PNG before it is presented.
#include <memory>
#include <string>

#include "engine/sdl/SdlWindow.h"

union SDL_Event;

namespace engine {

class SdlApp {
public:
    struct Options {
        SdlWindow::Options window;
        int frames = -1;          // stop after this many frames; -1 runs until quit
        std::string screenshot;   // PNG of the last frame (needs frames > 0)
        double fixedStep = 0;     // > 0: every frame has this length instead of the real time
        bool realClock = true;    // the device's wall clock follows the system clock
        bool audio = true;        // sound through SDL2_mixer where a device exists
    };

    SdlApp();
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens the window and installs the SDL backends (drawing, input, sound: without an audio
    // device the recording sink stays); false (logged) if the window cannot open.
    bool Start(const Options& options);
    // Runs one frame; false once the loop should end (quit asked or the frame count reached).
    bool RunFrame();
    // Runs frames until RunFrame says stop, then raises the Quit notice; 0, or 1 if the
    // screenshot could not be written.
    int Run();
    // Removes the backends and closes the window (also done by the destructor).
    void Stop();

    SdlWindow& window() { return window_; }
    // The drawing backend while started (null otherwise).
    class SdlRenderBackend* renderBackend() const;
    // The event translation while started (null otherwise).
    class SdlInput* input() const;
    int framesRun() const { return framesRun_; }
    bool screenshotFailed() const { return screenshotFailed_; }

    // Handles one SDL event as the loop does (tests push events through this or SDL_PushEvent).
    void HandleEvent(const SDL_Event& event);

private:
    struct Backends;
    void UpdateScreenSize();
    double NextStep();

    Options options_;
    SdlWindow window_;
    std::unique_ptr<Backends> backends_;
    int framesRun_ = 0;
    bool started_ = false;
    bool screenshotFailed_ = false;
    unsigned long long lastCounter_ = 0;
};

}  // namespace engine
