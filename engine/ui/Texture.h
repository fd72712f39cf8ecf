#pragma once
// What a draw item is textured with: nothing (a flat colour), a sprite, or a texture whose pixels
// live on the CPU (a font atlas, a texture made at run time). Renderers upload CPU textures and
// upload them again when their version changes.
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace engine {

class Sprite;

class CpuTexture {
public:
    enum class Format { Rgba32, Alpha8 };

    int width = 0;
    int height = 0;
    Format format = Format::Rgba32;
    // Rows from the top, tightly packed (4 bytes per pixel for Rgba32, 1 for Alpha8).
    std::vector<uint8_t> pixels;
    // Raised by whoever changes the pixels; a renderer re-uploads when it differs from its copy.
    uint64_t version = 0;
    // A slot for the renderer's own handle (an uploaded texture); opaque to everything else.
    mutable std::shared_ptr<void> rendererData;
};

using TextureRef = std::variant<std::monostate, std::shared_ptr<const Sprite>, std::shared_ptr<const CpuTexture>>;

}  // namespace engine
