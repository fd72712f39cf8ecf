// Text layout from the real default font: six vertices per code point, rich-text tags, inline
// quad boxes, wrapping, alignment, best fit, truncation, atlas growth and missing fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include <unistd.h>

#include "engine/services/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/text/VertexModifier.h"

using namespace engine;

namespace {

// The box spanned by character i's six vertices.
Rect CharBox(const TextMesh& mesh, int i) {
    // The bounds start inside out, so the first vertex replaces all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int k = 0; k < 6; ++k) {
        // Character i owns vertices 6i to 6i+5; character 2, for example, has 12 to 17.
        const Vector3& p = mesh.vertices[size_t(i * 6 + k)].position;
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    // The position y axis points up, so x and y are the lower left corner.
    return {x0, y0, x1 - x0, y1 - y0};
}
// Zero for spaces, newlines, tag characters and truncated text, so the tests use a positive area
// as the sign that a character is drawn.
float Area(const TextMesh& mesh, int i) {
    Rect r = CharBox(mesh, i);
    return r.width * r.height;
}

// Holds the harness, whose log the font tests read, and a maker of settings that the tests then
// adjust.
class TextLayoutTest : public ::testing::Test {
protected:
    TextGenerationSettings Settings(float width = 0, float height = 0) {
        TextGenerationSettings s;
        // Several expectations rest on this 24, such as the side of a quad tag without a size and
        // the least height of wrapped lines.
        s.fontSize = 24;
        s.rectSize = {width, height};
        s.pivot = {0, 1};  // rect spans x in [0, width], y in [-height, 0]
        return s;
    }
    testkit::Harness h;
};

TEST(Utf8Test, MalformedBytesBecomeOneReplacementEach) {
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    // Each byte that cannot be decoded gives its own U+FFFD: the three bytes of an encoded
    // surrogate give three marks, not one.
    const Case cases[] = {
        {"a\xc3\xa9", U"a\u00e9"},
        {"\xe4\xbd\xa0", U"\u4f60"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
        {"\xe4\xbd", U"\ufffd\ufffd"},          // truncated
        {"\xc0\xaf", U"\ufffd\ufffd"},          // overlong
        {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},  // surrogate
        {"\x80x", U"\ufffdx"},                   // stray continuation
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
        // Only well-formed input can make the round trip. The two bytes e4 bd become two U+FFFD,
        // which would encode to six other bytes.
        if (c.expected.find(0xFFFD) == std::u32string::npos) {
            EXPECT_EQ(EncodeUtf8(c.expected), c.bytes);
        }
    }
}

TEST_F(TextLayoutTest, SixVerticesPerCodePointWithRealGlyphs) {
    // Everything below needs real glyphs, so a machine without the font stops here with a clear
    // message.
    ASSERT_TRUE(Font::Default()->valid()) << "the default CJK font is not installed";
    TextMesh ab = TextLayout::Generate("ab", Settings());
    ASSERT_EQ(ab.vertices.size(), 12u);
    EXPECT_GT(Area(ab, 0), 0);
    EXPECT_GT(CharBox(ab, 1).x, CharBox(ab, 0).x);
    EXPECT_EQ(ab.lineCount, 1);
    EXPECT_GT(ab.preferredWidth, 0);
    // The mesh points at the font's own atlas, not at a copy.
    EXPECT_EQ(ab.atlas, &Font::Default()->atlas());

    // Spaces and newlines are characters too, with zero-area quads; "你" is 3 bytes but 1 character.
    TextMesh mixed = TextLayout::Generate("你 \nb", Settings());
    // Four code points, although the text takes six bytes in UTF-8.
    ASSERT_EQ(mixed.vertices.size(), 4u * 6);
    EXPECT_GT(Area(mixed, 0), 0);
    EXPECT_EQ(Area(mixed, 1), 0);
    EXPECT_EQ(Area(mixed, 2), 0);
    EXPECT_EQ(mixed.lineCount, 2);
    EXPECT_EQ(mixed.characters[3].line, 1);

    // A malformed byte is one character, not a crash.
    EXPECT_EQ(TextLayout::Generate("a\xff" "b", Settings()).vertices.size(), 18u);
    // The literal above is in two parts because b is a hex digit and would otherwise join the ff
    // escape. Empty text gives no vertices, not even a placeholder quad.
    EXPECT_TRUE(TextLayout::Generate("", Settings()).vertices.empty());
}

TEST_F(TextLayoutTest, TagIndexesCountCodePointsAfterAChinesePrefix) {
    // The two Chinese characters take six bytes, so an index counted in bytes would be four too
    // high from the tag on.
    const std::string text = "你好<color=#ff0000>x</color>";
    TextMesh mesh = TextLayout::Generate(text, Settings());
    const std::u32string cps = DecodeUtf8(text);
    ASSERT_EQ(mesh.characterCount(), int(cps.size()));
    ASSERT_EQ(mesh.vertices.size(), cps.size() * 6);
    ASSERT_EQ(cps[2], U'<');
    const int x = int(cps.find(U'x'));
    // Two characters plus the 15 of the opening tag put x at index 17; in bytes it would be 21.
    EXPECT_EQ(x, 17);
    for (int i = 2; i < x; ++i) EXPECT_EQ(Area(mesh, i), 0) << "tag character " << i;
    EXPECT_GT(Area(mesh, x), 0);
    EXPECT_EQ(mesh.vertices[size_t(x * 6)].color, Color(1, 0, 0, 1));
    // The color applies from the tag on and does not reach back to the text before it.
    EXPECT_EQ(mesh.vertices[0].color, Color::White());
    // Tags take no room: x follows 好 directly.
    EXPECT_FLOAT_EQ(mesh.characters[size_t(x)].cursorPos.x, mesh.characters[1].cursorPos.x + mesh.characters[1].advance);

    // Without rich text the same tag is plain text with ink.
    TextGenerationSettings plain = Settings();
    plain.richText = false;
    // Index 2 is the '<', hidden above and drawn as an ordinary glyph here.
    EXPECT_GT(Area(TextLayout::Generate(text, plain), 2), 0);
}

TEST_F(TextLayoutTest, RichTextTagsAndPlainTextLookalikes) {
    struct Case {
        const char* text;
        int probe;          // character index looked at
        bool probeHasInk;   // shown as a glyph (plain text) or hidden (a tag)
    };
    // A tag counts only if its name is known, its value can be read and its brackets close;
    // otherwise its characters are drawn as typed. The probe is the '<' itself, apart from the
    // case with blanks.
    const Case cases[] = {
        {"<b>ab</b>", 0, false},
        {"<i>ab", 0, false},                 // unclosed: applies to the end
        {"<size=40>a</size>", 0, false},
        {"<color=red>a</color>", 0, false},
        {"<color=#00ff0080>a", 0, false},
        {"</color>a", 0, false},             // nothing open: ignored, still a tag
        {"<foo>a", 1, true},                 // unknown tag: plain text
        {"<color=nocolor>a", 1, true},       // bad value: plain text
        {"<size=abc>a", 1, true},
        {"a < b > c", 2, true},              // blanks inside "< b >": not a tag
        {"a<b", 1, true},                    // no closing bracket
    };
    for (const auto& c : cases) {
        TextMesh mesh = TextLayout::Generate(c.text, Settings());
        // Hidden tag characters keep their six vertices, so an index into the text stays an index
        // into the mesh.
        ASSERT_EQ(mesh.vertices.size(), DecodeUtf8(c.text).size() * 6) << c.text;
        EXPECT_EQ(Area(mesh, c.probe) > 0, c.probeHasInk) << c.text;
    }

    // Effects of the tags on the glyph that follows them.
    TextMesh normal = TextLayout::Generate("W", Settings());
    TextMesh big = TextLayout::Generate("<size=48>W</size>W", Settings());
    // The opening tag has 9 characters, so the first W is character 9. Size 48 is twice the normal
    // 24; the factor 1.5 leaves room for rounding of the glyph boxes.
    EXPECT_GT(CharBox(big, 9).height, CharBox(normal, 0).height * 1.5f);
    // The first W and the 7 characters of the closing tag come before it, so the second W is
    // character 17.
    EXPECT_NEAR(CharBox(big, 17).height, CharBox(normal, 0).height, 0.01f);  // closed again
    TextMesh bold = TextLayout::Generate("<b>W", Settings());
    // Bold has to widen the advance as well as the look, or the glyphs after it would crowd
    // together.
    EXPECT_GT(bold.characters[3].advance, normal.characters[0].advance);
    TextMesh alpha = TextLayout::Generate("<color=#00ff0080>a", [&] { auto s = Settings(); s.color = {1, 1, 1, 0.5f}; return s; }());
    // The tag's alpha is multiplied with that of the settings: 80 hex is 128, so 0.5 * 128 / 255
    // is about 0.251.
    EXPECT_NEAR(alpha.vertices[size_t(17 * 6)].color.a, 0.5f * 128 / 255.f, 1e-4f);
    EXPECT_EQ(alpha.vertices[size_t(17 * 6)].color.g, 1.f);
}

TEST_F(TextLayoutTest, QuadTagReservesItsInlineBox) {
    // The spellings vary the order of the attributes, the quotes, the closing slash and extra
    // attributes; each must give the same box.
    for (const char* tag : {"<quad name=coin size=40 width=1.5 />", "<quad width=1.5 name=\"coin\" size=40/>",
                            "<quad size='40' x=0.5 y=0 height=1 width=1.5 name=coin material=0>"}) {
        const std::string text = std::string("a") + tag + "b";
        TextMesh mesh = TextLayout::Generate(text, Settings());
        const int tagLength = int(DecodeUtf8(tag).size());
        ASSERT_EQ(mesh.vertices.size(), size_t(tagLength + 2) * 6) << tag;
        ASSERT_EQ(mesh.quads.size(), 1u) << tag;
        const TextQuadBox& q = mesh.quads[0];
        EXPECT_EQ(q.charIndex, 1);
        EXPECT_EQ(q.name, "coin");
        // The width attribute is a ratio of the size: 40 * 1.5 = 60. The height ratio counts as 1
        // when it is left out, so the height is 40.
        EXPECT_FLOAT_EQ(q.rect.width, 60);
        EXPECT_FLOAT_EQ(q.rect.height, 40);
        // The '<' carries the box; the rest of the tag is degenerate.
        Rect box = CharBox(mesh, 1);
        EXPECT_FLOAT_EQ(box.width, 60);
        EXPECT_FLOAT_EQ(box.height, 40);
        EXPECT_EQ(box.x, q.rect.x);
        // The tag covers characters 1 to tagLength, which makes b character tagLength + 1.
        for (int i = 2; i <= tagLength; ++i) EXPECT_EQ(Area(mesh, i), 0) << tag << " char " << i;
        // 'b' comes 60 after the box starts, and the line is tall enough for the box.
        EXPECT_FLOAT_EQ(mesh.characters[size_t(tagLength + 1)].cursorPos.x, q.rect.x + 60);
        // The text size is just 24, so the line has to grow for a box 40 high.
        EXPECT_GE(mesh.lines[0].ascent, 40);
        EXPECT_LE(q.rect.yMax(), mesh.lines[0].topY + 0.01f);
    }
    // Without a size the box is the text size square.
    TextMesh plain = TextLayout::Generate("<quad name=x/>", Settings());
    ASSERT_EQ(plain.quads.size(), 1u);
    EXPECT_FLOAT_EQ(plain.quads[0].rect.width, 24);
}

TEST_F(TextLayoutTest, WrappingBreaksLinesAtTheRectWidth) {
    struct Case {
        const char* text;
        float width;
    };
    const Case cases[] = {
        {"the quick brown fox jumps over the lazy dog", 150},
        {"一二三四五六七八九十一二三四五六七八九十", 130},  // no spaces: breaks between CJK characters
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnop", 120},  // one long word: broken inside
    };
    for (const auto& c : cases) {
        // A height of 1000 leaves room for every line, so truncation cannot affect the counts.
        TextGenerationSettings s = Settings(c.width, 1000);
        TextMesh wrapped = TextLayout::Generate(c.text, s);
        EXPECT_GT(wrapped.lineCount, 1) << c.text;
        for (const auto& line : wrapped.lines) EXPECT_LE(line.width, c.width + 0.01f) << c.text;
        // The limit on line width is about advances; the ink of a glyph may reach a little past
        // its advance, hence the slack of 3.
        for (int i = 0; i < wrapped.characterCount(); ++i)
            EXPECT_LE(CharBox(wrapped, i).xMax(), c.width + 3) << c.text << " char " << i;
        EXPECT_GT(wrapped.preferredWidth, c.width);  // the unwrapped width
        // A lower bound: four lines, for example, must be more than 3 * 24 = 72 high.
        EXPECT_GT(wrapped.preferredHeight, float(wrapped.lineCount - 1) * 24);

        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        EXPECT_EQ(TextLayout::Generate(c.text, s).lineCount, 1) << c.text;
    }
    // Words stay whole when they can: each line of the first case starts a word.
    TextMesh words = TextLayout::Generate(cases[0].text, Settings(150, 1000));
    // Indexing the bytes with a character index works here because this text is plain ASCII.
    for (const auto& line : words.lines) EXPECT_NE(cases[0].text[line.startCharIdx], ' ');
    // The space at a break stays at the end of the line before it, so each later line is preceded
    // by one.
    for (size_t l = 1; l < words.lines.size(); ++l) EXPECT_EQ(cases[0].text[words.lines[l].startCharIdx - 1], ' ');
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRect) {
    const float width = 400, height = 200;
    TextGenerationSettings s = Settings(width, height);
    // With the pivot in the middle, the rect runs from -200 to 200 in x and from -100 to 100 in y.
    s.pivot = {0.5f, 0.5f};
    // Changes the alignment in the shared settings but returns a mesh of its own, so earlier
    // results stay valid for comparison.
    auto firstX = [&](TextAnchor anchor) {
        s.alignment = anchor;
        return TextLayout::Generate("hello", s);
    };
    TextMesh left = firstX(TextAnchor::UpperLeft);
    TextMesh center = firstX(TextAnchor::UpperCenter);
    TextMesh right = firstX(TextAnchor::UpperRight);
    const float lineWidth = left.lines[0].width;
    EXPECT_FLOAT_EQ(left.characters[0].cursorPos.x, -width / 2);
    // The line is centered on x = 0, so it starts half its width to the left.
    EXPECT_FLOAT_EQ(center.characters[0].cursorPos.x, -lineWidth / 2);
    EXPECT_FLOAT_EQ(right.characters[0].cursorPos.x, width / 2 - lineWidth);
    EXPECT_FLOAT_EQ(CharBox(center, 0).x - CharBox(left, 0).x, (width - lineWidth) / 2);

    TextMesh upper = left;
    TextMesh middle = firstX(TextAnchor::MiddleLeft);
    TextMesh lower = firstX(TextAnchor::LowerLeft);
    EXPECT_FLOAT_EQ(upper.lines[0].topY, height / 2);
    // The block of text is centered on y = 0, so its top lies half its height above.
    EXPECT_FLOAT_EQ(middle.lines[0].topY, middle.preferredHeight / 2);
    // The bottom of the block rests on the lower edge at -100, so its top is one block height
    // above that.
    EXPECT_FLOAT_EQ(lower.lines[0].topY, -height / 2 + lower.preferredHeight);
}

TEST_F(TextLayoutTest, BestFitShrinksLongTextIntoASmallBox) {
    TextGenerationSettings s = Settings(200, 60);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 8;
    s.resizeTextMaxSize = 40;
    TextMesh shortText = TextLayout::Generate("Hi", s);
    // Best fit ignores the fontSize of 24 and can enlarge as well: short text goes up to the
    // maximum.
    EXPECT_EQ(shortText.fontSizeUsed, 40);
    const char* longText = "This is a long sentence that cannot fit in the box at a large size at all";
    TextMesh fitted = TextLayout::Generate(longText, s);
    EXPECT_LT(fitted.fontSizeUsed, 40);
    EXPECT_GE(fitted.fontSizeUsed, 8);
    // The box is 60 high; the half unit allows for rounding. The same limit is used for the
    // counter-check below.
    EXPECT_LE(fitted.preferredHeight, 60.5f);
    EXPECT_EQ(fitted.visibleLineCount, fitted.lineCount);
    // One size larger does not fit.
    s.resizeTextForBestFit = false;
    // Laid out at a fixed size one step up, the text must overflow, which shows that best fit
    // chose the largest size and not just one that fits.
    s.fontSize = fitted.fontSizeUsed + 1;
    EXPECT_GT(TextLayout::Generate(longText, s).preferredHeight, 60.5f);
}

TEST_F(TextLayoutTest, TruncateHidesLinesBelowTheRectButNeverTheFirst) {
    // The width of 1000 leaves the newlines as the only line breaks, and a height of 50 is too
    // little for four lines at size 24.
    TextGenerationSettings s = Settings(1000, 50);
    TextMesh mesh = TextLayout::Generate("one\ntwo\nthree\nfour", s);
    EXPECT_EQ(mesh.lineCount, 4);
    EXPECT_LT(mesh.visibleLineCount, 4);
    EXPECT_GE(mesh.visibleLineCount, 1);
    // Lines count from 0, so the index equal to the visible count is the first hidden line. Hidden
    // characters keep their vertices but lose their area.
    const int hiddenStart = mesh.lines[size_t(mesh.visibleLineCount)].startCharIdx;
    for (int i = hiddenStart; i < mesh.characterCount(); ++i) EXPECT_EQ(Area(mesh, i), 0);

    s.rectSize.y = 5;  // shorter than one line: the first line still shows
    EXPECT_GT(Area(TextLayout::Generate("one\ntwo", s), 0), 0);
    // The rect is still 5 high, so all four lines show because of the overflow mode alone.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Generate("one\ntwo\nthree\nfour", s).visibleLineCount, 4);
}

TEST_F(TextLayoutTest, UvsStayValidWhenTheAtlasGrowsDuringALayout) {
    FontAtlas& atlas = Font::Default()->atlas();
    const uint64_t before = atlas.sizeVersion();
    std::u32string many;
    // Sixty different characters at size 90 need roughly 60 * 90 * 90 = 486,000 pixels, meant to
    // outgrow the atlas in the middle of the layout.
    for (char32_t c = 0x4E00; c < 0x4E00 + 60; ++c) many.push_back(c);
    TextGenerationSettings s = Settings();
    s.fontSize = 90;
    TextMesh mesh = TextLayout::Generate(EncodeUtf8(many), s);
    // Without growth the rest would prove nothing, so the test stops here.
    ASSERT_GT(atlas.sizeVersion(), before);
    // The uvs are fractions of the atlas size, so those of glyphs placed before the growth must be
    // worked out again for the final size.
    EXPECT_EQ(mesh.atlasSizeVersion, atlas.sizeVersion());
    for (int i = 0; i < mesh.characterCount(); ++i) {
        // The middle of each glyph's uv box samples inked atlas pixels around it.
        Vector2 bl = mesh.vertices[size_t(i * 6)].uv, tr = mesh.vertices[size_t(i * 6 + 2)].uv;
        ASSERT_LE(tr.x, 1.f);
        ASSERT_GE(bl.y, 0.f);
        int x0 = int(bl.x * float(atlas.width())), x1 = int(tr.x * float(atlas.width()));
        // The v axis runs upwards while atlas rows count from the top, so v is flipped and the top
        // of the glyph gives the smaller row.
        int y0 = int((1 - tr.y) * float(atlas.height())), y1 = int((1 - bl.y) * float(atlas.height()));
        int inked = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) inked += atlas.PixelAt(x, y) > 0;
        // At least a twentieth of the box must be inked: 320 pixels for a box of 80 by 80. Stale
        // uvs would point at the wrong part of the atlas.
        EXPECT_GT(inked, (x1 - x0) * (y1 - y0) / 20) << "glyph " << i;
    }
    EXPECT_EQ(atlas.PixelAt(0, 0), 0);
}

TEST_F(TextLayoutTest, MissingNamedFontLogsOnceAndFallsBackToTheDefault) {
    auto s = Settings();
    s.font = "NoSuchFont";
    TextMesh mesh = TextLayout::Generate("ab", s);
    // A second layout with the same missing name, with other text, must not log again.
    TextLayout::Generate("cd", s);
    EXPECT_EQ(h.log.Count(LogType::Error), 1) << h.log.Text();
    EXPECT_TRUE(h.log.Contains(LogType::Error, "NoSuchFont"));
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_GT(Area(mesh, 0), 0);
}

TEST_F(TextLayoutTest, NoFontAtAllGivesZeroSizeQuads) {
    // Replaces the default font search with a path that does not exist, so that even the fallback
    // finds nothing.
    Font::SetDefaultFontSearch({"/nonexistent/font.ttc"}, "");
    const std::string text = "你好 <b>ab</b><quad size=40/>";
    TextMesh mesh = TextLayout::Generate(text, Settings(100, 100));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "no CJK-capable font"));
    ASSERT_EQ(mesh.vertices.size(), DecodeUtf8(text).size() * 6);
    for (int i = 0; i < mesh.characterCount(); ++i) {
        // The quad's box comes from its tag and needs no font, so it is left out of the zero-area
        // check.
        if (i != mesh.quads[0].charIndex) {
            EXPECT_EQ(Area(mesh, i), 0);
        }
    }
    EXPECT_FALSE(Font::Default()->valid());
}

