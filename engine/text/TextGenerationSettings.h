#pragma once
// What a text layout needs besides the text itself.
#include <string>

#include "engine/core/Math.h"
#include "engine/text/Font.h"

namespace engine {

// Where the block of lines sits in the rect: vertical (upper/middle/lower) × horizontal per line.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
    std::string font;  // Font::Get name; "" is the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Align lines by their ink (glyph boxes) instead of their pen advance.
    bool alignByGeometry = false;
    // Multiplies the distance between baselines.
    float lineSpacing = 1;
    // Wrap breaks lines at the rect width (after spaces, around CJK characters, inside a word
    // only when the word alone is wider than the rect). A rect width <= 0 never wraps.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate hides the lines that reach below the rect (never the first line; a rect height
    // <= 0 hides nothing). Hidden characters keep their six degenerate vertices.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Best fit: the largest whole size in [min, max] at which every line fits the rect (the
    // rect must have a positive width and height, otherwise fontSize is used); min when none
    // fits. <size=N> tags and quad sizes scale with usedSize / fontSize.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool richText = true;
    Vector2 rectSize;                 // width, height
    Vector2 pivot{0.5f, 0.5f};        // the rect's origin, as a fraction of its size

    bool operator==(const TextGenerationSettings&) const = default;
};

}  // namespace engine
