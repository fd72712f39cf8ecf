/*
 * Runs the engine in an SDL window. Start opens the window, then installs the backends that draw
 * to it and read its input, and Stop takes them down in reverse. In between, each RunFrame drains
 * the SDL events, steps the engine by the time NextStep gives, and presents the picture. Quitting
 * goes through Device, whose flag RunFrame checks before and after the events, so a close request
 * ends the loop without another step.
 */
#include "engine/sdl/SdlApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AppNotice.h"
#include "engine/services/Device.h"
#include "engine/services/WallClock.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/ui/Drawing.h"

namespace engine {

// The SDL backends the app installs for its lifetime.
struct SdlApp::Backends {
    std::shared_ptr<SdlRenderBackend> render;
    SdlInput input;

    // The window must already be open, since both backends take its renderer. If no mixer opens,
    // the current audio backend stays in place.
    explicit Backends(SdlWindow& window, bool audio)
        : render(std::make_shared<SdlRenderBackend>(window.renderer())), input(window.window(), window.renderer()) {
        Drawing::SetBackend(render);
        SDL_StartTextInput();
        if (audio)
            if (auto mixer = SdlAudioBackend::Open()) AudioBackend::Set(std::move(mixer));
    }
    ~Backends() {
        // Back to the null twins; the audio backend only if it is still ours (a reset may have
        // replaced it already).
        Drawing::SetBackend(nullptr);
        // Casting the address rather than the reference gives null for another backend type
        // instead of throwing.
        if (dynamic_cast<SdlAudioBackend*>(&AudioBackend::Get())) AudioBackend::Set(nullptr);
    }
};

// Defined here, where Backends is a complete type, because the unique_ptr member needs that to
// destroy it.
SdlApp::SdlApp() = default;
SdlApp::~SdlApp() { Stop(); }

// Stops first, so it can be called again on a running app. If the window fails to open, started_
// stays false and Run returns 1.
bool SdlApp::Start(const Options& options) {
    Stop();
    options_ = options;
    if (!options_.screenshot.empty() && options_.frames <= 0) {
        Debug::LogWarning("SdlApp: a screenshot needs a frame count; taking it after one frame");
        options_.frames = 1;
    }
    if (!window_.Open(options.window)) return false;
    backends_ = std::make_unique<Backends>(window_, options.audio);
    WallClock::UseRealClock(options.realClock);
    UpdateScreenSize();
    framesRun_ = 0;
    screenshotFailed_ = false;
    // Zero tells NextStep that there is no previous frame to measure from.
    lastCounter_ = 0;
    started_ = true;
    return true;
}

SdlRenderBackend* SdlApp::renderBackend() const { return backends_ ? backends_->render.get() : nullptr; }
SdlInput* SdlApp::input() const { return backends_ ? &backends_->input : nullptr; }

void SdlApp::Stop() {
    if (!started_) return;
    // The backends go before the window because they were built on its renderer.
    backends_.reset();
    window_.Close();
    started_ = false;
    // The last SDL user gone: SDL_Quit also frees what no subsystem owns (its D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlApp::UpdateScreenSize() {
    Rect v = window_.Viewport();
    if (backends_) {
        backends_->render->SetViewport(v);
        backends_->input.SetViewport(v);
    }
    int w = int(std::lround(v.width)), h = int(std::lround(v.height));
    // An empty viewport, as 0 by 0, leaves the last screen size in Device.
    if (w > 0 && h > 0) Device::SetScreenSize(w, h);
}

void SdlApp::HandleEvent(const SDL_Event& event) {
    if (backends_ && backends_->input.Handle(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            // SDL sends both a window close event and SDL_QUIT when the last window closes, hence
            // the check here and below.
            if (!Device::QuitRequested()) Device::Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (!Device::QuitRequested()) Device::Quit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: AppNotice::Raise(AppNotice::Kind::Pause); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: AppNotice::Raise(AppNotice::Kind::Resume); break;
                default: break;
            }
            break;
        // A phone's own words for the same moments.
        case SDL_APP_WILLENTERBACKGROUND: AppNotice::Raise(AppNotice::Kind::Pause); break;
        case SDL_APP_DIDENTERFOREGROUND: AppNotice::Raise(AppNotice::Kind::Resume); break;
        case SDL_APP_TERMINATING: AppNotice::Raise(AppNotice::Kind::Quit); break;
        default:
            break;
    }
}

double SdlApp::NextStep() {
    if (options_.fixedStep > 0) return options_.fixedStep;
    Uint64 now = SDL_GetPerformanceCounter();
    // Ticks over frequency gives seconds: 160000 ticks at 10000000 a second is 0.016.
    double step = lastCounter_ == 0 ? Time::kDefaultStep : double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return step;
}

bool SdlApp::RunFrame() {
    if (!started_ || Device::QuitRequested()) return false;
    // With frames at 3, the third call runs its frame and returns false, and a fourth stops here.
    // Zero runs no frame, and a negative count sets no limit.
    if (options_.frames >= 0 && framesRun_ >= options_.frames) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (Device::QuitRequested()) return false;

    window_.BeginFrame();
    double real = NextStep();
    // The first argument is capped so that a long stall doesn't become one huge step; the second
    // keeps the true length.
    Engine::Step(std::min(real, Time::kMaxDeltaTime), real);
    ++framesRun_;
    bool last = options_.frames >= 0 && framesRun_ >= options_.frames;
    // Must come before Present, after which SDL no longer guarantees the back buffer's contents.
    if (last && !options_.screenshot.empty() && !window_.SaveScreenshot(options_.screenshot)) screenshotFailed_ = true;
    window_.Present();

    // Without vertical sync (the software renderer), keep a real-time loop near 60 frames a second.
    if (options_.fixedStep <= 0 && !window_.HasVsync()) {
        // NextStep set lastCounter_ earlier in this frame, so this is the time since then. After 6
        // ms, 10.67 ms remain, cut to a 10 ms delay.
        double spent = double(SDL_GetPerformanceCounter() - lastCounter_) / double(SDL_GetPerformanceFrequency());
        if (spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
    }
    return !last && !Device::QuitRequested();
}

int SdlApp::Run() {
    if (!started_) return 1;
    while (RunFrame()) {}
    AppNotice::Raise(AppNotice::Kind::Quit);
    return screenshotFailed_ ? 1 : 0;
}

}  // namespace engine
