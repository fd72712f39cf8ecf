// Drawing a 200-object panel with the SDL software renderer (the offscreen driver, no display).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/testing/Harness.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace {

// A 64x64 gradient PNG made in memory; with cutOut its corners are transparent (an icon).
std::shared_ptr<engine::Sprite> MakeSprite(bool cutOut) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            int dx = x - 32, dy = y - 32;
            p[0] = Uint8(x * 4), p[1] = Uint8(y * 4), p[2] = 128;
            p[3] = cutOut && dx * dx + dy * dy > 30 * 30 ? 0 : 255;
        }
    std::string bytes(64 * 64 * 4 + 1024, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    IMG_SavePNG_RW(s, rw, 0);
    bytes.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return engine::Sprite::FromImageBytes("BenchTile", bytes);
}

engine::RectTransform* UiObject(const std::string& name, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(name, parent);
    return go->AddComponent<engine::RectTransform>();
}

// A full-screen canvas with 150 images (every tenth grey) and 50 texts in a 10 x 20 grid.
void BuildPanel(bool icons) {
    auto* root = UiObject("Panel", nullptr);
    root->gameObject()->AddComponent<engine::Canvas>();
    root->gameObject()->AddComponent<engine::CanvasScaler>();
    auto sprite = MakeSprite(icons);
    for (int i = 0; i < 200; ++i) {
        auto* rt = UiObject("Item" + std::to_string(i), root);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({96, 88});
        rt->SetAnchoredPosition({60.f + float(i % 10) * 106, 60.f + float(i / 10) * 94});
        if (i % 4 == 3) {
            auto* t = rt->gameObject()->AddComponent<engine::Text>();
            t->text = "Item " + std::to_string(i);
            t->fontSize = 28;
            t->alignment = engine::TextAnchor::MiddleCenter;
        } else {
            auto* img = rt->gameObject()->AddComponent<engine::Image>();
            img->sprite = sprite;
            if (i % 10 == 0) img->material = engine::Material::Grey();
        }
    }
}

struct Fixture {
    explicit Fixture(bool icons = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::SdlApp::Options o;
        o.fixedStep = engine::Engine::HeadlessStep();
        o.realClock = false;
        o.audio = false;
        ok = app.Start(o);
        BuildPanel(icons);
        for (int i = 0; i < 3; ++i) app.RunFrame();  // uploads and layouts done
    }
    engine::testkit::Harness h;
    engine::SdlApp app;
    bool ok = false;
};

// The backend's part alone: the finished list drawn into a cleared frame. Argument 0: opaque
// tiles; 1: icons with transparent corners (blended).
void BM_SdlDrawPanel200(benchmark::State& state) {
    Fixture f(state.range(0) != 0);
    if (!f.ok) {
        state.SkipWithError("no offscreen window");
        return;
    }
    auto* backend = f.app.renderBackend();
    const auto& list = engine::Drawing::Current();
    SDL_Renderer* renderer = f.app.window().renderer();
    for (auto _ : state) {
        f.app.window().BeginFrame();
        backend->Render(list);
        SDL_RenderFlush(renderer);  // SDL queues draw calls: make it rasterise them
    }
    state.counters["items"] = double(backend->lastFrame().items);
    state.counters["triangles"] = double(backend->lastFrame().triangles);
    state.SetLabel("goal <= 2 ms");
}
BENCHMARK(BM_SdlDrawPanel200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole window frame: events, engine step (list building included), drawing, present.
void BM_SdlFramePanel200(benchmark::State& state) {
    Fixture f;
    if (!f.ok) {
        state.SkipWithError("no offscreen window");
        return;
    }
    for (auto _ : state) f.app.RunFrame();
    state.counters["uploads"] = double(f.app.renderBackend()->lastFrame().uploads);
}
BENCHMARK(BM_SdlFramePanel200)->Unit(benchmark::kMicrosecond);

}  // namespace
