/*
 * Renders a draw list into an offscreen texture, reads the pixels of a box back to memory and
 * writes such pixels out as PNG. The constructor sets up window, texture and backend in that
 * order, and drawing needs all three. Paint and Coverage share Draw and differ only in the alpha
 * the box is cleared to.
 */
#include "app/gallery/Painter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/DrawList.h"

namespace gallery {

// Boxes {0,0,10,10} and {20,0,30,10} would give x0 20 and x1 10; such an inverted result is
// replaced by a default box.
PixelBox PixelBox::Intersect(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.empty()) return {};
    return r;
}

struct Painter::Impl {
    engine::SdlWindow window;
    std::unique_ptr<engine::SdlRenderBackend> backend;
    SDL_Texture* target = nullptr;  // the frame is drawn here: it keeps an alpha channel

    // The backend and the texture depend on the window's renderer, so both go before the window
    // closes.
    ~Impl() {
        backend.reset();
        if (target) SDL_DestroyTexture(target);
        window.Close();
    }
};

Painter::Painter(int width, int height) : impl_(std::make_unique<Impl>()), width_(width), height_(height) {
    engine::SdlWindow::Options o;
    o.width = width;
    o.height = height;
    o.offscreen = true;
    o.letterbox = false;
    o.title = "Kitchen Rush screens";
    if (!impl_->window.Open(o)) return;
    SDL_Renderer* r = impl_->window.renderer();
    impl_->target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!impl_->target) {
        engine::Debug::LogError(std::string("Painter: no frame texture: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(impl_->target, SDL_BLENDMODE_NONE);
    // Created last, so a backend exists only when window and texture do too; ok() relies on this
    // after the early returns above.
    impl_->backend = std::make_unique<engine::SdlRenderBackend>(r);
    impl_->backend->SetViewport(impl_->window.Viewport());
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Painter::~Painter() = default;

bool Painter::ok() const { return impl_->backend != nullptr; }

Pixels Painter::Paint(const engine::DrawList& list, std::optional<PixelBox> region) { return Draw(list, region, true); }

Pixels Painter::Coverage(const engine::DrawList& list, std::optional<PixelBox> region) { return Draw(list, region, false); }

// The region is cut to the frame, so the returned box can be smaller than the one asked for: on
// 540x960, {500,900,600,1000} becomes {500,900,540,960}, 40x60 pixels or 9600 bytes. An unready
// painter or an empty box gives empty Pixels.
Pixels Painter::Draw(const engine::DrawList& list, std::optional<PixelBox> region, bool black) {
    Pixels out;
    if (!ok()) return out;
    const PixelBox box = region ? region->Intersect(whole()) : whole();
    if (box.empty()) return out;
    SDL_Renderer* r = impl_->window.renderer();
    SDL_SetRenderTarget(r, impl_->target);
    const SDL_Rect rect{box.x0, box.y0, box.width(), box.height()};
    SDL_RenderSetClipRect(r, &rect);
    // Without blending the fill replaces old colour and alpha; a blended fill of alpha 0 would
    // leave the previous picture standing.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, black ? 255 : 0);
    SDL_RenderFillRect(r, &rect);
    impl_->backend->SetRegion(engine::Rect{float(box.x0), float(box.y0), float(box.width()), float(box.height())});
    impl_->backend->Render(list);
    impl_->backend->SetRegion(std::nullopt);
    out.box = box;
    out.rgba.resize(size_t(box.width()) * size_t(box.height()) * 4);
    // SDL reads from the current render target, so this must come before the target is reset.
    if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), box.width() * 4) != 0) {
        engine::Debug::LogError(std::string("Painter: cannot read the frame: ") + SDL_GetError());
        out = {};
    }
    SDL_SetRenderTarget(r, nullptr);
    return out;
}

bool Painter::Save(const Pixels& picture, const std::string& path) {
    if (picture.empty()) {
        engine::Debug::LogError("Painter: nothing drawn for " + path);
        return false;
    }
    // The surface borrows the picture's memory without copying it, and freeing the surface leaves
    // that memory alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba.data()), picture.box.width(),
                                                        picture.box.height(), 32, picture.box.width() * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        engine::Debug::LogError(std::string("Painter: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) engine::Debug::LogError("Painter: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace gallery
