/*
 * Draws the engine's draw lists through an SDL renderer. Render walks the items and then the
 * overlay; an item has its texture resolved, its vertices moved to output pixels and its clip set
 * before Submit turns it into blits, filled rectangles or triangles. Uploaded pictures are cached
 * in the sprite or CPU texture itself, while a shared Store tracks them so the backend can free
 * them. The backend borrows the renderer and must be destroyed before it. A frame counter decides
 * when resized copies are made and dropped.
 */
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <array>
#include <map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace engine {

namespace {

// Every uv of the toolkit has its origin at the image's bottom-left; SDL's is the top-left.
SDL_FPoint SdlUv(Vector2 uv) { return {uv.x, 1 - uv.y}; }

// Clamps before rounding, so out-of-range colours saturate instead of wrapping: 0.5 becomes 128
// and 1.7 becomes 255.
Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Rec. 601 luma, the same weight for every channel of the copy.
Uint8 Luma(Uint8 r, Uint8 g, Uint8 b) { return Uint8((299 * r + 587 * g + 114 * b + 500) / 1000); }

// Returns a new surface the caller frees, or null. The input must be RGBA32, as the loop writes
// bytes 0 to 2 and leaves alpha in byte 3 alone. Pure red turns into grey 76.
SDL_Surface* ToGrey(SDL_Surface* rgba) {
    SDL_Surface* grey = SDL_DuplicateSurface(rgba);
    if (!grey) return nullptr;
    SDL_LockSurface(grey);
    for (int y = 0; y < grey->h; ++y) {
        auto* p = static_cast<Uint8*>(grey->pixels) + y * grey->pitch;
        for (int x = 0; x < grey->w; ++x, p += 4) p[0] = p[1] = p[2] = Luma(p[0], p[1], p[2]);
    }
    SDL_UnlockSurface(grey);
    return grey;
}

// Every pixel of an RGBA32 surface fully opaque: such a texture may be drawn without blending.
bool IsOpaque(const SDL_Surface* s) {
    // Rows are stepped by pitch, since a surface may pad them. In RGBA32 the alpha is byte 3 of a
    // pixel.
    for (int y = 0; y < s->h; ++y) {
        auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (p[x * 4 + 3] != 255) return false;
    }
    return true;
}

// An RGBA32 surface of a CPU texture's pixels (coverage becomes white with that alpha).
SDL_Surface* SurfaceOf(int w, int h, const uint8_t* pixels, bool alphaOnly) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Copied row by row because the source is tightly packed while the surface has its own pitch.
    for (int y = 0; y < h; ++y) {
        auto* d = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        if (alphaOnly) {
            const uint8_t* a = pixels + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x, d += 4) d[0] = d[1] = d[2] = 255, d[3] = a[x];
        } else {
            std::memcpy(d, pixels + size_t(y) * size_t(w) * 4, size_t(w) * 4);
        }
    }
    return s;
}

// Exact comparison is enough here: the corners two triangles share are expected to be copies of
// the same vertex.
bool SamePoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Six vertices that are two triangles (a, b, c) (c, d, a) covering an axis-aligned rectangle in
// one colour, with uvs that map it without rotation or shear: drawn as one blit.
struct Quad {
    SDL_FRect dst;
    SDL_FPoint uvMin, uvMax;  // at dst's left-top and right-bottom corners
    SDL_Color color;
};

