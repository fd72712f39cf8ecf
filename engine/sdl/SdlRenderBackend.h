#pragma once
// SdlRenderBackend: draws a DrawList with an SDL_Renderer.
//
// Items are drawn in list order as triangle lists, so fill amounts (radial too), rotation and
// scale arrive as the vertices already carry them, and vertex colours are final (colour, tint,
// canvas-group alpha). Per item:
//   - texture: a sprite's PNG/JPEG bytes are decoded with SDL2_image once and kept as an
//     SDL_Texture in the sprite's rendererData; a CPU texture (a font atlas, a texture made at run
//     time) is uploaded, and uploaded again when its version changes;
//   - grey: the texture is drawn from a greyscale copy (equal channels), times the vertex colour;
//   - a placeholder sprite (missing art) or one whose bytes cannot be decoded (logged once) is
//     drawn as a grey box with its name; a sprite made without an image is a flat box;
//   - "Particles/Additive" materials blend additively, everything else alpha-blends;
//   - a clipped item is drawn inside its clip rectangle (SDL_RenderSetClipRect), and nothing
//     ever draws outside the letterboxed viewport.
// Then the overlay items, text laid out by the engine's TextLayout with the default font.
//
// Speed (the software renderer maps textured triangles pixel by pixel, many times slower than
// its blits): axis-aligned one-colour quads (images, glyphs, sprites) are drawn as blits or
// filled rectangles, only the rest (radial fills, turned quads) as SDL_RenderGeometry triangles;
// opaque pictures at full alpha are copied without blending; and a quad drawn at the same size
// for two frames or more is blitted 1:1 from a linearly pre-scaled copy (kept while used, dropped
// after kScaledCopyLifetime frames without use). Each picture keeps its pixels for those copies.
//
// Texture handles never outlive the renderer: destroying the backend frees every texture it
// made, and handles left in sprites become inert.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

enum class TextAnchor;
class Sprite;
class CpuTexture;
struct DrawItem;
struct OverlayItem;

class SdlRenderBackend : public RenderBackend {
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Where the reference picture lands in output pixels; the list's screen space starts at its
    // top-left corner. Default: the whole output.
    void SetViewport(Rect pixels);
    Rect viewport() const { return viewport_; }
    // Limits every later drawing to this rectangle of the output, in pixels (none: the viewport
    // alone), so a caller that needs a small part of a frame pays for that part only.
    void SetRegion(std::optional<Rect> pixels) { region_ = pixels; }

    void Render(const DrawList& list) override;

    struct Stats {
        int items = 0;
        int triangles = 0;
        int placeholders = 0;
        int uploads = 0;  // textures decoded or uploaded this frame
        int blits = 0;    // quads drawn as blits or filled rectangles instead of triangles
    };
    const Stats& lastFrame() const { return stats_; }

    // Opaque: a texture this backend made, possibly with its greyscale copy.
    struct Entry;
    struct Store;
    struct Picture;

private:
    // Frames a pre-scaled copy lives without being drawn.
    static constexpr uint64_t kScaledCopyLifetime = 120;

    struct Resolved {
        Picture* picture = nullptr;
        bool placeholder = false;
        std::string name;
    };
    Resolved Resolve(const DrawItem& item);
    // Null when the picture cannot be had (a sprite that does not decode is logged once).
    Picture* SpritePicture(const Sprite& sprite, bool grey);
    Picture* CpuPicture(const CpuTexture& texture, bool grey);
    std::shared_ptr<Entry> EntryIn(std::shared_ptr<void>& slot);
    bool Upload(Picture& picture, SDL_Surface* rgba);
    SDL_Texture* ScaledCopy(Picture& picture, const SDL_Rect& src, int width, int height);
    void DropUnusedCopies();

    void DrawItemNow(const DrawList& list, const DrawItem& item);
    // Draws a triangle list in window pixels with SDL's uvs.
    void Submit(Picture* picture, const SDL_Vertex* vertices, size_t count, bool additive);
    void DrawPlaceholder(const std::vector<SDL_Vertex>& vertices, const std::string& name, float screenScale);
    void DrawOverlayItem(const DrawList& list, const OverlayItem& item);
    // Lays out text with the engine's text layout in a window-pixel rectangle (top-left origin).
    void DrawText(const std::string& text, Rect pixels, int pixelSize, Color color, TextAnchor anchor);
    void FillRect(Rect pixels, Color color);
    void OutlineRect(Rect pixels, Color color);
    void SetClip(const Rect* pixels);

    SDL_Renderer* renderer_;
    Rect viewport_;
    bool viewportSet_ = false;
    std::optional<Rect> region_;
    std::shared_ptr<Store> store_;
    std::vector<SDL_Vertex> scratch_;
    uint64_t frame_ = 0;
    Stats stats_;
};

}  // namespace engine
