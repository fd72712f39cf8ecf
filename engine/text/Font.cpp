/*
 * Finds font files, opens them with FreeType, and turns code points into cached metrics and atlas
 * blocks. Font::Get asks FontStore, which owns the fonts and substitutes the default one when a
 * named font cannot be opened. Metrics and Rasterise both go through Load, which leaves its result
 * in the face's single glyph slot, so the values are copied out before the next load. Failed
 * lookups are cached like successful ones, and nothing here locks.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <map>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/Resources.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
const char* const kFontsFolder = "Fonts/";
const char* const kSearchRoot = "/usr/share/fonts";
}  // namespace

// Keeps two maps: owned holds one Font per source, byName maps each requested spelling to it.
// "A.ttf" and "Fonts/A.ttf" are two entries in byName but one font in owned, and a name that
// failed points to the default font.
struct FontStore {
    FT_Library library = nullptr;
    bool libraryFailed = false;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> owned;  // by source: "" or resource name
    std::map<std::string, Font*, std::less<>> byName;
    std::vector<std::unique_ptr<Font>> retired;  // replaced default fonts, kept until a reset
    std::vector<fs::path> candidates = Font::DefaultFontCandidates();
    fs::path searchRoot = kSearchRoot;
    bool atlasFullLogged = false;

    static FontStore& Get() {
        static FontStore store;
        return store;
    }

    // A failure is remembered, so it is logged once and not tried again; Clear leaves both the
    // library and this flag alone.
    FT_Library Library() {
        if (!library && !libraryFailed) {
            if (FT_Init_FreeType(&library) != 0) {
                library = nullptr;
                libraryFailed = true;
                Debug::LogError("Font: FreeType could not be initialised; text is laid out with empty glyphs");
            }
        }
        return library;
    }

    // The caller owns the returned face and must release it, normally by handing it to a Font.
    // Index 0 takes the first face of a .ttc collection.
    FT_Face Open(const fs::path& path) {
        FT_Library lib = Library();
        if (!lib) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
        // Bitmap-only faces are refused, because Load sets arbitrary pixel sizes and styles
        // outlines.
        if (!FT_IS_SCALABLE(face)) {
            FT_Done_Face(face);
            return nullptr;
        }
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        return face;
    }

    // Samples one Latin letter and two common Chinese characters; glyph index 0 means the face
    // lacks the character.
    static bool HasCjk(FT_Face face) {
        return FT_Get_Char_Index(face, 'A') != 0 && FT_Get_Char_Index(face, 0x4E2D) != 0 &&
               FT_Get_Char_Index(face, 0x6587) != 0;
    }

    // The first readable candidate, else the first CJK-capable file under the search root.
    FT_Face OpenDefault(fs::path& chosen) {
        // Candidates only need to open as scalable fonts; the HasCjk test applies just to files
        // found by the search below.
        for (const auto& path : candidates) {
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) continue;
            if (FT_Face face = Open(path)) {
                chosen = path;
                return face;
            }
        }
        std::vector<fs::path> files;
        std::error_code ec;
        if (!searchRoot.empty() && fs::is_directory(searchRoot, ec)) {
            // The error_code overloads keep the walk from throwing: an error while advancing ends
            // it, an error on a single file only skips that file.
            for (auto it = fs::recursive_directory_iterator(searchRoot, fs::directory_options::skip_permission_denied, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                std::error_code fileEc;
                if (!it->is_regular_file(fileEc)) continue;
                std::string ext = it->path().extension().string();
                std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
                if (ext == ".ttc" || ext == ".ttf" || ext == ".otf") files.push_back(it->path());
            }
        }
        // Directory order is unspecified, so sorting makes the choice repeatable for the same set
        // of files.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            FT_Face face = Open(path);
            if (!face) continue;
            if (HasCjk(face)) {
                chosen = path;
                return face;
            }
            FT_Done_Face(face);
        }
        return nullptr;
    }

    Font* Default() {
        auto it = owned.find("");
        if (it != owned.end()) return it->second.get();
        fs::path path;
        FT_Face face = OpenDefault(path);
        if (!face) {
            std::string tried;
            for (const auto& c : candidates) tried += (tried.empty() ? "" : ", ") + c.string();
            Debug::LogError("Font: no CJK-capable font found (tried " + (tried.empty() ? std::string("nothing") : tried) +
                            "; searched " + (searchRoot.empty() ? std::string("nowhere") : searchRoot.string()) +
                            "); text is laid out with empty glyphs");
        }
        // Stored even without a face, so the search and its error are not repeated on each lookup.
        // Plain new is used because the constructor is private and open to this friend, not to
        // make_unique.
        auto font = std::unique_ptr<Font>(new Font("", face, path));
        Font* raw = font.get();
        owned.emplace("", std::move(font));
        return raw;
    }

    Font* Named(std::string_view name) {
        std::string resource = name.starts_with(kFontsFolder) ? std::string(name) : kFontsFolder + std::string(name);
        auto it = owned.find(resource);
        if (it != owned.end()) return it->second.get();
        auto path = Resources::ResolvePath(resource);
        FT_Face face = path ? Open(*path) : nullptr;
        if (!face) {
            Debug::LogError("Font: " + std::string(path ? "cannot read font \"" : "no font \"") + std::string(name) +
                            "\" (resource " + resource + "); using the default font");
            // Nothing is stored under this resource. Get remembers the fallback by requested name,
            // so the same spelling logs once, while a second spelling of the missing font logs
            // again.
            return Default();
        }
        auto font = std::unique_ptr<Font>(new Font(std::string(name), face, *path));
        Font* raw = font.get();
        owned.emplace(resource, std::move(font));
        return raw;
    }

    // Destroys the fonts, so each Font pointer handed out before, and references to its metrics or
    // glyphs, become invalid. The search settings return to their defaults.
    void Clear() {
        byName.clear();
        owned.clear();
        retired.clear();
        candidates = Font::DefaultFontCandidates();
        searchRoot = kSearchRoot;
        atlasFullLogged = false;
    }
};

ENGINE_ON_RESET(Fonts) { FontStore::Get().Clear(); }

Font* Font::Get(std::string_view name) {
    auto& store = FontStore::Get();
    // The transparent comparator lets a string_view be looked up without building a string; one is
    // made only when the name is first stored.
    auto it = store.byName.find(name);
    if (it != store.byName.end()) return it->second;
    Font* font = (name.empty() || name == "Default") ? store.Default() : store.Named(name);
    store.byName.emplace(std::string(name), font);
    return font;
}

std::vector<fs::path> Font::DefaultFontCandidates() {
    return {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    };
}

void Font::SetDefaultFontSearch(std::vector<fs::path> candidates, fs::path searchRoot) {
    auto& store = FontStore::Get();
    store.candidates = std::move(candidates);
    store.searchRoot = std::move(searchRoot);
    // A default font already handed out stays alive (meshes may point at its atlas); later
    // lookups search anew.
    auto it = store.owned.find("");
    if (it == store.owned.end()) return;
    Font* old = it->second.get();
    store.retired.push_back(std::move(it->second));
    store.owned.erase(it);
    // Also drops names that had fallen back to the old default, so those fonts are looked up again
    // as well.
    std::erase_if(store.byName, [old](const auto& entry) { return entry.second == old; });
}

Font::Font(std::string name, FT_FaceRec_* face, fs::path path)
    : name_(std::move(name)), face_(face), path_(std::move(path)) {}

Font::~Font() {
    if (face_) FT_Done_Face(face_);
}

int Font::ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, kMaxPixelSize); }

uint64_t Font::Key(char32_t codepoint, int pixelSize, FontStyle style) {
    // Bits 0 to 20 hold the code point, 21 to 33 the size, and the style starts at 34. 'A' (65) at
    // size 16 in Bold (1) gives 65 + 16 * 2^21 + 2^34. Clamping first makes sizes 600 and 512
    // share a key.
    return uint64_t(codepoint & 0x1FFFFF) | (uint64_t(ClampSize(pixelSize)) << 21) | (uint64_t(style) << 34);
}

bool Font::HasGlyph(char32_t codepoint) const { return face_ && FT_Get_Char_Index(face_, codepoint) != 0; }

bool Font::Load(char32_t codepoint, int pixelSize, FontStyle style, bool render) {
    if (!face_) return false;
    pixelSize = ClampSize(pixelSize);
    // The face keeps its size between calls, so it is set only on a change. Line changes the same
    // face and must keep currentSize_ in step.
    if (currentSize_ != pixelSize) {
        if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0) return false;
        currentSize_ = pixelSize;
    }
    // A code point the face lacks loads glyph 0, the face's "missing glyph" box.
    FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    // Embedded bitmaps are skipped so that the slot holds an outline, which the styling below
    // needs.
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP) != 0) return false;
    if (IsBold(style)) FT_GlyphSlot_Embolden(face_->glyph);
    if (IsItalic(style)) FT_GlyphSlot_Oblique(face_->glyph);
    // Comes after the styling, since rendering replaces the outline in the slot with a bitmap.
    if (render && FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    return true;
}

const GlyphMetrics& Font::Metrics(char32_t codepoint, int pixelSize, FontStyle style) {
    uint64_t key = Key(codepoint, pixelSize, style);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    GlyphMetrics m;
    if (Load(codepoint, pixelSize, style, false)) {
        const FT_GlyphSlot slot = face_->glyph;
        // FreeType gives these values in 64ths of a pixel: an advance of 640 becomes 10.
        m.advance = float(slot->advance.x) / 64.f;
        m.left = float(slot->metrics.horiBearingX) / 64.f;
        m.top = float(slot->metrics.horiBearingY) / 64.f;
        m.width = float(slot->metrics.width) / 64.f;
        m.height = float(slot->metrics.height) / 64.f;
    }
    // If the load failed, zeros are cached. References into an unordered_map survive rehashing, so
    // the result stays valid as the cache grows, for the life of the Font.
    return metrics_.emplace(key, m).first->second;
}

const LineMetrics& Font::Line(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    auto it = lines_.find(pixelSize);
    if (it != lines_.end()) return it->second;
    LineMetrics m;
    if (face_ && (currentSize_ == pixelSize || FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) == 0)) {
        // Recorded here too; otherwise Load could take the face to be at its former size and skip
        // setting it.
        currentSize_ = pixelSize;
        const auto& sm = face_->size->metrics;
        m.ascender = float(sm.ascender) / 64.f;
        // FreeType counts the descender negative below the baseline, so -256 becomes 4.
        m.descender = -float(sm.descender) / 64.f;
        // Keeps lines from overlapping when the font states a small height: ascender 15, descender
        // 4 and height 18 give 19.
        m.lineHeight = std::max(float(sm.height) / 64.f, m.ascender + m.descender);
    }
    return lines_.emplace(pixelSize, m).first->second;
}

const AtlasGlyph& Font::Rasterise(char32_t codepoint, int pixelSize, FontStyle style) {
    uint64_t key = Key(codepoint, pixelSize, style);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    AtlasGlyph g;
    if (Load(codepoint, pixelSize, style, true)) {
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(bitmap.width);
        g.height = int(bitmap.rows);
        // A glyph without ink, such as a space, takes no atlas room and logs nothing; its offsets
        // are still kept.
        if (g.width > 0 && g.height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.pitch > 0) {
            if (atlas_.Allocate(g.width, g.height, g.x, g.y)) {
                atlas_.Write(g.x, g.y, g.width, g.height, bitmap.buffer, bitmap.pitch);
                g.inAtlas = true;
            } else if (!FontStore::Get().atlasFullLogged) {
                // The flag belongs to the store, so one warning covers all fonts until a reset.
                FontStore::Get().atlasFullLogged = true;
                Debug::LogWarning("Font: the atlas of \"" + name_ + "\" is full; further glyphs are drawn empty");
            }
        }
    }
    // A glyph that found no room is cached as such and not tried again.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