// 0: not such a quad; 1: a quad; 2: nothing to draw (zero area).
int AsQuad(const SDL_Vertex* v, Quad& q) {
    // The expected order is a, b, c, c, d, a, so entries 2 and 3 must match, as must 5 and 0, and
    // d is entry 4.
    if (!SamePoint(v[2], v[3]) || !SamePoint(v[5], v[0])) return 0;
    const SDL_Vertex& a = v[0];
    const SDL_Vertex& b = v[1];
    const SDL_Vertex& c = v[2];
    const SDL_Vertex& d = v[4];
    if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color) || !SameColor(a.color, d.color)) return 0;
    // a and c opposite corners, b and d the other two.
    bool ab = a.position.x == b.position.x, ad = a.position.x == d.position.x;
    // In an upright rectangle exactly one neighbour of a shares its x. If neither does, the shape
    // is rotated. If both do, it has no width, and it is reported as empty only when a, b and c
    // coincide; otherwise it goes on as triangles.
    if (ab == ad) {
        bool same = a.position.x == c.position.x && a.position.y == c.position.y && ab;
        return same && a.position.x == b.position.x && a.position.y == b.position.y ? 2 : 0;
    }
    const SDL_Vertex& sameX = ab ? b : d;  // shares a's x, so it shares c's y
    const SDL_Vertex& sameY = ab ? d : b;  // shares a's y and c's x
    if (sameY.position.y != a.position.y || sameY.position.x != c.position.x || sameX.position.y != c.position.y) return 0;
    // The uvs must be shared between corners just as the positions are. This rejects a picture
    // turned by 90 degrees, which a plain blit cannot show.
    if (sameX.tex_coord.x != a.tex_coord.x || sameY.tex_coord.y != a.tex_coord.y || sameY.tex_coord.x != c.tex_coord.x ||
        sameX.tex_coord.y != c.tex_coord.y)
        return 0;
    float x0 = std::min(a.position.x, c.position.x), x1 = std::max(a.position.x, c.position.x);
    float y0 = std::min(a.position.y, c.position.y), y1 = std::max(a.position.y, c.position.y);
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return 2;
    // Corner a may be any of the four. With a at bottom-left carrying uv (0, 1) and c at top-right
    // carrying (1, 0), aLeft is true and aTop false, giving uvMin (0, 0) and uvMax (1, 1). A
    // mirrored picture ends up with min above max, which Submit reads as a flip.
    bool aLeft = a.position.x == x0, aTop = a.position.y == y0;
    q.dst = {x0, y0, x1 - x0, y1 - y0};
    q.uvMin = {aLeft ? a.tex_coord.x : c.tex_coord.x, aTop ? a.tex_coord.y : c.tex_coord.y};
    q.uvMax = {aLeft ? c.tex_coord.x : a.tex_coord.x, aTop ? c.tex_coord.y : a.tex_coord.y};
    q.color = a.color;
    return 1;
}

// Blending is chosen by the material's shader name; an item without a material blends normally.
bool Additive(const DrawItem& item) {
    return item.material && item.material->shaderName() == "Particles/Additive";
}

}  // namespace

// Every texture the backend made, so they can all be freed with the renderer.
struct SdlRenderBackend::Store {
    // Null once the backend is gone. Entries that live on in sprites then skip their release,
    // since their textures were already freed.
    SDL_Renderer* renderer = nullptr;
    std::unordered_set<Entry*> entries;
};

// One uploaded picture: the texture, its pixels (the source of scaled copies) and the copies
// made for the sizes it is drawn at.
struct SdlRenderBackend::Picture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // ARGB8888
    bool opaque = false;            // no pixel has alpha below 255
    struct Scaled {
        SDL_Texture* texture = nullptr;
        // A lastFrame of 0 marks a record the map has just created, before any request was noted.
        uint64_t firstFrame = 0, lastFrame = 0;
    };
    std::map<std::array<int, 6>, Scaled> scaled;  // (source rect, width, height)

    // Scaled copies go as well, because they were made from these pixels. Pointers are cleared, so
    // calling it again is harmless.
    void Release() {
        for (auto& [key, c] : scaled)
            if (c.texture) SDL_DestroyTexture(c.texture);
        scaled.clear();
        if (texture) SDL_DestroyTexture(texture);
        if (pixels) SDL_FreeSurface(pixels);
        texture = nullptr;
        pixels = nullptr;
    }
};

// The cache record for one sprite or CPU texture, owned by that object's rendererData slot. The
// colour and grey pictures are filled separately, when first drawn.
struct SdlRenderBackend::Entry {
    std::shared_ptr<Store> store;
    Picture normal, grey;
    // The CPU texture version the pictures were made from; CpuPicture compares it to spot changed
    // pixels.
    uint64_t version = 0;
    bool failed = false;  // the image could not be decoded (logged once)

    explicit Entry(std::shared_ptr<Store> s) : store(std::move(s)) { store->entries.insert(this); }
    ~Entry() {
        if (store->renderer) Release();
        store->entries.erase(this);
    }
    void Release() {
        normal.Release();
        grey.Release();
    }
};

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer), store_(std::make_shared<Store>()) {
    store_->renderer = renderer;
}

// Entries belong to the sprites and textures, so they are emptied here rather than deleted. This
// needs the renderer to be still alive.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto* e : store_->entries) e->Release();
    store_->renderer = nullptr;
}

