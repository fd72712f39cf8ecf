/*
 * Packs glyph bitmaps into one Alpha8 texture, left to right along shelves stacked from the top.
 * Allocate finds a position, opening a shelf or calling Grow when the block does not fit, and
 * Write then copies the pixels there. Both rely on the shelf cursor and the shared texture, and
 * blocks are not freed or moved once placed.
 */
#include "engine/text/FontAtlas.h"

#include <cstddef>
#include <cstring>

namespace engine {
namespace {
constexpr int kPad = 1;
constexpr int kReserved = 2;  // the transparent corner block at (0, 0)
}  // namespace

FontAtlas::FontAtlas() : texture_(std::make_shared<CpuTexture>()) {
    texture_->format = CpuTexture::Format::Alpha8;
    texture_->width = kInitialSize;
    texture_->height = kInitialSize;
    texture_->pixels.assign(size_t(kInitialSize) * kInitialSize, 0);
    texture_->version = 1;
    // The first block starts at x = 3 on shelf 0, right of the reserved 2x2 corner, so no glyph
    // covers the transparent pixel.
    cursorX_ = kReserved + kPad;
    shelfHeight_ = kReserved;
}

bool FontAtlas::Grow() {
    CpuTexture& t = *texture_;
    if (t.width >= kMaxSize && t.height >= kMaxSize) return false;
    // A square atlas widens first, then the height catches up: 256x256, 512x256, 512x512.
    if (t.height < t.width || t.width >= kMaxSize) {
        // Same row length: the new rows are simply appended.
        t.height *= 2;
        t.pixels.resize(size_t(t.width) * size_t(t.height), 0);
    } else {
        // Widening changes the row stride, so rows move to new offsets and need a fresh buffer.
        int newWidth = t.width * 2;
        std::vector<uint8_t> grown(size_t(newWidth) * size_t(t.height), 0);
        for (int y = 0; y < t.height; ++y)
            std::memcpy(&grown[size_t(y) * newWidth], &t.pixels[size_t(y) * t.width], size_t(t.width));
        t.pixels.swap(grown);
        t.width = newWidth;
    }
    ++t.version;
    ++sizeVersion_;
    return true;
}

bool FontAtlas::Allocate(int w, int h, int& outX, int& outY) {
    if (w <= 0 || h <= 0 || w + kPad > kMaxSize || h + kPad > kMaxSize) return false;
    for (;;) {
        // Fits on the current shelf?
        if (cursorX_ + w + kPad <= width() && shelfY_ + std::max(shelfHeight_, h) + kPad <= height()) {
            outX = cursorX_;
            outY = shelfY_;
            cursorX_ += w + kPad;
            shelfHeight_ = std::max(shelfHeight_, h);
            return true;
        }
        // Open a new shelf below.
        int nextY = shelfY_ + shelfHeight_ + kPad;
        if (w + kPad <= width() && nextY + h + kPad <= height()) {
            shelfY_ = nextY;
            shelfHeight_ = 0;
            cursorX_ = 0;
            continue;
        }
        // A failed Grow leaves the cursor alone, so a smaller block may still fit later.
        if (!Grow()) return false;
    }
}

void FontAtlas::Write(int x, int y, int w, int h, const uint8_t* src, int pitch) {
    CpuTexture& t = *texture_;
    if (!src || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > t.width || y + h > t.height) return;
    for (int row = 0; row < h; ++row)
        std::memcpy(&t.pixels[size_t(y + row) * size_t(t.width) + size_t(x)], src + std::ptrdiff_t(row) * pitch, size_t(w));
    ++t.version;
}

}  // namespace engine
