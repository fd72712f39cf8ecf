#pragma once
// MyRichText: a text label that shows small pictures inline, written into its text as quad tags:
//   "<quad emoji=" + sprite name + " size=" + height + " width=" + width factor +
//   " downOffset=" + shift + "/>"
// The text layout reserves each tag's box (height size, width size × width) so the text flows
// around it; this label draws nothing of the tag itself and puts a picture object ("RechImg", an
// Image child of the label) on the box's centre, shifted up by downOffset (down when negative).
//
// When the text changes (noticed before drawing, or marked with SetVerticesDirty) the tags are
// read again and the pictures made or reused in order; pictures beyond the tags are deactivated,
// never destroyed. Each mesh build computes the picture centres; after the next frame's updates
// (LateUpdate) the pictures move there. A tag whose box the layout hides (cut off by the label's
// size) gets no position and its picture is hidden. Tag positions count code points, like the
// layout. A tag whose numbers are not plain decimal numbers is left out with an error line.
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/Text.h"

class MyRichText : public engine::Text {
public:
    struct QuadProperty {
        std::string imgName;    // sprite name (LoadSpriteManager)
        float imgHight = 0;     // picture height
        float imgWeight = 0;    // picture width as a multiple of the height
        float hightOffSet = 0;  // vertical shift of the picture
        int startIndex = 0;     // code point index of the tag's '<'
        int quaLenght = 0;      // code points of the tag
    };

    // The quad-tag pattern, compiled once; '.' parts match line breaks too.
    static const std::regex& s_RegexInline();

    // Replaces a plain label by a MyRichText with its settings (text, font, size, style, line
    // spacing, alignment, align-by-geometry, overflows, best fit, colour, hit-test flag) and rich
    // text on; the plain label is destroyed at once. Null gives null.
    static MyRichText* CreateAndReplaceRichText(engine::Text* txt);

    std::vector<engine::Ref<engine::GameObject>> imgGoList;
    std::vector<QuadProperty> qualist;
    // Centre of each positioned tag's picture (label space), from the last mesh build.
    std::vector<engine::Vector3> posList;
    bool m_isEmojiDirty = true;

    // Reads the tags of the current text and makes or reuses their pictures.
    void SetVerticesDirty();
    // qualist = the tags of text, in text order.
    void GetRegexMatchVal(const std::string& text);
    // Pictures for qualist: reused in order, made when missing, the rest deactivated.
    void CreateRegexMatchImg();

protected:
    void OnPopulateMesh(std::vector<engine::UIVertex>& out) override;
    void OnWillRender() override;
    void LateUpdate() override;

private:
    std::optional<std::string> scannedText_;
    std::vector<int> posTag_;  // the tag (index in qualist) of each posList entry
};