// Takes an RGBA32 surface that the caller keeps and frees. A false return can leave the picture
// half filled, so callers release it.
bool SdlRenderBackend::Upload(Picture& picture, SDL_Surface* rgba) {
    // Kept in the window surface's own layout (ARGB8888), which the software renderer blits
    // without swizzling.
    picture.Release();
    // Tested before the conversion, because IsOpaque expects RGBA32 byte order.
    picture.opaque = IsOpaque(rgba);
    picture.pixels = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!picture.pixels) return false;
    picture.texture = SDL_CreateTextureFromSurface(renderer_, picture.pixels);
    if (!picture.texture) return false;
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    ++stats_.uploads;
    return true;
}

// Returns null while there is no copy for this size, and the caller then blits with scaling.
SDL_Texture* SdlRenderBackend::ScaledCopy(Picture& picture, const SDL_Rect& src, int w, int h) {
    // Made once a size has been asked for in two frames (a size that changes every frame, as in a
    // scale tween, keeps using the scaled blit); dropped when unused for a while (see Render).
    auto& c = picture.scaled[{src.x, src.y, src.w, src.h, w, h}];
    if (c.lastFrame == 0) c.firstFrame = frame_;
    c.lastFrame = frame_;
    // A size first asked for in frame 10 gets null there. When it is asked for again in frame 11,
    // firstFrame is still 10, so the copy is built.
    if (c.texture || c.firstFrame == frame_ || !picture.pixels) return c.texture;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_Rect from = src;
    // The stretch needs both surfaces in one format, which is why the copy is created as ARGB8888
    // like the stored pixels.
    if (SDL_SoftStretchLinear(picture.pixels, &from, out, nullptr) == 0) {
        c.texture = SDL_CreateTextureFromSurface(renderer_, out);
        if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        ++stats_.uploads;
    }
    SDL_FreeSurface(out);
    return c.texture;
}

// Until this is called, Render resets the viewport to the full output size each frame.
void SdlRenderBackend::SetViewport(Rect pixels) {
    viewport_ = pixels;
    viewportSet_ = true;
}

std::shared_ptr<SdlRenderBackend::Entry> SdlRenderBackend::EntryIn(std::shared_ptr<void>& slot) {
    // Only an entry of this backend's store is ours; anything else (another renderer's) is replaced.
    if (slot && store_->entries.count(static_cast<Entry*>(slot.get())))
        return std::static_pointer_cast<Entry>(slot);
    auto entry = std::make_shared<Entry>(store_);
    // Overwriting the slot drops its hold on the old entry, whose destructor works on its own
    // store and not on this one.
    slot = entry;
    return entry;
}

// Decodes the sprite's bytes on first use and returns the cached picture afterwards. A failure is
// stored in the entry, so the sprite is not decoded again and both its colour and grey forms stay
// null.
SdlRenderBackend::Picture* SdlRenderBackend::SpritePicture(const Sprite& sprite, bool grey) {
    auto entry = EntryIn(sprite.rendererData);
    if (entry->failed) return nullptr;
    Picture& picture = grey ? entry->grey : entry->normal;
    if (picture.texture) return &picture;
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.bytes().data(), int(sprite.bytes().size()));
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    // Converted to RGBA32 whatever the file holds, because ToGrey and IsOpaque address bytes by
    // position.
    SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!rgba) {
        Debug::LogError("SdlRenderBackend: cannot decode the image of sprite '" + sprite.name() + "': " + IMG_GetError());
        entry->failed = true;
        return nullptr;
    }
    SDL_Surface* g = grey ? ToGrey(rgba) : nullptr;
    // If the grey surface could not be made, the coloured one is uploaded in its place.
    bool ok = Upload(picture, g ? g : rgba);
    if (g) SDL_FreeSurface(g);
    SDL_FreeSurface(rgba);
    if (!ok) {
        Debug::LogError("SdlRenderBackend: cannot upload sprite '" + sprite.name() + "': " + SDL_GetError());
        picture.Release();
        entry->failed = true;
        return nullptr;
    }
    return &picture;
}

