#pragma once
// Shared by the SDL tests: no display and no sound card are needed.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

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

struct Pixel {
    int r, g, b, a;
};

inline Pixel At(const SDL_Surface* s, int x, int y) {
    auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace sdltest
