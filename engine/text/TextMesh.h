#pragma once
// The output of TextLayout::Generate.
//
// vertices: exactly six per code point of the input, in text order: character i owns
// vertices [6i, 6i + 6). A visible glyph is two triangles over its bitmap box, corners in the
// toolkit's quad order: bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
// An inline quad box is the same over the box, with every uv at FontAtlas::EmptyUv() (it draws
// nothing; a picture effect puts the sprite there). Everything else (spaces, newlines, rich-text
// tag characters, hidden lines, glyphs without ink) gets six copies of one point: the pen
// position on its baseline, uv at FontAtlas::EmptyUv(). Positions are in the rect's local space
// (origin at the pivot, y up).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/UIVertex.h"

namespace engine {

struct TextCharInfo {
    int line = 0;
    Vector2 cursorPos;   // pen x before the character, top of its line
    float advance = 0;   // how far the pen moves (0 for tags and newlines)
};

struct TextLineInfo {
    int startCharIdx = 0;
    int charCount = 0;   // including a closing newline
    float topY = 0;      // rect space
    float height = 0;    // baseline-to-baseline with line spacing applied
    float ascent = 0;    // top of the line to its baseline
    float width = 0;     // pen advance without trailing spaces
    bool visible = true; // false when truncated away
};

// An inline box reserved by a <quad .../> tag. The tag's first character ('<') carries the box
// quad (transparent uv); its other characters are degenerate.
struct TextQuadBox {
    int charIndex = 0;   // index of the tag's '<'
    Rect rect;           // x, y = bottom-left in rect space; bottom on the baseline
    std::string name;
    std::string material;
    bool visible = true;
};

struct TextMesh {
    std::vector<UIVertex> vertices;
    std::vector<TextCharInfo> characters;  // one per code point
    std::vector<TextLineInfo> lines;
    std::vector<TextQuadBox> quads;
    float preferredWidth = 0;   // widest line without wrapping, at fontSizeUsed
    float preferredHeight = 0;  // height of all lines as wrapped, at fontSizeUsed
    int lineCount = 0;          // lines after wrapping, hidden ones included
    int visibleLineCount = 0;
    int fontSizeUsed = 0;
    const FontAtlas* atlas = nullptr;  // the font's atlas; lives until the engine is reset
    uint64_t atlasSizeVersion = 0;     // atlas->sizeVersion() the uvs were computed at

    int characterCount() const { return int(characters.size()); }
};

}  // namespace engine