SdlRenderBackend::Picture* SdlRenderBackend::CpuPicture(const CpuTexture& t, bool grey) {
    if (t.width <= 0 || t.height <= 0) return nullptr;
    bool alphaOnly = t.format == CpuTexture::Format::Alpha8;
    // A 256 by 256 texture needs 65536 bytes as coverage and 262144 as colour. A shorter buffer is
    // refused, since SurfaceOf would read past its end.
    size_t need = size_t(t.width) * size_t(t.height) * (alphaOnly ? 1 : 4);
    if (t.pixels.size() < need) return nullptr;
    auto entry = EntryIn(t.rendererData);
    // A new version makes both forms stale, so both are released; the one asked for is rebuilt
    // below and the other when it is next drawn.
    if (entry->version != t.version) {
        entry->Release();
        entry->version = t.version;
    }
    // Coverage is white: greying it changes nothing.
    Picture& picture = grey && !alphaOnly ? entry->grey : entry->normal;
    if (picture.texture) return &picture;
    SDL_Surface* s = SurfaceOf(t.width, t.height, t.pixels.data(), alphaOnly);
    if (!s) return nullptr;
    SDL_Surface* g = grey && !alphaOnly ? ToGrey(s) : nullptr;
    bool ok = Upload(picture, g ? g : s);
    if (g) SDL_FreeSurface(g);
    SDL_FreeSurface(s);
    if (!ok) {
        // Unlike a sprite, a failure is not remembered here, so the next draw tries again.
        picture.Release();
        return nullptr;
    }
    return &picture;
}

// There are three outcomes: a picture to draw, a placeholder for a sprite that is marked as one or
// cannot be shown, or neither, in which case Submit fills the shape with its vertex colours.
SdlRenderBackend::Resolved SdlRenderBackend::Resolve(const DrawItem& item) {
    Resolved r;
    if (auto* sp = std::get_if<std::shared_ptr<const Sprite>>(&item.texture)) {
        const Sprite* sprite = sp->get();
        if (!sprite) return r;
        r.name = sprite->name();
        if (sprite->placeholder()) {
            r.placeholder = true;
        } else if (!sprite->bytes().empty()) {
            r.picture = SpritePicture(*sprite, item.grey);
            r.placeholder = r.picture == nullptr;
        }
        // A sprite made without an image and not a placeholder is a flat box: no texture.
    } else if (auto* cp = std::get_if<std::shared_ptr<const CpuTexture>>(&item.texture)) {
        if (*cp) r.picture = CpuPicture(**cp, item.grey);
    }
    return r;
}

