#pragma once
// Sprite: an image by name with its pixel size, pivot and, for nine-slicing, a border.
//
// A sprite keeps its encoded image bytes (PNG or JPEG); nothing here decodes them, so sprites work
// headless. The pixel size is read from the image header. Renderers decode and upload on first
// draw and keep their handle in rendererData.
//
// Sprite::Load("LoadSprite/coin") loads by resource name and caches; a missing or unreadable
// image gives null and a warning (once per name). Descriptions give a sprite by resource name;
// a missing one there becomes a placeholder sprite that keeps the name, so the panel still draws
// a labelled box where the art belongs.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Sprite {
public:
    // The largest image accepted, like a download's byte cap: a header claiming more is refused
    // before anything is decoded (a 8192 x 8192 image alone decodes to 256 MB).
    static constexpr int kMaxImageSide = 8192;
    static constexpr long long kMaxImagePixels = 4096LL * 4096;
    // Reads the pixel size from PNG (IHDR) or JPEG (SOF) bytes; null and an error log when the
    // bytes are neither or the size is beyond the cap. The pivot is centred, the rect the whole image.
    static std::shared_ptr<Sprite> FromImageBytes(std::string name, std::string bytes);
    // A sprite of a given pixel size with no image (drawn as a flat or placeholder box).
    static std::shared_ptr<Sprite> Create(std::string name, int width, int height);
    static std::shared_ptr<Sprite> Load(const std::string& resourceName);
    // A stand-in for missing art: the given name, a 100 x 100 size, no bytes, placeholder() true.
    static std::shared_ptr<Sprite> Placeholder(const std::string& name);
    static void ClearCache();

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The region of the image the sprite covers, in pixels from the bottom-left.
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    // Normalised pivot (0.5, 0.5 is the centre).
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }
    // Nine-slice border in pixels: left, bottom, right, top.
    Vector4 border() const { return border_; }
    void SetBorder(Vector4 b) { border_ = b; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0 ? ppu : 100.f; }
    const std::string& bytes() const { return bytes_; }
    bool placeholder() const { return placeholder_; }

    // The renderer's handle for the decoded image; opaque to everything else.
    mutable std::shared_ptr<void> rendererData;

private:
    std::string name_;
    int width_ = 0, height_ = 0;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    Vector4 border_;
    float pixelsPerUnit_ = 100.f;
    std::string bytes_;
    bool placeholder_ = false;
};

// Reads the pixel size of PNG or JPEG bytes without decoding; false if neither.
bool ReadImageSize(std::string_view bytes, int& width, int& height);

// A sprite field in a description is its resource name: "sprite": "LoadSprite/coin".
template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
    static bool Read(const Json& j, std::shared_ptr<Sprite>& out, ReadContext& ctx);
    static bool ReadTree(const JsonTreeValue& j, std::shared_ptr<Sprite>& out, ReadContext& ctx);
    static void Copy(const std::shared_ptr<Sprite>& s, std::shared_ptr<Sprite>& d, const CopyMap&) { d = s; }
};

}  // namespace engine
