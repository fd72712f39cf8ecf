/*
 * Connects a label's fields to the text layout and caches the resulting mesh. GenerationSettings
 * copies the fields and rect into one value, mesh() compares it with the settings of the last
 * build, and OnPopulateMesh appends the cached vertices. Field edits therefore need no
 * notification: the next mesh() call finds them.
 */
#include "engine/text/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

TextGenerationSettings Text::GenerationSettings() const {
    TextGenerationSettings s;
    s.font = font;
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.color = color;
    s.alignment = alignment;
    s.alignByGeometry = alignByGeometry;
    s.lineSpacing = lineSpacing;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.resizeTextForBestFit = resizeTextForBestFit;
    s.resizeTextMinSize = resizeTextMinSize;
    s.resizeTextMaxSize = resizeTextMaxSize;
    s.richText = supportRichText;
    // Without a game object rectTransform() is not called, and the pivot keeps its default.
    if (RectTransform* rt = gameObject() ? rectTransform() : nullptr) {
        s.rectSize = rt->size();
        s.pivot = rt->pivot();
    } else {
        s.rectSize = {0, 0};
    }
    return s;
}

const TextMesh& Text::mesh() {
    TextGenerationSettings s = GenerationSettings();
    // The atlas check matters even for an unchanged label: other text in the same font can grow
    // the atlas, which leaves this mesh's normalized UVs wrong.
    const bool stale = !built_ || text != builtText_ || !(s == builtSettings_) || !mesh_.atlas ||
                       mesh_.atlas->sizeVersion() != mesh_.atlasSizeVersion;
    if (stale) {
        mesh_ = TextLayout::Generate(text, s);
        builtText_ = text;
        // The settings are moved only after Generate has read them.
        builtSettings_ = std::move(s);
        built_ = true;
    }
    return mesh_;
}

TextureRef Text::mainTexture() const { return fontAsset()->atlas().texture(); }

void Text::OnPopulateMesh(std::vector<UIVertex>& out) {
    const TextMesh& m = mesh();
    out.insert(out.end(), m.vertices.begin(), m.vertices.end());
}

ENGINE_REGISTER(Text, Graphic) {
    type.Field("text", &Text::text);
    type.Field("font", &Text::font);
    type.Field("fontSize", &Text::fontSize);
    type.Field("fontStyle", &Text::fontStyle);
    type.Field("alignment", &Text::alignment);
    type.Field("alignByGeometry", &Text::alignByGeometry);
    type.Field("lineSpacing", &Text::lineSpacing);
    type.Field("horizontalOverflow", &Text::horizontalOverflow);
    type.Field("verticalOverflow", &Text::verticalOverflow);
    type.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    type.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    type.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    type.Field("supportRichText", &Text::supportRichText);
    // An alias for resizeTextForBestFit; a value that is not a boolean returns false and leaves
    // the field as it was.
    type.ReadOnly("bestFit", [](Text& t, const Json& j, ReadContext&) {
        if (!j.is_boolean()) return false;
        t.resizeTextForBestFit = j.get<bool>();
        return true;
    });
}

}  // namespace engine
