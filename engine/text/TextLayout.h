#pragma once
// TextLayout: text + settings -> TextMesh, from the font's real glyph metrics. Headless-safe.
//
// Characters are Unicode code points of the UTF-8 input (malformed bytes count as one U+FFFD
// each). "\r\n" ends one line; the '\r' is a zero-width character.
//
// Rich text (settings.richText): <b> </b>, <i> </i>, <size=N> </size>, <color=#RRGGBB[AA]> or
// <color=name> </color> (red, green, blue, white, black, yellow, cyan, magenta, grey, gray,
// orange, purple, brown, lime, navy, olive, teal, silver, maroon, aqua, fuchsia, clear), and the
// inline box <quad name=X size=40 width=1.5 /> (attributes in any order, values optionally
// quoted: name, material, size (default: the current size), width (box width / size, default 1),
// height, x, y (accepted, no effect on the box)); the box is size*width × size, its
// bottom on the baseline. Tag names are case-insensitive. An unclosed tag applies to the end; a
// closing tag with nothing open does nothing; anything else in angle brackets is plain text.
// A tag colour replaces the text colour's rgb; its alpha multiplies the text colour's alpha.
//
// Without a usable font every glyph is a zero-size quad at the pen (see Font.h).
#include <string_view>

#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextMesh.h"

namespace engine {

class TextLayout {
public:
    static TextMesh Generate(std::string_view text, const TextGenerationSettings& settings);
    // Width and height the text wants: unwrapped width, and height wrapped at the rect width.
    static Vector2 PreferredSize(std::string_view text, const TextGenerationSettings& settings);
};

}  // namespace engine
