#pragma once
// Shared by the SDL tests: no display and no sound card are needed.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/testing/Input.h"
#include "KrPaths.h"

namespace sdltest {

// Called before any SDL init: the offscreen video driver and the dummy audio driver.
inline void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The game executable of this build.
inline std::string GameBinary() { return std::string(KR_BINARY_DIR) + "/app/game"; }

// What a shell command printed on stdout and its exit code; -1 when it could not start or did not
// exit normally.
struct Ran {
    std::string out;
    int code = -1;
};
inline Ran RunCommand(const std::string& cmd) {
    Ran r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) r.out.append(buffer, n);
    int status = pclose(p);
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
    return r;
}

// The game run with these arguments, stderr joined to stdout.
inline Ran RunGame(const std::string& args) { return RunCommand(GameBinary() + " " + args + " 2>&1"); }

// The engine log a player's game wrote in its data folder (engine::LogFile); empty if none.
inline std::string LogFileIn(const std::string& dataDir) {
    FILE* f = std::fopen((std::filesystem::path(dataDir) / "game.log").c_str(), "r");
    std::string text;
    if (!f) return text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
    std::fclose(f);
    return text;
}

inline std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("kr-sdl-" + std::to_string(::getpid()) + "-" + name)).string();
}

// A PNG read back as RGBA32; null if unreadable. Free with SDL_FreeSurface.
inline SDL_Surface* LoadRgba(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

// The offscreen window opened, setup run in it, then frames drawn at the headless step on the
// engine's clock; the last one is written to path and read back as RGBA32 (null when the window
// or the run failed); ran, when given, sees the app after its run. Free with SDL_FreeSurface.
inline SDL_Surface* Offscreen(const std::string& path, int frames, const std::function<void()>& setup,
                              const std::function<void(engine::SdlApp&)>& ran = nullptr) {
    engine::SdlApp app;
    engine::SdlApp::Options o;
    o.frames = frames;
    o.screenshot = path;
    o.fixedStep = engine::Engine::HeadlessStep();
    o.realClock = false;
    o.audio = false;
    if (!app.Start(o)) return nullptr;
    setup();
    if (app.Run() != 0) return nullptr;
    if (ran) ran(app);
    return LoadRgba(path);
}

struct Pixel {
    int r, g, b, a;
};

inline Pixel At(const SDL_Surface* s, int x, int y) {
    auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A box of the picture in pixels; the pictures are the 1080 x 1920 reference screen at half size.
struct Box {
    int x0, y0, x1, y1;
};

// The box around the centre of the object at path, half-size hw x hh, moved by dx, dy pixels.
inline Box Around(const std::string& path, int hw, int hh, int dx = 0, int dy = 0) {
    auto c = engine::testkit::ReferenceCenter(engine::testkit::FindByPath(path));
    int x = c ? int(c->x / 2) + dx : 0, y = c ? int((1920 - c->y) / 2) + dy : 0;
    return {x - hw, y - hh, x + hw, y + hh};
}

// The pixels of the box (clipped to the picture) that pass test.
inline int Count(const SDL_Surface* shot, Box b, const std::function<bool(Pixel)>& test) {
    int n = 0;
    for (int y = std::max(0, b.y0); y < std::min(shot->h, b.y1); ++y)
        for (int x = std::max(0, b.x0); x < std::min(shot->w, b.x1); ++x) n += test(At(shot, x, y));
    return n;
}

}  // namespace sdltest