TEST_F(TextLayoutTest, FontsLoadFromResourcesByName) {
    // The process id keeps parallel test processes apart, and the counter keeps repeated runs
    // within one process apart.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() / ("kr-text-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir / "Fonts");
    std::error_code ec;
    // A link avoids copying a large font file; where links cannot be made, the copy below takes
    // its place.
    std::filesystem::create_symlink(Font::Default()->path(), dir / "Fonts/Hei.ttc", ec);
    if (ec) std::filesystem::copy_file(Font::Default()->path(), dir / "Fonts/Hei.ttc");
    Resources::SetRoot(dir);  // the harness sets the root afresh for the next test
    Font* font = Font::Get("Hei");
    EXPECT_TRUE(font->valid());
    // The path is the one below the resource root, not the target of the link.
    EXPECT_EQ(font->path(), dir / "Fonts/Hei.ttc");
    // Fonts are told apart by how they were loaded, so the same file behind another path gives a
    // second Font.
    EXPECT_NE(font, Font::Default());
    // The bare name and the name with its folder lead to the same object, so the font is not
    // loaded twice.
    EXPECT_EQ(Font::Get("Fonts/Hei"), font);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
    std::filesystem::remove_all(dir, ec);
}

TEST_F(TextLayoutTest, ModifiersRunInOrder) {
    TextMesh mesh = TextLayout::Generate("a", Settings());
    // The first modifier doubles the vertices, the empty one must be skipped, and the last shifts
    // whatever the list holds by then.
    std::vector<VertexModifier> chain = {
        [](std::vector<UIVertex>& v) { v.insert(v.end(), v.begin(), v.end()); },
        {},
        [](std::vector<UIVertex>& v) { for (auto& x : v) x.position.x += 1; },
    };
    const float x0 = mesh.vertices[0].position.x;
    ApplyModifiers(mesh.vertices, chain);
    ASSERT_EQ(mesh.vertices.size(), 12u);
    // Vertex 6 is the first one added by the doubling, a copy of vertex 0, so the shift has to
    // reach added vertices too.
    EXPECT_FLOAT_EQ(mesh.vertices[6].position.x, x0 + 1);
}

}  // namespace
