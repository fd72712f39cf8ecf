/*
 * Reads the pixel size out of encoded PNG or JPEG bytes, builds sprites from them and shares one
 * sprite per resource name. FromImageBytes asks ReadImageSize for the size, applies the caps and
 * only then keeps the bytes. Load puts this behind a cache that remembers failures too, and both
 * description readers go through the same cache, replacing a null with a placeholder. Cached
 * sprites are shared, so a setter called on one affects the other users of that name.
 */
#include "engine/ui/Sprite.h"

#include <map>

#include "engine/core/JsonTree.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Resources.h"

namespace engine {
namespace {

// The transparent std::less<> lets ReadNamed look up a string_view without building a string. As a
// function static, the map is constructed on first use, whatever the order of static
// initialisation.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;  // null: known missing
    return cache;
}

ENGINE_ON_RESET(EngineSprites) { Cache().clear(); }

// Each byte goes through uint8_t first, since a plain char above 0x7F may be negative and would
// smear ones over the higher bits. The caller guarantees that at + 3 is inside the view. Bytes 00
// 00 01 00 give 256.
uint32_t BigEndian32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}
int BigEndian16(std::string_view b, size_t at) { return int(uint8_t(b[at])) << 8 | int(uint8_t(b[at + 1])); }

}  // namespace

// On false, width and height may already have been overwritten, so use them only after true.
bool ReadImageSize(std::string_view b, int& width, int& height) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // The PNG signature takes 8 bytes and the chunk length 4, so the chunk type sits at 12, the
    // width at 16 and the height at 20: 24 bytes are enough.
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view(kPng, 8) && b.substr(12, 4) == "IHDR") {
        // A value with the top bit set turns negative as an int and is rejected by the test for
        // positive sizes.
        width = int(BigEndian32(b, 16));
        height = int(BigEndian32(b, 20));
        return width > 0 && height > 0;
    }
    if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8) {
        // Walk the marker segments up to a start-of-frame segment, which holds the size.
        size_t i = 2;
        while (i + 4 <= b.size()) {
            if (uint8_t(b[i]) != 0xFF) return false;
            uint8_t marker = uint8_t(b[i + 1]);
            if (marker == 0xFF) { ++i; continue; }              // fill byte
            // These markers stand alone with no length field, so only their two bytes are skipped.
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) { i += 2; continue; }
            if (marker == 0xD9 || marker == 0xDA) return false;  // end of image, start of scan: no frame seen
            int length = BigEndian16(b, i + 2);
            // C4, C8 and CC fall inside the range but are not frame headers: Huffman tables, a
            // reserved code and arithmetic-coding conditioning.
            bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (isFrame) {
                // Marker, length and one precision byte take five bytes, then come the height and
                // the width, two bytes each, ending at i + 9.
                if (i + 9 > b.size()) return false;
                height = BigEndian16(b, i + 5);
                width = BigEndian16(b, i + 7);
                return width > 0 && height > 0;
            }
            // The length counts its own two bytes but not the marker's two: a segment at 2 with
            // length 16 puts the next marker at 20.
            i += 2 + size_t(length);
        }
    }
    return false;
}

std::shared_ptr<Sprite> Sprite::FromImageBytes(std::string name, std::string bytes) {
    int w = 0, h = 0;
    if (!ReadImageSize(bytes, w, h)) {
        Debug::LogError("Sprite \"" + name + "\": the bytes are not a PNG or JPEG image");
        return nullptr;
    }
    // Refused on the header's word, before anything is decoded or kept.
    if (w > kMaxImageSide || h > kMaxImageSide || static_cast<long long>(w) * h > kMaxImagePixels) {
        // Both caps apply: 8192 x 2048 is exactly 16777216 pixels and passes, while 8192 x 4096
        // fits the side cap but fails on area.
        Debug::LogError("Sprite \"" + name + "\": " + std::to_string(w) + "x" + std::to_string(h) +
                        " is beyond the size cap (" + std::to_string(kMaxImageSide) + " a side, " +
                        std::to_string(kMaxImagePixels) + " pixels); refused");
        return nullptr;
    }
    auto s = Create(std::move(name), w, h);
    s->bytes_ = std::move(bytes);
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height) {
    auto s = std::make_shared<Sprite>();
    s->name_ = std::move(name);
    s->width_ = std::max(0, width);
    s->height_ = std::max(0, height);
    s->rect_ = {0, 0, float(s->width_), float(s->height_)};
    return s;
}

std::shared_ptr<Sprite> Sprite::Placeholder(const std::string& name) {
    auto s = Create(name, 100, 100);
    s->placeholder_ = true;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourceName) {
    auto& cache = Cache();
    // A hit may be null, which means the name failed before; returning it here keeps the disk and
    // the log from being touched again until the cache is cleared.
    if (auto it = cache.find(resourceName); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (auto bytes = Resources::LoadBytes(resourceName)) {
        // The sprite is named by the last path part, "coin" for "LoadSprite/coin", while the cache
        // key stays the full name.
        auto slash = resourceName.find_last_of('/');
        std::string shortName = slash == std::string::npos ? resourceName : resourceName.substr(slash + 1);
        sprite = FromImageBytes(shortName, std::move(*bytes));
    } else {
        Debug::LogWarning("Sprite.Load: no image at \"" + resourceName + "\"");
    }
    // Stored even when null, so that a failure is remembered as well.
    cache[resourceName] = sprite;
    return sprite;
}

void Sprite::ClearCache() { Cache().clear(); }

namespace {
// A sprite named in a description: null for null; a placeholder, logged, for a missing picture.
// A layout names the same few pictures many times: a name loaded before is found without a copy.
void ReadNamed(std::string_view name, std::shared_ptr<Sprite>& out, ReadContext& ctx) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) out = it->second;
    else out = Sprite::Load(std::string(name));
    if (!out) {
        Debug::LogWarning(ctx.where + ": sprite \"" + std::string(name) + "\" is missing; a placeholder is drawn");
        // The placeholder is not put in the cache, so Load still answers null for this name and
        // each field naming it gets its own placeholder.
        out = Sprite::Placeholder(std::string(name));
    }
}
}  // namespace

bool FieldTraits<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& out, ReadContext& ctx) {
    if (j.is_null()) { out = nullptr; return true; }
    if (!j.is_string()) return false;
    ReadNamed(j.get_ref<const std::string&>(), out, ctx);
    return true;
}

bool FieldTraits<std::shared_ptr<Sprite>>::ReadTree(const JsonTreeValue& j, std::shared_ptr<Sprite>& out, ReadContext& ctx) {
    if (j.e.is_null()) { out = nullptr; return true; }
    std::string_view name;
    if (j.e.get(name) != simdjson::SUCCESS) return false;  // as TreeAs takes a text
    ReadNamed(name, out, ctx);
    return true;
}

}  // namespace engine
