#pragma once
// Painter: draws a DrawList offscreen with the window build's renderer and gives back the pixels.
//
//   gallery::Painter painter(540, 960);          // an offscreen window of that shape
//   gallery::Pixels shot = painter.Paint(list);  // as the window shows the list
//   painter.Save(shot, "map.png");
//
// The window keeps its own shape (no letterbox bars), so a 720 x 960 painter shows the game as a
// 3:4 phone does. Paint draws over black, as the window's frame does; Coverage draws over nothing,
// so a pixel's alpha says how much the list covered it. Only pixels inside `region` (whole
// picture by default) are drawn and read, which keeps the many small pictures of the screen
// checks cheap.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct DrawList;
}

namespace gallery {

// A box of the picture in pixels: x0 <= x < x1, y0 <= y < y1, top row first.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    PixelBox Intersect(const PixelBox& o) const;
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// RGBA pixels of a box of the picture (the whole picture for a full paint).
struct Pixels {
    PixelBox box;
    std::vector<uint8_t> rgba;  // box.width() * box.height() * 4, rows top first

    bool empty() const { return rgba.empty(); }
    // The pixel at picture coordinates (inside box).
    const uint8_t* At(int x, int y) const { return rgba.data() + (size_t(y - box.y0) * box.width() + (x - box.x0)) * 4; }
    uint8_t Alpha(int x, int y) const { return box.Contains(x, y) ? At(x, y)[3] : 0; }
};

class Painter {
public:
    Painter(int width, int height);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // False when the offscreen window or its renderer could not be made (logged).
    bool ok() const;
    int width() const { return width_; }
    int height() const { return height_; }
    PixelBox whole() const { return {0, 0, width_, height_}; }

    // The list drawn over black.
    Pixels Paint(const engine::DrawList& list, std::optional<PixelBox> region = std::nullopt);
    // The list drawn over transparent pixels.
    Pixels Coverage(const engine::DrawList& list, std::optional<PixelBox> region = std::nullopt);
    // A whole-picture paint written as a PNG; false (logged) when it cannot be written.
    static bool Save(const Pixels& picture, const std::string& path);

private:
    Pixels Draw(const engine::DrawList& list, std::optional<PixelBox> region, bool black);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

}  // namespace gallery
