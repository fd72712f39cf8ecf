#pragma once
// FontAtlas: the CPU-side texture a font's glyphs are rasterised into: an Alpha8 CpuTexture
// (one byte of coverage per pixel, rows stored top first) that a renderer draws text with. UVs
// follow the toolkit's convention: (0, 0) is the bottom-left corner of the image.
//
// Contract for renderers and meshes:
//   - texture()->version changes whenever pixels or the size change: re-upload the texture then.
//   - The atlas grows (doubling one side at a time, up to kMaxSize) when a glyph does not fit.
//     Pixels already placed keep their pixel position, but normalized UVs of meshes built before
//     the growth are stale: sizeVersion() changes on growth, and a mesh built at an older
//     sizeVersion must be rebuilt.
//   - The top-left pixel is always transparent; EmptyUv() (0, 1) points at it, and quads that
//     must draw nothing from the atlas (inline boxes) use it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace engine {

class FontAtlas {
public:
    static constexpr int kInitialSize = 256;
    static constexpr int kMaxSize = 4096;

    FontAtlas();

    int width() const { return texture_->width; }
    int height() const { return texture_->height; }
    // Pixel (x, y) counted from the top-left.
    uint8_t PixelAt(int x, int y) const { return texture_->pixels[size_t(y) * size_t(width()) + size_t(x)]; }
    std::shared_ptr<const CpuTexture> texture() const { return texture_; }
    uint64_t version() const { return texture_->version; }
    uint64_t sizeVersion() const { return sizeVersion_; }

    // Reserves a w×h block (with a one-pixel gap to its neighbours), growing the atlas if
    // needed. False when it cannot fit even at kMaxSize.
    bool Allocate(int w, int h, int& outX, int& outY);
    // Copies a coverage bitmap (pitch bytes per row) into a block returned by Allocate.
    void Write(int x, int y, int w, int h, const uint8_t* src, int pitch);
    // Normalized UV of a pixel corner (counted from the top-left) at the current size.
    Vector2 Uv(float px, float py) const { return {px / float(width()), 1.f - py / float(height())}; }
    static constexpr Vector2 EmptyUv() { return {0, 1}; }

private:
    bool Grow();
    std::shared_ptr<CpuTexture> texture_;
    // Shelf packing: rows of glyphs; the cursor is on the last shelf.
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
    uint64_t sizeVersion_ = 1;
};

}  // namespace engine
