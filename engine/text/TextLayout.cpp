/*
 * Turns a UTF-8 string and its settings into placed lines, characters, quad boxes and vertices.
 * Parse makes one run per code point with its rich-text state, Measure computes advances and
 * breaks lines at one base size, and Build places the result in the rect. Best fit repeats Measure
 * on the same runs at trial sizes. The stages share the run index, so a character, its advance and
 * its six vertices stay in step. UVs are normalized last, because rasterising may grow the atlas
 * on the way.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// Parsing: one Run per code point, carrying the rich-text state in force at it.

enum class Kind : uint8_t { Glyph, Space, Newline, Zero, Quad };  // Zero: tags and controls

// Tag characters get runs too, so an index into the runs is also an index into the decoded text.
struct Run {
    char32_t cp = 0;
    Kind kind = Kind::Glyph;
    int tagSize = 0;  // 0: the base size
    FontStyle style = FontStyle::Normal;
    Color color;
    int quad = -1;    // index into Parsed::quads for Kind::Quad
};

struct QuadTag {
    int charIndex = 0;
    std::string name;
    std::string material;
    float size = 0;   // 0: the current text size
    float width = 1;
};

struct Parsed {
    std::vector<Run> runs;
    std::vector<QuadTag> quads;
};

std::string Lower(std::string s) {
    // The cast is needed because tolower is undefined for negative values, which UTF-8 bytes can
    // be where char is signed.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strips one matching pair of quotes; mismatched or single quotes stay, and the value then fails
// to parse later.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// The whole string must be a finite number: "12" passes, "12px" and "inf" do not. On failure out
// is untouched, so callers keep their defaults.
bool ParseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The match is exact and the table is lower case, so the caller lowers the name first.
bool NamedColor(const std::string& name, Color& out) {
    struct Entry { const char* name; Color color; };
    static const Entry kColors[] = {
        {"red", {1, 0, 0}}, {"green", {0, 0.5f, 0}}, {"blue", {0, 0, 1}}, {"white", {1, 1, 1}},
        {"black", {0, 0, 0}}, {"yellow", {1, 1, 0}}, {"cyan", {0, 1, 1}}, {"magenta", {1, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}}, {"orange", {1, 0.647f, 0}},
        {"purple", {0.5f, 0, 0.5f}}, {"brown", {0.647f, 0.165f, 0.165f}}, {"lime", {0, 1, 0}},
        {"navy", {0, 0, 0.5f}}, {"olive", {0.5f, 0.5f, 0}}, {"teal", {0, 0.5f, 0.5f}},
        {"silver", {0.75f, 0.75f, 0.75f}}, {"maroon", {0.5f, 0, 0}}, {"aqua", {0, 1, 1}},
        {"fuchsia", {1, 0, 1}}, {"clear", {0, 0, 0, 0}},
    };
    for (const auto& e : kColors)
        if (name == e.name) { out = e.color; return true; }
    return false;
}

// The quad tag's attributes: key=value pairs separated by blanks; a trailing '/' closes the tag.
bool ParseQuad(const std::string& attributes, QuadTag& tag) {
    size_t i = 0;
    const size_t n = attributes.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < n) {
        while (i < n && blank(attributes[i])) ++i;
        if (i >= n) break;
        if (attributes[i] == '/' && i + 1 == n) break;
        size_t keyStart = i;
        while (i < n && attributes[i] != '=' && !blank(attributes[i])) ++i;
        std::string key = Lower(attributes.substr(keyStart, i - keyStart));
        // The scan has stopped at a blank or the end, so the loop still advances.
        if (i >= n || attributes[i] != '=') continue;  // a bare word: ignored
        ++i;
        std::string value;
        if (i < n && (attributes[i] == '"' || attributes[i] == '\'')) {
            char quote = attributes[i++];
            size_t end = attributes.find(quote, i);
            // An unclosed quote rejects the whole tag, and its characters are then laid out as
            // ordinary text.
            if (end == std::string::npos) return false;
            value = attributes.substr(i, end - i);
            i = end + 1;
        } else {
            size_t start = i;
            while (i < n && !blank(attributes[i])) ++i;
            value = attributes.substr(start, i - start);
            // In "size=20/" the last slash closes the tag, so the value is "20"; a slash earlier
            // in the string stays part of its value.
            if (i >= n && !value.empty() && value.back() == '/') value.pop_back();
        }
        float number = 0;
        if (key == "name") tag.name = value;
        else if (key == "material") tag.material = value;
        else if (key == "size" && ParseNumber(value, number) && number > 0) tag.size = number;
        else if (key == "width" && ParseNumber(value, number) && number >= 0) tag.width = number;
        // height, x, y: the picture's own business; unknown keys are ignored.
    }
    return true;
}

// Bold and italic are nesting counts, so in "<b><b>x</b>y" the y is still bold. Sizes and colours
// are stacks whose top is in force, and a closing tag brings back the outer value.
struct TagState {
    int bold = 0, italic = 0;
    std::vector<int> sizes;
    std::vector<Color> colors;
};

enum class TagResult { NotATag, Applied, Quad };

// Applies one tag body, the text between the angle brackets. NotATag leaves the state unchanged,
// and Parse then shows the characters literally.
TagResult ApplyTag(const std::string& body, TagState& state, const Color& base, QuadTag& quad) {
    std::string lower = Lower(body);
    if (lower == "b") { ++state.bold; return TagResult::Applied; }
    // A closing tag with nothing open still counts as applied, so it is hidden and the count
    // cannot go negative.
    if (lower == "/b") { if (state.bold > 0) --state.bold; return TagResult::Applied; }
    if (lower == "i") { ++state.italic; return TagResult::Applied; }
    if (lower == "/i") { if (state.italic > 0) --state.italic; return TagResult::Applied; }
    if (lower == "/size") { if (!state.sizes.empty()) state.sizes.pop_back(); return TagResult::Applied; }
    if (lower == "/color") { if (!state.colors.empty()) state.colors.pop_back(); return TagResult::Applied; }
    if (lower.starts_with("size=")) {
        float v = 0;
        if (!ParseNumber(Unquote(body.substr(5)), v) || v < 1) return TagResult::NotATag;
        state.sizes.push_back(Font::ClampSize(int(std::lround(v))));
        return TagResult::Applied;
    }
    if (lower.starts_with("color=")) {
        std::string value = Unquote(body.substr(6));
        Color c;
        bool ok = !value.empty() && value[0] == '#' ? Color::FromHex(value.c_str(), c) : NamedColor(Lower(value), c);
        if (!ok) return TagResult::NotATag;
        // The label's alpha multiplies the tag's, so fading the label fades coloured text too: 0.5
        // on a 0.5 label gives 0.25.
        c.a *= base.a;
        state.colors.push_back(c);
        return TagResult::Applied;
    }
    // The check on the character after "quad" keeps words such as "<quadrant>" as plain text.
    if (lower.starts_with("quad") && (lower.size() == 4 || lower[4] == ' ' || lower[4] == '\t' || lower[4] == '/')) {
        if (!ParseQuad(body.substr(4), quad)) return TagResult::NotATag;
        return TagResult::Quad;
    }
    return TagResult::NotATag;
}

Parsed Parse(const std::u32string& cps, const TextGenerationSettings& s) {
    Parsed p;
    p.runs.reserve(cps.size());
    TagState state;
    const bool baseBold = IsBold(s.fontStyle), baseItalic = IsItalic(s.fontStyle);
    // Snapshots the current tag state. Size 0 stands for "no size tag", which lets Measure use
    // whichever base size it is trying.
    auto make = [&](char32_t cp, Kind kind) {
        Run r;
        r.cp = cp;
        r.kind = kind;
        r.tagSize = state.sizes.empty() ? 0 : state.sizes.back();
        r.style = MakeFontStyle(baseBold || state.bold > 0, baseItalic || state.italic > 0);
        r.color = state.colors.empty() ? s.color : state.colors.back();
        return r;
    };
    for (size_t i = 0; i < cps.size();) {
        if (s.richText && cps[i] == '<') {
            size_t close = cps.find(U'>', i + 1);
            size_t nextOpen = cps.find(U'<', i + 1);
            // A tag must close before another '<' opens, so in "a < b <b>" the first '<' is
            // literal. With no further '<', nextOpen is npos, the largest value, and the
            // comparison still holds.
            if (close != std::u32string::npos && close < nextOpen) {
                QuadTag quad;
                // The tag's own characters take the state before the tag.
                Run before = make(0, Kind::Zero);
                TagResult result = ApplyTag(EncodeUtf8(cps.substr(i + 1, close - i - 1)), state, s.color, quad);
                if (result != TagResult::NotATag) {
                    for (size_t k = i; k <= close; ++k) {
                        Run r = before;
                        r.cp = cps[k];
                        // The first character of a quad tag stands for the picture and the rest
                        // take no width: "<quad size=20>" gives one Quad run and 13 Zero runs.
                        if (k == i && result == TagResult::Quad) {
                            r.kind = Kind::Quad;
                            r.quad = int(p.quads.size());
                            quad.charIndex = int(k);
                            p.quads.push_back(quad);
                        }
                        p.runs.push_back(r);
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        char32_t cp = cps[i];
        Kind kind = Kind::Glyph;
        // A carriage return falls into Zero, so "\r\n" breaks the line once.
        if (cp == '\n') kind = Kind::Newline;
        else if (cp == ' ' || cp == '\t' || cp == 0x3000) kind = Kind::Space;
        else if (cp < 0x20 || cp == 0x7F) kind = Kind::Zero;
        p.runs.push_back(make(cp, kind));
        ++i;
    }
    return p;
}

// ---------------------------------------------------------------------------------------------
// Line breaking at one base size.

bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line, and that must not end one.
bool IsClosingPunct(char32_t c) {
    static const std::u32string kSet = U"，。、；：？！）》」』】〉〕〗…—·”’,.;:?!)]}%";
    return kSet.find(c) != std::u32string::npos;
}
bool IsOpeningPunct(char32_t c) {
    static const std::u32string kSet = U"（《「『【〈〔〖“‘([{";
    return kSet.find(c) != std::u32string::npos;
}

// Decides whether a new line may start at cur. A space never starts a line, and a break after a
// space is allowed whatever follows. Otherwise one side must be a quad or CJK, and the punctuation
// rules can still forbid the break, so two Latin letters stay together.
bool CanBreakBetween(const Run& prev, const Run& cur) {
    if (cur.kind == Kind::Space) return false;
    if (prev.kind == Kind::Space) return true;
    bool boxy = prev.kind == Kind::Quad || cur.kind == Kind::Quad || IsCjk(prev.cp) || IsCjk(cur.cp);
    return boxy && !IsClosingPunct(cur.cp) && !IsOpeningPunct(prev.cp);
}

struct Line {
    int start = 0, end = 0;  // runs [start, end)
    float width = 0;         // pen advance to the end of the last ink-bearing run
    float inkLeft = 0, inkRight = 0;
    bool hasInk = false;
    float ascent = 0, descent = 0, lineHeight = 0;
};

// The layout at one base size. The advance, size and boxHeight vectors run parallel to
// Parsed::runs, and lineTop runs parallel to lines.
struct Measured {
    int baseSize = 0;
    std::vector<float> advance;
    std::vector<int> size;
    std::vector<float> boxHeight;  // quads only
    std::vector<Line> lines;
    std::vector<float> lineTop;    // offset of each line's top below the block's top
    float maxWidth = 0;
    float totalHeight = 0;
    bool wrapped = false;
};

// Works in two passes: per-run sizes and advances first, then line breaking over them. It doesn't
// change the parsed runs, so Build can call it repeatedly with other sizes or with wrapping off.
Measured Measure(const Parsed& p, Font& font, const TextGenerationSettings& s, int baseSize, bool wrap) {
    Measured m;
    m.baseSize = baseSize;
    const size_t n = p.runs.size();
    m.advance.assign(n, 0);
    m.size.assign(n, baseSize);
    m.boxHeight.assign(n, 0);
    // Keeps tagged sizes in proportion to the base: with fontSize 10 and a trial size of 15, a
    // size tag of 20 becomes 30.
    const float scale = s.fontSize > 0 ? float(baseSize) / float(s.fontSize) : 1.f;
    for (size_t i = 0; i < n; ++i) {
        const Run& r = p.runs[i];
        int size = r.tagSize > 0 ? Font::ClampSize(int(std::lround(float(r.tagSize) * scale))) : baseSize;
        m.size[i] = size;
        switch (r.kind) {
        case Kind::Glyph: m.advance[i] = font.Metrics(r.cp, size, r.style).advance; break;
        case Kind::Space:
            m.advance[i] = r.cp == '\t' ? 4 * font.Metrics(' ', size, r.style).advance : font.Metrics(r.cp, size, r.style).advance;
            break;
        case Kind::Quad: {
            const QuadTag& q = p.quads[size_t(r.quad)];
            // An explicit quad size scales as a float without rounding or clamping; otherwise the
            // box is as tall as the text at that point.
            float box = q.size > 0 ? q.size * scale : float(size);
            m.advance[i] = box * q.width;
            m.boxHeight[i] = box;
            break;
        }
        default: break;
        }
    }

    const float limit = s.rectSize.x;
    const bool wrapping = wrap && limit > 0;
    // Measures runs [start, end) and appends them as a line. Positions start from 0 at the line's
    // left edge, so the ink bounds are relative to the line and Build can shift them.
    auto finish = [&](int start, int end) {
        Line line;
        line.start = start;
        line.end = end;
        float x = 0;
        int maxSize = 0;
        float quadHeight = 0;
        for (int i = start; i < end; ++i) {
            const Run& r = p.runs[size_t(i)];
            if (r.kind == Kind::Glyph || r.kind == Kind::Space || r.kind == Kind::Quad) maxSize = std::max(maxSize, m.size[size_t(i)]);
            float ink0 = 0, ink1 = 0;
            bool ink = false;
            if (r.kind == Kind::Glyph) {
                const GlyphMetrics& g = font.Metrics(r.cp, m.size[size_t(i)], r.style);
                ink = g.width > 0;
                ink0 = x + g.left;
                ink1 = ink0 + g.width;
            } else if (r.kind == Kind::Quad) {
                ink = m.advance[size_t(i)] > 0;
                ink0 = x;
                ink1 = x + m.advance[size_t(i)];
                quadHeight = std::max(quadHeight, m.boxHeight[size_t(i)]);
            }
            x += m.advance[size_t(i)];
            // Spaces advance x but not the width, so trailing ones don't affect alignment:
            // advances 8, 8 and a space of 4 give width 16.
            if (r.kind == Kind::Glyph || r.kind == Kind::Quad) line.width = x;
            if (ink) {
                line.inkLeft = line.hasInk ? std::min(line.inkLeft, ink0) : ink0;
                line.inkRight = line.hasInk ? std::max(line.inkRight, ink1) : ink1;
                line.hasInk = true;
            }
        }
        // A line with no glyph, space or quad, such as a blank one, takes its height from its
        // first run's size, or from the base size when it has no runs.
        if (maxSize == 0) maxSize = start < end ? m.size[size_t(start)] : baseSize;
        const LineMetrics& lm = font.Line(maxSize);
        line.ascent = lm.ascender;
        line.descent = lm.descender;
        line.lineHeight = lm.lineHeight;
        // Quads stand on the baseline, so a tall one pushes the line's top up: ascent 12, height
        // 18 and a quad of 30 give ascent 30 and height 36.
        if (quadHeight > line.ascent) {
            line.lineHeight += quadHeight - line.ascent;
            line.ascent = quadHeight;
        }
        m.lines.push_back(line);
    };

    int lineStart = 0;
    // Index of the run that would start the next line, or -1 while the line has no allowed break.
    int lastBreak = -1;
    int prev = -1;  // last run of the line that is not zero-width bookkeeping
    float x = 0;
    for (int i = 0; i < int(n); ++i) {
        const Run& r = p.runs[size_t(i)];
        if (r.kind == Kind::Newline) {
            // The newline run belongs to the line it ends, so every run falls in exactly one line.
            finish(lineStart, i + 1);
            lineStart = i + 1;
            lastBreak = prev = -1;
            x = 0;
            continue;
        }
        if (r.kind == Kind::Zero) continue;
        // Comparing with prev rather than i - 1 looks past tags, so "a <b>b" can still break after
        // the space. The break goes right after prev, which moves the tag to the next line with
        // its text.
        if (prev >= 0 && CanBreakBetween(p.runs[size_t(prev)], r)) lastBreak = prev + 1;
        const float adv = m.advance[size_t(i)];
        // Spaces may hang past the limit. Requiring x > 0 keeps a run wider than the rect on its
        // own line instead of breaking before it forever, and 0.01 absorbs float rounding.
        if (wrapping && r.kind != Kind::Space && adv > 0 && x > 0 && x + adv > limit + 0.01f) {
            // With no allowed break on this line, the word itself is split before run i.
            int breakAt = lastBreak > lineStart ? lastBreak : i;
            finish(lineStart, breakAt);
            m.wrapped = true;
            lineStart = breakAt;
            lastBreak = prev = -1;
            x = 0;
            // Runs between the break and i move down, so their advances count again. With limit 50
            // and 10 per character, "aaa bbb" overflows at the second b; the line starts at run 4
            // and x restarts at 10. No allowed break lies inside the moved runs, since lastBreak
            // was the latest.
            for (int k = breakAt; k < i; ++k) {
                x += m.advance[size_t(k)];
                if (p.runs[size_t(k)].kind != Kind::Zero) prev = k;
            }
        }
        x += adv;
        prev = i;
    }
    // Text ending in a newline gets an empty last line here, while empty text gets no line at all.
    if (n > 0) finish(lineStart, int(n));

    float top = 0;
    for (size_t i = 0; i < m.lines.size(); ++i) {
        m.lineTop.push_back(top);
        m.maxWidth = std::max(m.maxWidth, m.lines[i].width);
        bool last = i + 1 == m.lines.size();
        // Line spacing scales the gaps between lines but not the last line's height: two lines of
        // 20 at spacing 1.5 total 30 + 20 = 50.
        m.totalHeight = top + m.lines[i].lineHeight;
        if (!last) top += m.lines[i].lineHeight * s.lineSpacing;
    }
    return m;
}

// Half a pixel of tolerance keeps rounding from rejecting a size. The width still matters when
// wrapping, as a single wide run can exceed the rect.
bool Fits(const Measured& m, const TextGenerationSettings& s) {
    return m.maxWidth <= s.rectSize.x + 0.5f && m.totalHeight <= s.rectSize.y + 0.5f;
}

// ---------------------------------------------------------------------------------------------

// Corners bottom-left, top-left, top-right, top-right, bottom-right, bottom-left (the toolkit's
// quad order). UVs are atlas pixels here, normalized once the layout is done.
void PushQuad(std::vector<UIVertex>& out, float x0, float yBottom, float x1, float yTop, Vector2 pxTL, Vector2 pxBR,
              const Color& color) {
    // Atlas pixel y counts downward while vertex y goes up, so the bottom corners take pxBR.y.
    const UIVertex bl{{x0, yBottom, 0}, color, {pxTL.x, pxBR.y}};
    const UIVertex tl{{x0, yTop, 0}, color, pxTL};
    const UIVertex tr{{x1, yTop, 0}, color, {pxBR.x, pxTL.y}};
    const UIVertex br{{x1, yBottom, 0}, color, pxBR};
    out.insert(out.end(), {bl, tl, tr, tr, br, bl});
}

// Six identical vertices draw nothing but keep six vertices per run, so run i starts at vertex 6 *
// i.
void PushPoint(std::vector<UIVertex>& out, float x, float y, const Color& color) {
    const UIVertex v{{x, y, 0}, color, {0, 0}};
    out.insert(out.end(), 6, v);
}

// Shared by Generate and PreferredSize. With emit false it still fills lines, characters and quads
// but makes no vertices and rasterises no glyph.
TextMesh Build(std::string_view text, const TextGenerationSettings& s, bool emit) {
    TextMesh mesh;
    Font& font = *Font::Get(s.font);
    mesh.atlas = &font.atlas();
    const std::u32string cps = DecodeUtf8(text);
    const Parsed parsed = Parse(cps, s);

    int size = Font::ClampSize(s.fontSize);
    if (s.resizeTextForBestFit && s.rectSize.x > 0 && s.rectSize.y > 0) {
        // Swapped limits are put in order, and best starts at the lower one, which is the result
        // when nothing fits.
        int lo = Font::ClampSize(std::min(s.resizeTextMinSize, s.resizeTextMaxSize));
        int hi = Font::ClampSize(std::max(s.resizeTextMinSize, s.resizeTextMaxSize));
        int best = lo;
        // Binary search, which relies on larger sizes failing once a smaller one does. For 10 to
        // 40 it tries 25 first, then 33 if that fits or 17 if not.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (Fits(Measure(parsed, font, s, mid, s.horizontalOverflow == HorizontalWrapMode::Wrap), s)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
    }
    mesh.fontSizeUsed = size;

    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const Measured m = Measure(parsed, font, s, size, wrap);
    mesh.lineCount = int(m.lines.size());
    mesh.preferredHeight = m.totalHeight;
    // Wrapped lines hide the natural width, so a second pass without wrapping measures it; if
    // nothing wrapped, the first pass already has it.
    mesh.preferredWidth = m.wrapped ? Measure(parsed, font, s, size, false).maxWidth : m.maxWidth;

    // Lines that fit (truncation never hides the first one).
    int visible = int(m.lines.size());
    if (s.verticalOverflow == VerticalWrapMode::Truncate && s.rectSize.y > 0) {
        // Starting at 1 keeps the first line visible however short the rect is.
        for (int i = 1; i < int(m.lines.size()); ++i) {
            if (m.lineTop[size_t(i)] + m.lines[size_t(i)].lineHeight > s.rectSize.y + 0.5f) {
                visible = i;
                break;
            }
        }
    }
    mesh.visibleLineCount = visible;
    // Height of the visible lines only, so middle and lower alignment place what is shown and
    // ignore truncated lines.
    const float blockHeight = visible > 0 ? m.lineTop[size_t(visible - 1)] + m.lines[size_t(visible - 1)].lineHeight : 0;

    const float w = s.rectSize.x, h = s.rectSize.y;
    // Coordinates are relative to the pivot with y up: a width of 100 and pivot 0.5 put the left
    // edge at -50.
    const float rectLeft = -s.pivot.x * w;
    const float rectTop = (1 - s.pivot.y) * h;
    const float rectBottom = -s.pivot.y * h;
    const int anchor = int(s.alignment);
    // Depends on the order of TextAnchor, three horizontal values per vertical row: MiddleRight is
    // 5, giving vertical 1 and horizontal 2.
    const int vertical = anchor / 3, horizontal = anchor % 3;
    float blockTop = rectTop;
    if (vertical == 1) blockTop = rectBottom + h / 2 + blockHeight / 2;
    else if (vertical == 2) blockTop = rectBottom + blockHeight;

    const size_t n = parsed.runs.size();
    mesh.characters.resize(n);
    if (emit) mesh.vertices.reserve(n * 6);
    // Truncated lines are walked as well, so character indices and vertex counts don't depend on
    // what is visible.
    for (size_t li = 0; li < m.lines.size(); ++li) {
        const Line& line = m.lines[li];
        const bool shown = int(li) < visible;
        const float top = blockTop - m.lineTop[li];
        const float baseline = top - line.ascent;
        const bool byInk = s.alignByGeometry && line.hasInk;
        const float lineWidth = byInk ? line.inkRight - line.inkLeft : line.width;
        // Subtracting inkLeft puts the first ink, rather than the pen start, on the rect's edge.
        float x = rectLeft + (byInk ? -line.inkLeft : 0);
        if (horizontal == 1) x += (w - lineWidth) / 2;
        else if (horizontal == 2) x += w - lineWidth;

        TextLineInfo info;
        info.startCharIdx = line.start;
        info.charCount = line.end - line.start;
        info.topY = top;
        info.height = line.lineHeight * s.lineSpacing;
        info.ascent = line.ascent;
        info.width = line.width;
        info.visible = shown;
        mesh.lines.push_back(info);

        for (int i = line.start; i < line.end; ++i) {
            const Run& r = parsed.runs[size_t(i)];
            const float adv = m.advance[size_t(i)];
            mesh.characters[size_t(i)] = {int(li), {x, top}, adv};
            if (r.kind == Kind::Quad) {
                const QuadTag& q = parsed.quads[size_t(r.quad)];
                TextQuadBox box{i, {x, baseline, adv, m.boxHeight[size_t(i)]}, q.name, q.material, shown};
                mesh.quads.push_back(box);
                if (emit) {
                    // Pixel (0, 0) normalizes to UV (0, 1), the transparent corner, so a picture's
                    // quad takes no coverage from the atlas.
                    if (shown) PushQuad(mesh.vertices, x, baseline, x + adv, baseline + box.rect.height, {0, 0}, {0, 0}, r.color);
                    else PushPoint(mesh.vertices, x, baseline, r.color);
                }
            } else if (emit) {
                // Hidden glyphs are not rasterised and so take no atlas space from this layout.
                const AtlasGlyph* g = (shown && r.kind == Kind::Glyph) ? &font.Rasterise(r.cp, m.size[size_t(i)], r.style) : nullptr;
                if (g && g->inAtlas) {
                    // UVs in atlas pixels for now: the atlas may still grow during this layout.
                    const float x0 = x + float(g->left), y0 = baseline + float(g->top);
                    PushQuad(mesh.vertices, x0, y0 - float(g->height), x0 + float(g->width), y0,
                             {float(g->x), float(g->y)}, {float(g->x + g->width), float(g->y + g->height)}, r.color);
                } else {
                    PushPoint(mesh.vertices, x, baseline, r.color);
                }
            }
            x += adv;
        }
    }
    if (emit) {
        const FontAtlas& atlas = font.atlas();
        // One pass after the last Rasterise gives all vertices the same atlas size. Pixel 128 is
        // 0.5 at width 256 but 0.25 at 512, so normalizing earlier could mix the two.
        for (auto& v : mesh.vertices) v.uv = atlas.Uv(v.uv.x, v.uv.y);
    }
    // Read after rasterising, so growth caused by this layout doesn't make its own mesh look stale
    // in Text::mesh.
    mesh.atlasSizeVersion = font.atlas().sizeVersion();
    return mesh;
}

}  // namespace

TextMesh TextLayout::Generate(std::string_view text, const TextGenerationSettings& settings) {
    return Build(text, settings, true);
}

// Follows the same path as Generate, so the sizes agree with the drawn text, best fit included.
Vector2 TextLayout::PreferredSize(std::string_view text, const TextGenerationSettings& settings) {
    TextMesh mesh = Build(text, settings, false);
    return {mesh.preferredWidth, mesh.preferredHeight};
}

}  // namespace engine
