#pragma once
// Font: one FreeType face with its glyph metrics and its atlas, found by name and cached.
//
// Names: "" (or "Default") is the engine's default CJK-capable system font; any other name is a
// resource "Fonts/<name>" (a .ttf or .ttc under the resources root; a name may carry the
// "Fonts/" prefix already). A named font that is missing or unreadable logs one error and falls
// back to the default font; when no default font can be found either (one error), the Font has
// no face: every metric is zero and the layout emits zero-size quads, so nothing crashes.
//
// The default font is the first readable file of DefaultFontCandidates(); failing those, the
// first .ttc/.ttf/.otf under the search root (/usr/share/fonts, walked in sorted order) that has
// both Latin and CJK glyphs.
//
// Sizes are whole pixels, clamped to [1, kMaxPixelSize]. Bold and italic are synthesised from the
// regular outline (emboldened outline, sheared outline). Fonts live until the engine is reset;
// the main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/FontAtlas.h"

struct FT_FaceRec_;

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

inline bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
inline bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }
inline FontStyle MakeFontStyle(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}

// Pixel metrics of one glyph at one size: y up from the baseline, x right from the pen.
struct GlyphMetrics {
    float advance = 0;
    float left = 0;    // pen to the ink's left edge (bearing x)
    float top = 0;     // baseline to the ink's top edge (bearing y)
    float width = 0;   // ink box
    float height = 0;
};

// A glyph's place in the atlas: the pixel block and where the bitmap sits relative to the pen.
struct AtlasGlyph {
    bool inAtlas = false;  // false: empty ink (a space) or no room in the atlas
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas
    int left = 0, top = 0;                    // bitmap offset from pen / baseline (y up)
};

struct LineMetrics {
    float ascender = 0;   // baseline to the top of the line, positive
    float descender = 0;  // baseline to the bottom of the line, positive
    float lineHeight = 0; // baseline-to-baseline distance at line spacing 1
};

class Font {
public:
    static constexpr int kMaxPixelSize = 512;

    // Cached per name; never null.
    static Font* Get(std::string_view name);
    static Font* Default() { return Get(""); }

    // Where the default font is looked for. Tests may replace the search; a reset restores it.
    static std::vector<std::filesystem::path> DefaultFontCandidates();
    static void SetDefaultFontSearch(std::vector<std::filesystem::path> candidates, std::filesystem::path searchRoot);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    // The file the face came from; empty without a face.
    const std::filesystem::path& path() const { return path_; }
    bool valid() const { return face_ != nullptr; }
    bool HasGlyph(char32_t codepoint) const;

    const GlyphMetrics& Metrics(char32_t codepoint, int pixelSize, FontStyle style);
    const LineMetrics& Line(int pixelSize);
    // Rasterises the glyph into the atlas on first use.
    const AtlasGlyph& Rasterise(char32_t codepoint, int pixelSize, FontStyle style);

    FontAtlas& atlas() { return atlas_; }
    const FontAtlas& atlas() const { return atlas_; }

    static int ClampSize(int pixelSize);

private:
    Font(std::string name, FT_FaceRec_* face, std::filesystem::path path);
    // Loads the glyph into the face's slot at the size, styled; false if FreeType refuses.
    bool Load(char32_t codepoint, int pixelSize, FontStyle style, bool render);
    static uint64_t Key(char32_t codepoint, int pixelSize, FontStyle style);

    std::string name_;
    FT_FaceRec_* face_ = nullptr;
    std::filesystem::path path_;
    int currentSize_ = 0;
    FontAtlas atlas_;
    std::unordered_map<uint64_t, GlyphMetrics> metrics_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::unordered_map<int, LineMetrics> lines_;

    friend struct FontStore;
};

}  // namespace engine