// Takes output pixels; null stands for the whole viewport. The result is cut to the viewport and,
// when one is set, to the region.
void SdlRenderBackend::SetClip(const Rect* pixels) {
    Rect c = pixels ? *pixels : viewport_;
    float x0 = std::max(c.x, viewport_.x), y0 = std::max(c.y, viewport_.y);
    float x1 = std::min(c.xMax(), viewport_.xMax()), y1 = std::min(c.yMax(), viewport_.yMax());
    if (region_) {
        x0 = std::max(x0, region_->x), y0 = std::max(y0, region_->y);
        x1 = std::min(x1, region_->xMax()), y1 = std::min(y1, region_->yMax());
    }
    // Rounded outwards so partly covered edge pixels are kept: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11. Rectangles that do not meet give a size of 0, not a negative one.
    SDL_Rect r{int(std::floor(x0)), int(std::floor(y0)), 0, 0};
    r.w = std::max(0, int(std::ceil(x1)) - r.x);
    r.h = std::max(0, int(std::ceil(y1)) - r.y);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::Submit(Picture* picture, const SDL_Vertex* v, size_t count, bool additive) {
    // The software renderer maps textured triangles pixel by pixel, many times slower than its
    // blits: axis-aligned quads (images, glyphs, sprites) become blits or filled rectangles, the
    // rest (radial fills, rotated quads) stays triangles. A quad drawn at another size than its
    // pixels uses a pre-scaled copy once that size has held for a frame, so the blit is 1:1.
    SDL_Texture* texture = picture ? picture->texture : nullptr;
    SDL_BlendMode blend = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    int tw = 0, th = 0;
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        SDL_SetTextureBlendMode(texture, blend);
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    // Neighbouring non-quads are gathered and sent in one call. A pending run reaches up to the
    // current index, so start and a count describe it.
    size_t pending = 0, start = 0;  // a run of triangles not yet sent
    auto flush = [&] {
        if (pending >= 3) SDL_RenderGeometry(renderer_, texture, v + start, int(pending - pending % 3), nullptr, 0);
        pending = 0;
    };
    size_t i = 0;
    for (; i + 6 <= count; i += 6) {
        Quad q;
        int kind = AsQuad(v + i, q);
        if (kind == 0) {
            if (pending == 0) start = i;
            pending += 6;
            continue;
        }
        // Waiting triangles must go out before this quad, or they would be painted over it in the
        // wrong order.
        flush();
        if (kind == 2 || q.color.a == 0) continue;
        ++stats_.blits;
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
            SDL_RenderFillRectF(renderer_, &q.dst);
            continue;
        }
        float u0 = std::min(q.uvMin.x, q.uvMax.x), u1 = std::max(q.uvMin.x, q.uvMax.x);
        float v0 = std::min(q.uvMin.y, q.uvMax.y), v1 = std::max(q.uvMin.y, q.uvMax.y);
        // Uvs become whole source pixels: on a 64-pixel-wide texture, u from 0.25 to 0.75 gives x
        // 16 and width 32. Rounding absorbs small float errors.
        SDL_Rect src{int(std::lround(u0 * float(tw))), int(std::lround(v0 * float(th))), 0, 0};
        src.w = int(std::lround(u1 * float(tw))) - src.x;
        src.h = int(std::lround(v1 * float(th))) - src.y;
        if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th) {
            // Uvs outside the image (a texture offset): the triangles wrap as SDL samples them.
            SDL_RenderGeometry(renderer_, texture, v + i, 6, nullptr, 0);
            continue;
        }
        int flip = (q.uvMin.x > q.uvMax.x ? SDL_FLIP_HORIZONTAL : 0) | (q.uvMin.y > q.uvMax.y ? SDL_FLIP_VERTICAL : 0);
        SDL_Texture* draw = texture;
        const SDL_Rect* from = &src;
        SDL_FRect dst = q.dst;
        int w = int(std::lround(dst.w)), h = int(std::lround(dst.h));
        // Larger sizes are left to the scaled blit, which bounds the memory one copy can take.
        if ((w != src.w || h != src.h) && w > 0 && h > 0 && w <= 4096 && h <= 4096) {
            if (SDL_Texture* copy = ScaledCopy(*picture, src, w, h)) {
                draw = copy;
                // The copy holds just the source part at its final size, so it is drawn whole.
                // Snapping the target to whole pixels keeps that 1:1: x 10.4 with width 20.3
                // becomes x 10 and width 20.
                from = nullptr;
                dst = {std::round(dst.x), std::round(dst.y), float(w), float(h)};
            }
        }
        // An opaque picture at full alpha covers what is below: no blending needed.
        bool cover = picture->opaque && !additive && q.color.a == 255;
        SDL_SetTextureColorMod(draw, q.color.r, q.color.g, q.color.b);
        SDL_SetTextureAlphaMod(draw, q.color.a);
        SDL_SetTextureBlendMode(draw, cover ? SDL_BLENDMODE_NONE : blend);
        SDL_RenderCopyExF(renderer_, draw, from, &dst, 0, nullptr, SDL_RendererFlip(flip));
        if (draw != texture) {
            SDL_SetTextureColorMod(draw, 255, 255, 255);
            SDL_SetTextureAlphaMod(draw, 255);
        }
    }
    // A count that is not a multiple of 6 leaves a tail. With 9 vertices the loop handles 6, and
    // the last triangle joins the waiting run or starts one.
    if (i < count) {
        if (pending == 0) start = i;
        pending += count - i;
    }
    // An opaque blit may have switched blending off on this texture, so the item's mode is put
    // back before the last triangles.
    if (texture) SDL_SetTextureBlendMode(texture, blend);
    flush();
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // FillRect and OutlineRect do not set a blend mode, so they depend on this reset for their
    // translucent colours.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderBackend::Render(const DrawList& list) {
    stats_ = {};
    // Advanced before drawing, so requests for scaled copies made below are stamped with the
    // current frame.
    ++frame_;
    if (frame_ % kScaledCopyLifetime == 0) DropUnusedCopies();
    if (!viewportSet_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        viewport_ = {0, 0, float(w), float(h)};
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& item : list.items) DrawItemNow(list, item);
    // The last item may have left its own clip behind; the overlay starts from the full viewport.
    SetClip(nullptr);
    for (const auto& item : list.overlay) DrawOverlayItem(list, item);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Runs once per kScaledCopyLifetime frames, so an unused copy stays for more than one lifetime and
// at most two before it is destroyed.
void SdlRenderBackend::DropUnusedCopies() {
    for (auto* e : store_->entries)
        for (Picture* p : {&e->normal, &e->grey})
            std::erase_if(p->scaled, [&](auto& kv) {
                if (kv.second.lastFrame + kScaledCopyLifetime >= frame_) return false;
                if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
                return true;
            });
}

