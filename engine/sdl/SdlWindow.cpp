/*
 * Opens a window with an SDL renderer on it, on a real display or on SDL's offscreen driver, and
 * owns both until Close. Open builds video, window and renderer in that order, and from the window
 * on a failure is undone through Close, so a failed Open leaves nothing behind. A frame then runs
 * BeginFrame, the caller's drawing, SaveScreenshot if wanted, and Present. Viewport tells the
 * caller which part of the output the picture should fill.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool IsHeadlessDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}
}  // namespace

SdlWindow::~SdlWindow() { Close(); }

// A variable that is set but empty counts as missing.
bool SdlWindow::NoDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

bool SdlWindow::Open(const Options& options) {
    Close();
    // A forced choice overrides SDL_VIDEODRIVER; otherwise the environment still wins.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else if (NoDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The driver hints have to be in place by now, because SDL picks its video driver during this
    // call.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("SdlWindow: video init failed: ") + SDL_GetError());
        return false;
    }
    // From here on Close must give the subsystems back, even when no window follows.
    videoStarted_ = true;
    letterbox_ = options.letterbox;
    // Asks SDL which driver really started, since the environment can select a headless one that
    // the options did not ask for.
    offscreen_ = IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    // Offscreen, the window surface would otherwise be shown through a GL renderer (a software
    // GL there): a plain memory framebuffer is all the software renderer needs.
    if (offscreen_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    int w = options.width > 0 ? options.width : 540;
    int h = options.height > 0 ? options.height : 960;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Asking for OpenGL up front spares SDL re-creating the window for its accelerated renderer.
    if (!offscreen_)
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags | SDL_WINDOW_OPENGL);
    // Reached with no window either offscreen, where OpenGL is not asked for, or when the OpenGL
    // window could not be made.
    if (!window_)
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Debug::LogError(std::string("SdlWindow: cannot open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    Uint32 rflags = offscreen_ ? SDL_RENDERER_SOFTWARE
                               : SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // A display without a usable accelerated renderer still gets a picture, drawn in software.
    if (!renderer_ && !offscreen_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Debug::LogError(std::string("SdlWindow: cannot create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Zeroed first, so a failed query reads as no vsync and no name. The flag comes from the
    // renderer because the software fallback was not asked for vsync.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Debug::Log(std::string("SdlWindow: ") + std::to_string(w) + "x" + std::to_string(h) + " on " +
               SDL_GetCurrentVideoDriver() + ", renderer " + (info.name ? info.name : "?"));
    return true;
}

// Frees in reverse order of creation: the renderer draws into the window, and both need SDL video.
// Handles and flags are cleared as it goes, so a second call does nothing, which lets Open, its
// failure paths and the destructor all use it.
void SdlWindow::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    vsync_ = false;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

// Measured on the renderer, since on a high-DPI display the output has more pixels than the
// window's nominal size. It is 0 while nothing is open.
int SdlWindow::pixelWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::pixelHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// The smaller of the two ratios makes the whole picture fit, and the space left over is split
// evenly. For a 1080x2400 output the ratios are 1 and 1.25, so the picture stays 1080x1920 and
// starts at y = 240. Without a renderer the rectangle is empty.
Rect SdlWindow::Viewport() const {
    float w = float(pixelWidth()), h = float(pixelHeight());
    if (w <= 0 || h <= 0) return {};
    if (!letterbox_) return {0, 0, w, h};
    float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    float vw = kReferenceWidth * scale, vh = kReferenceHeight * scale;
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

void SdlWindow::BeginFrame() {
    if (!renderer_) return;
    // A clip rectangle left by the previous frame would otherwise cut off the new drawing.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlWindow::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool SdlWindow::SaveScreenshot(const std::string& path) const {
    if (!renderer_) {
        Debug::LogError("SdlWindow: no renderer for the screenshot " + path);
        return false;
    }
    int w = pixelWidth(), h = pixelHeight();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError(std::string("SdlWindow: screenshot surface: ") + SDL_GetError());
        return false;
    }
    // The surface has the same format as the read, and its own pitch is passed because its rows
    // may be padded.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (!ok) Debug::LogError(std::string("SdlWindow: cannot read the frame: ") + SDL_GetError());
    if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
        Debug::LogError("SdlWindow: cannot write " + path + ": " + IMG_GetError());
        ok = false;
    }
    // Read and write failures only clear ok instead of returning, so the surface is freed on those
    // paths too.
    SDL_FreeSurface(surface);
    if (ok) Debug::Log("SdlWindow: screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return ok;
}

}  // namespace engine
