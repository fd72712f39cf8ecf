#pragma once
// Text: a Graphic that draws a string with the text layout (TextLayout.h) in its rect.
//
// The fields are the label's saved state (registered, so descriptions set them and Instantiate
// copies them); change them freely, the mesh is laid out again on the next build whose text,
// settings, rect or atlas size differ from the last one. The graphic colour (Graphic::color) is
// the text colour; rich-text colour tags override it per character.
//
// Description values: the enums take their index or their name ("alignment": "MiddleCenter" or
// 4; "fontStyle": "Bold"; "horizontalOverflow": "Wrap" | "Overflow"; "verticalOverflow":
// "Truncate" | "Overflow"). "bestFit" is accepted for resizeTextForBestFit.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextTarget.h"

namespace engine {

class Text : public Graphic, public ILayoutElement, public ITextTarget {
public:
    std::string text;
    std::string font;  // Font::Get name; "" is the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool supportRichText = true;

    // The layout settings for the current rect (no RectTransform: a zero-size rect at the origin).
    TextGenerationSettings GenerationSettings() const;
    // The current layout, laid out again if anything changed since the last one.
    const TextMesh& mesh();
    // Unwrapped width and height wrapped at the rect width, at the size used (see TextMesh).
    float preferredWidth() { return mesh().preferredWidth; }
    float preferredHeight() { return mesh().preferredHeight; }
    // The font the label draws with (the default font when its own is missing).
    Font* fontAsset() const { return Font::Get(font); }

    TextureRef mainTexture() const override;

    // Layout groups and size fitters size a label by its text; the layout is a cache, so reading
    // it from a const label is fine.
    float PreferredWidth() const override { return const_cast<Text*>(this)->preferredWidth(); }
    float PreferredHeight() const override { return const_cast<Text*>(this)->preferredHeight(); }
    // Input fields show their text through this.
    void SetDisplayedText(const std::string& utf8) override { text = utf8; }

protected:
    void OnPopulateMesh(std::vector<UIVertex>& out) override;

private:
    TextMesh mesh_;
    bool built_ = false;
    std::string builtText_;
    TextGenerationSettings builtSettings_;
};

// Description reading of the layout enums: an index or a name.
ENGINE_ENUM_FIELD(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                  "LowerLeft", "LowerCenter", "LowerRight");
ENGINE_ENUM_FIELD(FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic");
ENGINE_ENUM_FIELD(HorizontalWrapMode, "Wrap", "Overflow");
ENGINE_ENUM_FIELD(VerticalWrapMode, "Truncate", "Overflow");

}  // namespace engine