void SdlRenderBackend::DrawItemNow(const DrawList& list, const DrawItem& item) {
    if (item.vertices.size() < 3) return;
    ++stats_.items;
    Resolved res = Resolve(item);

    Vector2 uvScale{1, 1}, uvOffset{0, 0};
    // Tiling and offset from the material apply to sprites only. With scale 2 and offset 0.5, u
    // 0.25 becomes 1.
    if (item.material && std::holds_alternative<std::shared_ptr<const Sprite>>(item.texture)) {
        uvScale = item.material->mainTextureScale();
        uvOffset = item.material->mainTextureOffset();
    }
    // One buffer is reused across items to save allocations. DrawPlaceholder copies from it and
    // DrawText builds its own vertices, so neither overwrites it during an item.
    auto& out = scratch_;
    out.clear();
    out.reserve(item.vertices.size());
    for (const auto& v : item.vertices) {
        Vector2 p = list.ReferenceToScreen({v.position.x, v.position.y});
        Vector2 uv{v.uv.x * uvScale.x + uvOffset.x, v.uv.y * uvScale.y + uvOffset.y};
        out.push_back({{p.x + viewport_.x, p.y + viewport_.y}, ToSdl(v.color), SdlUv(uv)});
    }
    // Leftover vertices that do not complete a triangle are ignored.
    size_t n = out.size() - out.size() % 3;
    if (item.clipped) {
        Rect c = item.clip;
        // Reference space has its origin at the bottom, so the rectangle's yMax is its top edge,
        // and that corner becomes the top-left on screen.
        Vector2 tl = list.ReferenceToScreen({c.x, c.yMax()});
        Rect px{tl.x + viewport_.x, tl.y + viewport_.y, c.width * list.screenScale, c.height * list.screenScale};
        SetClip(&px);
    } else {
        SetClip(nullptr);
    }
    stats_.triangles += int(n / 3);
    if (res.placeholder) {
        out.resize(n);
        DrawPlaceholder(out, res.name, list.screenScale);
        return;
    }
    Submit(res.picture, out.data(), n, Additive(item));
}

void SdlRenderBackend::DrawPlaceholder(const std::vector<SDL_Vertex>& vertices, const std::string& name, float screenScale) {
    ++stats_.placeholders;
    // The item's own shape in grey, keeping its alpha, then an outline and the name over its bounds.
    std::vector<SDL_Vertex> grey = vertices;
    // The bounds start inverted, so the first vertex replaces them.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    float alpha = 0;
    for (auto& v : grey) {
        alpha = std::max(alpha, v.color.a / 255.f);
        v.color = {150, 150, 150, v.color.a};
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    Submit(nullptr, grey.data(), grey.size(), false);
    // An invisible or flat shape gets no outline or label.
    if (alpha <= 0 || maxX <= minX || maxY <= minY) return;
    Rect box{minX, minY, maxX - minX, maxY - minY};
    OutlineRect(box, {0.35f, 0.35f, 0.35f, alpha});
    if (name.empty()) return;
    // The last path segment is the useful part of a resource name ("LoadSprite/coin" -> "coin").
    std::string label = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    (void)screenScale;
    // Text takes 30% of the height or 20% of the width, whichever is smaller, between 8 and 48
    // pixels: a 100 by 60 box gives 18.
    int size = int(std::clamp(std::min(box.height * 0.3f, box.width * 0.2f), 8.f, 48.f));
    DrawText(label, box, size, {1, 1, 1, alpha}, TextAnchor::MiddleCenter);
}

void SdlRenderBackend::FillRect(Rect p, Color c) {
    SDL_FRect r{p.x, p.y, p.width, p.height};
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderBackend::OutlineRect(Rect p, Color c) {
    SDL_FRect r{p.x, p.y, p.width, p.height};
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderDrawRectF(renderer_, &r);
}

// Lays the text out in the box and draws it as quads from the font atlas. Text too tall for the
// box still shows past its edges, because vertical overflow is on and the current clip is left as
// it is.
void SdlRenderBackend::DrawText(const std::string& text, Rect p, int pixelSize, Color color, TextAnchor anchor) {
    if (text.empty() || p.width <= 0 || p.height <= 0) return;
    TextGenerationSettings s;
    s.fontSize = std::max(1, pixelSize);
    s.color = color;
    s.alignment = anchor;
    s.rectSize = {p.width, p.height};
    s.pivot = {0.5f, 0.5f};
    s.richText = false;
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextMesh mesh = TextLayout::Generate(text, s);
    if (!mesh.atlas || mesh.vertices.empty()) return;
    auto atlas = mesh.atlas->texture();
    // Going through CpuPicture uploads the atlas again when its version has changed.
    Picture* picture = atlas ? CpuPicture(*atlas, false) : nullptr;
    if (!picture) return;
    // The pivot is the middle of the box, so glyph positions are offsets from its centre. They
    // point upwards while screen y grows downwards, hence the subtraction.
    float cx = p.x + p.width / 2, cy = p.y + p.height / 2;
    std::vector<SDL_Vertex> out;
    out.reserve(mesh.vertices.size());
    for (const auto& v : mesh.vertices)
        out.push_back({{cx + v.position.x, cy - v.position.y}, ToSdl(v.color), SdlUv(v.uv)});
    Submit(picture, out.data(), out.size(), false);
}

void SdlRenderBackend::DrawOverlayItem(const DrawList& list, const OverlayItem& item) {
    Vector2 tl = list.OverlayToScreen({item.rect.x, item.rect.y});
    Rect p{tl.x + viewport_.x, tl.y + viewport_.y, item.rect.width * list.screenScale, item.rect.height * list.screenScale};
    // A row 40 pixels high at scale 1 gives min(24, 30) = 24, and the result stays between 8 and
    // 48.
    int textSize = int(std::clamp(std::min(p.height * 0.6f, 30.f * list.screenScale), 8.f, 48.f));
    using K = OverlayItem::Kind;
    switch (item.kind) {
        case K::Area:
            break;
        case K::Box:
            FillRect(p, {0.08f, 0.08f, 0.1f, 0.85f});
            OutlineRect(p, {0.6f, 0.6f, 0.65f, 1});
            // The title gets a strip at the top of the box, 32 pixels high for text size 20 unless
            // the box is lower.
            DrawText(item.text, {p.x, p.y, p.width, std::min(p.height, textSize * 1.6f)}, textSize, Color::White(), TextAnchor::UpperCenter);
            break;
        case K::Label:
            DrawText(item.text, p, textSize, item.tint, TextAnchor::MiddleLeft);
            break;
        case K::Button:
            FillRect(p, {0.25f, 0.27f, 0.32f, 0.95f});
            OutlineRect(p, {0.75f, 0.75f, 0.8f, 1});
            DrawText(item.text, p, textSize, Color::White(), TextAnchor::MiddleCenter);
            break;
        case K::TextField:
            FillRect(p, {0.95f, 0.95f, 0.95f, 1});
            OutlineRect(p, {0.3f, 0.3f, 0.3f, 1});
            // The text is inset by 4 pixels on either side, which takes 8 off the width.
            DrawText(item.text, {p.x + 4, p.y, p.width - 8, p.height}, textSize, Color::Black(), TextAnchor::MiddleLeft);
            break;
        case K::ScrollView:
            OutlineRect(p, {0.5f, 0.5f, 0.55f, 1});
            break;
        case K::Texture: {
            // Drawn as an ordinary item, so it shares the sprite cache and the placeholder
            // handling.
            DrawItem quad;
            quad.texture = std::shared_ptr<const Sprite>(item.sprite);
            // Overlay rect to reference space (bottom-left origin) as one quad.
            float x0 = item.rect.x, x1 = item.rect.x + item.rect.width;
            // Flips y: with a reference height of 1080, a rect at y 100 and 50 high spans 930 to
            // 980.
            float y1 = list.referenceSize.y - item.rect.y, y0 = y1 - item.rect.height;
            auto vert = [&](float x, float y, float u, float v) { return UIVertex{{x, y, 0}, item.tint, {u, v}}; };
            // This order is the a, b, c, c, d, a that AsQuad recognises, so the picture can go out
            // as one blit.
            quad.vertices = {vert(x0, y0, 0, 0), vert(x0, y1, 0, 1), vert(x1, y1, 1, 1),
                             vert(x1, y1, 1, 1), vert(x1, y0, 1, 0), vert(x0, y0, 0, 0)};
            if (!item.sprite) {
                FillRect(p, item.tint);
                break;
            }
            DrawItemNow(list, quad);
            break;
        }
    }
}

}  // namespace engine
