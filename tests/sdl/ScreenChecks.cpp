/*
 * Turns a draw list into one record per item that leaves visible pixels, then tests those records
 * for layout faults and returns each fault as a line of text. The scene is built first: it paints
 * each item alone to learn its pixels, and marks what a cover hides. The checks then read the
 * records in draw order, so a later record lies above an earlier one. They compare text with what
 * is painted around it, look for items lying on each other or cut by the screen, and test a
 * tutorial step's finger and bubble. An empty result means that the check found nothing.
 */
#include "ScreenChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Search.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"

namespace screencheck {

namespace {

// Overlaps of fewer solid pixels than this are the antialiased rims of neighbours, not one object
// on another.
constexpr int kTouchingPixels = 3;
// The ratios a text needs, and the share of its ink that must reach it.
constexpr double kNormalRatio = 4.5, kLargeRatio = 3.0, kInkShare = 0.95;
// A text drawn at this size or larger needs only the 3.0 ratio; a smaller one needs 4.5.
constexpr float kLargeFont = 48;  // reference units

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// One decimal is enough for the messages: a ratio of 4.46 is printed as 4.5, so a printed value
// can look equal to the limit it missed.
std::string Fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The texture is a variant, so an item that holds another kind of texture, or a null sprite, gives
// an empty name.
std::string SpriteName(const engine::DrawItem& item) {
    if (auto* sp = std::get_if<std::shared_ptr<const engine::Sprite>>(&item.texture))
        if (*sp) return (*sp)->name();
    return "";
}

bool Below(const engine::GameObject* object, const engine::GameObject* ancestor) {
    return object && ancestor && object->transform()->IsChildOf(ancestor->transform());
}

// What a plate carries: what is inside it and, when it is drawn first among its siblings, what is
// inside them.
bool CarriedBy(const Drawn& plate, const Drawn& other) {
    if (Below(other.object, plate.object)) return true;
    // A plate that is its parent's first child serves as the ground for the whole group, so
    // everything below that parent may lie on it, not just the plate's own children.
    engine::Transform* parent = plate.object->transform()->parent();
    return parent && parent->GetChild(0) == plate.object->transform() && Below(other.object, parent->gameObject());
}

// May `over`, drawn later, lie on `under`?
bool MayLieOn(const Drawn& over, const Drawn& under) {
    // Backdrops and covers accept anything above them. The later cases depend on how the two
    // objects are related in the hierarchy, so both the mark and the parentage matter.
    if (under.mark == Mark::Backdrop || under.mark == Mark::Cover) return true;
    if (under.mark == Mark::Plate && CarriedBy(under, over)) return true;
    if (under.mark == Mark::Badge && Below(over.object, under.object)) return true;
    // A badge may lie on the thing it marks, which is taken to be its parent and whatever is below
    // that parent. A badge without a parent gets no such permission.
    if (over.mark == Mark::Badge) {
        engine::Transform* marked = over.object->transform()->parent();
        if (marked && Below(under.object, marked->gameObject())) return true;
    }
    return false;
}

// Undoes the sRGB curve, giving linear light from 0 to 1. Values up to 10 take the straight part
// (10 / 255 is about 0.0392), and from 11 on the power curve applies.
double Channel(uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// The three weights add up to 1, so black gives 0 and white gives 1. Green counts most, as the eye
// is most sensitive to it.
double Luminance(const uint8_t* rgb) { return 0.2126 * Channel(rgb[0]) + 0.7152 * Channel(rgb[1]) + 0.0722 * Channel(rgb[2]); }

// The font size a text is drawn at, in reference units (its own size times its scale on screen).
float DrawnFontSize(engine::Text& text) {
    float size = float(text.mesh().fontSizeUsed);
    if (auto* rt = engine::RectTransform::Of(text.gameObject())) {
        // Maps the origin and a point one unit up, then takes the distance between them as the
        // scale. Using the length keeps the result right for rotated text: size 40 under a scale
        // of 1.5 gives 60. Without a rect transform the size stays unscaled.
        engine::Vector2 a = engine::RectTransformUtility::LocalToReferencePoint(*rt, {0, 0});
        engine::Vector2 b = engine::RectTransformUtility::LocalToReferencePoint(*rt, {0, 1});
        size *= std::hypot(b.x - a.x, b.y - a.y);
    }
    return size;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The scene

Scene::Scene(const engine::DrawList& list, gallery::Painter& painter) : list_(list), painter_(painter) {
    std::vector<engine::Transform*> contents;
    for (engine::ScrollRect* view : engine::FindObjectsOfType<engine::ScrollRect>())
        if (view->content) contents.push_back(view->content->transform());
    const gallery::PixelBox whole = painter_.whole();
    for (size_t i = 0; i < list_.items.size(); ++i) {
        const engine::DrawItem& item = list_.items[i];
        // An item without a source cannot be traced to an object, and fewer than three vertices
        // make no triangle.
        engine::Component* source = item.source.get();
        if (!source || item.vertices.size() < 3) continue;
        Drawn d;
        // This is the position in the draw list, not in drawn_. The two differ as soon as one item
        // is skipped, and the checks use it to get back to the item.
        d.index = i;
        d.object = source->gameObject();
        d.path = d.object->Path();
        d.text = dynamic_cast<engine::Text*>(source) != nullptr;
        d.mark = MarkOf(d.path, SpriteName(item));
        for (engine::Transform* content : contents) d.inScroll = d.inScroll || d.object->transform()->IsChildOf(content);
        // The limits start inverted so that the first vertex replaces all four.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const engine::UIVertex& v : item.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        d.bounds = {x0, y0, x1 - x0, y1 - y0};
        // Only the visible part is narrowed by the clip. The stored bounds stay unclipped, because
        // the edge check needs to know how far the item really reaches.
        engine::Rect shown = d.bounds;
        if (item.clipped) {
            const float cx0 = std::max(x0, item.clip.x), cy0 = std::max(y0, item.clip.y);
            const float cx1 = std::min(x1, item.clip.xMax()), cy1 = std::min(y1, item.clip.yMax());
            shown = {cx0, cy0, cx1 - cx0, cy1 - cy0};
        }
        if (shown.width <= 0 || shown.height <= 0) continue;
        // Reference y grows upwards and pixel y downwards, so the top left pixel comes from yMax.
        // Rounding down here and up at the other corner keeps partly touched pixels inside the
        // box.
        const engine::Vector2 tl = list_.ReferenceToScreen({shown.x, shown.yMax()});
        const engine::Vector2 br = list_.ReferenceToScreen({shown.xMax(), shown.y});
        d.box = gallery::PixelBox{int(std::floor(tl.x)), int(std::floor(tl.y)), int(std::ceil(br.x)), int(std::ceil(br.y))}
                    .Intersect(whole);
        if (d.box.empty()) continue;
        // A list holding just this item, with the same size, scale and view, so that its coverage
        // falls on the same pixels as in the full picture.
        engine::DrawList one;
        one.referenceSize = list_.referenceSize;
        one.screenScale = list_.screenScale;
        one.view = list_.view;
        one.items.push_back(item);
        d.alone = painter_.Coverage(one, d.box);
        // Looks at every fourth byte, the alpha. An item that leaves no alpha at all is dropped
        // here, so the checks never see fully transparent objects.
        bool any = false;
        for (size_t p = 3; p < d.alone.rgba.size() && !any; p += 4) any = d.alone.rgba[p] > 0;
        if (any) drawn_.push_back(std::move(d));
    }
    // Under a cover: any of its solid pixels under the cover's drawn pixels.
    for (size_t c = 0; c < drawn_.size(); ++c) {
        if (drawn_[c].mark != Mark::Cover) continue;
        const Drawn& cover = drawn_[c];
        // Only items drawn before the cover can be hidden by it. One solid pixel under a cover
        // pixel with alpha above 32 marks the whole item as covered, even if the rest of it still
        // shows.
        for (size_t i = 0; i < c; ++i) {
            Drawn& d = drawn_[i];
            if (d.covered) continue;
            const gallery::PixelBox both = d.box.Intersect(cover.box);
            for (int y = both.y0; y < both.y1 && !d.covered; ++y)
                for (int x = both.x0; x < both.x1 && !d.covered; ++x) d.covered = d.Solid(x, y) && cover.alone.Alpha(x, y) > 32;
        }
    }
}

// Returns the first match in draw order, or null. The pointer refers into drawn_ and is not owned
// by the caller.
const Drawn* Scene::Find(const std::string& pathEnd) const {
    for (const Drawn& d : drawn_)
        if (PathEndsWith(d.path, pathEnd)) return &d;
    return nullptr;
}

// The result keeps draw order. The helper is called with its namespace because this member's name
// would otherwise hide it.
std::vector<const Drawn*> Scene::Below(const engine::GameObject* object) const {
    std::vector<const Drawn*> out;
    for (const Drawn& d : drawn_)
        if (screencheck::Below(d.object, object)) out.push_back(&d);
    return out;
}

// Empties the item's vertices for one painting and swaps them back afterwards. The item keeps its
// place in the list, so indices and references to it stay valid. Everything else is painted,
// including what is drawn later.
gallery::Pixels Scene::Without(size_t index, gallery::PixelBox box) {
    std::vector<engine::UIVertex> kept;
    kept.swap(list_.items[index].vertices);
    gallery::Pixels out = painter_.Paint(list_, box);
    kept.swap(list_.items[index].vertices);
    return out;
}

std::pair<int, int> Scene::ToPixel(engine::Vector2 reference) const {
    const engine::Vector2 p = list_.ReferenceToScreen(reference);
    return {int(std::floor(p.x)), int(std::floor(p.y))};
}

// Compares solid pixels, not boxes, so two objects whose boxes cross only in transparent corners
// share 0.
int SharedPixels(const Drawn& a, const Drawn& b) {
    const gallery::PixelBox both = a.box.Intersect(b.box);
    int n = 0;
    for (int y = both.y0; y < both.y1; ++y)
        for (int x = both.x0; x < both.x1; ++x) n += a.Solid(x, y) && b.Solid(x, y);
    return n;
}

// The order of the arguments does not matter. The result runs from 1 for equal colours to 21 for
// white on black (1.05 / 0.05), and the added 0.05 keeps the divisor above zero.
double ContrastRatio(const uint8_t* a, const uint8_t* b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// ---------------------------------------------------------------------------------------------
// Contrast

std::vector<std::string> Contrast(Scene& scene) {
    std::vector<std::string> findings;
    for (const Drawn& d : scene.drawn()) {
        if (!d.text || d.covered) continue;
        auto* text = dynamic_cast<engine::Text*>(scene.list().items[d.index].source.get());
        if (!text) continue;
        const double needed = DrawnFontSize(*text) >= kLargeFont ? kLargeRatio : kNormalRatio;
        // The same picture without this text, so that each ink pixel can be compared with what
        // would be there instead of it.
        const gallery::Pixels under = scene.Without(d.index, d.box);
        const engine::DrawItem& item = scene.list().items[d.index];
        int ink = 0, readable = 0;
        double worst = 1e9;
        uint8_t worstInk[3] = {0, 0, 0}, worstUnder[3] = {0, 0, 0};
        // Glyph by glyph (six vertices each): its colour over the pixels its own box covers.
        for (size_t g = 0; g + 6 <= item.vertices.size(); g += 6) {
            // The glyph's first vertex gives the colour for all six.
            const engine::UIVertex& v = item.vertices[g];
            float gx0 = 1e30f, gy0 = 1e30f, gx1 = -1e30f, gy1 = -1e30f;
            for (size_t k = g; k < g + 6; ++k) {
                gx0 = std::min(gx0, item.vertices[k].position.x), gx1 = std::max(gx1, item.vertices[k].position.x);
                gy0 = std::min(gy0, item.vertices[k].position.y), gy1 = std::max(gy1, item.vertices[k].position.y);
            }
            // Glyphs without area or with no opacity leave no ink to measure.
            if (gx1 <= gx0 || gy1 <= gy0 || v.color.a <= 0) continue;
            auto [px0, py0] = scene.ToPixel({gx0, gy1});
            auto [px1, py1] = scene.ToPixel({gx1, gy0});
            // The end of a pixel box is exclusive, so one is added to keep the last pixel the
            // glyph touches.
            const gallery::PixelBox glyph = gallery::PixelBox{px0, py0, px1 + 1, py1 + 1}.Intersect(d.box);
            const uint8_t colour[3] = {uint8_t(std::lround(std::clamp(v.color.r, 0.f, 1.f) * 255)),
                                       uint8_t(std::lround(std::clamp(v.color.g, 0.f, 1.f) * 255)),
                                       uint8_t(std::lround(std::clamp(v.color.b, 0.f, 1.f) * 255))};
            const float a = std::clamp(v.color.a, 0.f, 1.f);
            for (int y = glyph.y0; y < glyph.y1; ++y)
                for (int x = glyph.x0; x < glyph.x1; ++x) {
                    if (!d.Solid(x, y)) continue;
                    const uint8_t* bg = under.At(x, y);
                    uint8_t seen[3];
                    // Blends the text colour with the background as it is seen on screen: at alpha
                    // 0.5, a channel of 0 over 200 gives 100. Faint text therefore scores lower
                    // than its plain colour would.
                    for (int c = 0; c < 3; ++c) seen[c] = uint8_t(std::lround(a * colour[c] + (1 - a) * bg[c]));
                    const double ratio = ContrastRatio(seen, bg);
                    ++ink;
                    readable += ratio >= needed;
                    if (ratio < worst) {
                        worst = ratio;
                        std::copy(seen, seen + 3, worstInk);
                        std::copy(bg, bg + 3, worstUnder);
                    }
                }
        }
        if (text->text.empty()) continue;
        // Must come before the share is worked out, since the message below divides by ink.
        if (ink == 0) {
            findings.push_back("contrast: " + d.path + " " + Quote(text->text) + " draws no solid ink: too small to read");
            continue;
        }
        // Allows 5% of the ink to fall short. With 200 ink pixels, 190 readable ones pass, while
        // 189 are reported as 94%.
        if (readable >= kInkShare * ink) continue;
        auto rgb = [](const uint8_t* c) {
            return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + ")";
        };
        findings.push_back("contrast: " + d.path + " " + Quote(text->text) + " reaches " + Fixed(needed) + ":1 on " +
                           std::to_string(100 * readable / ink) + "% of its ink (worst " + Fixed(worst) + ":1, " +
                           rgb(worstInk) + " on " + rgb(worstUnder) + ")");
    }
    return findings;
}

// ---------------------------------------------------------------------------------------------
// Overlap

std::vector<std::string> Overlap(Scene& scene) {
    std::vector<std::string> findings;
    const std::vector<Drawn>& drawn = scene.drawn();
    for (size_t j = 0; j < drawn.size(); ++j) {
        const Drawn& over = drawn[j];
        // Hidden items cannot be seen to overlap, and a cover is meant to lie on other things.
        if (over.covered || over.mark == Mark::Cover) continue;
        for (size_t i = 0; i < j; ++i) {
            const Drawn& under = drawn[i];
            // Items drawn by the same object are not compared with each other. The cheap tests
            // come first, so pixels are counted just for pairs that are not allowed to overlap.
            if (under.covered || under.object == over.object || MayLieOn(over, under)) continue;
            const int shared = SharedPixels(under, over);
            if (shared < kTouchingPixels) continue;
            findings.push_back("overlap: " + over.path + (over.text ? " (text)" : "") + " lies on " + under.path +
                               (under.text ? " (text)" : "") + ", " + std::to_string(shared) + " px");
        }
    }
    // Texts cut by their rects: lines truncated away, or a wrapped line wider than the rect.
    for (const Drawn& d : drawn) {
        if (!d.text || d.covered) continue;
        auto* text = dynamic_cast<engine::Text*>(scene.list().items[d.index].source.get());
        if (!text || text->text.empty()) continue;
        const engine::TextMesh& mesh = text->mesh();
        // Fewer visible lines than laid out lines means that the text ran out of height.
        bool cut = mesh.visibleLineCount < mesh.lineCount;
        if (text->horizontalOverflow == engine::HorizontalWrapMode::Wrap) {
            // Width matters only when wrapping, where a line can still be too wide, as with one
            // long word. One unit of tolerance is given: in a rect 200 wide, a line of 201 passes
            // and one of 202 is cut.
            const float width = text->GenerationSettings().rectSize.x;
            for (const engine::TextLineInfo& line : mesh.lines) cut = cut || (line.visible && line.width > width + 1);
        }
        if (cut)
            findings.push_back("overlap: " + d.path + " " + Quote(text->text) + " is cut by its rect (" +
                               std::to_string(mesh.visibleLineCount) + " of " + std::to_string(mesh.lineCount) + " lines)");
    }
    return findings;
}

// ---------------------------------------------------------------------------------------------
// Inside

std::vector<std::string> Inside(Scene& scene) {
    std::vector<std::string> findings;
    const engine::Vector2 screen = scene.list().referenceSize;
    const gallery::PixelBox whole = scene.painter().whole();
    constexpr float kSlack = 1;  // reference units
    for (const Drawn& d : scene.drawn()) {
        // A backdrop may reach past the screen's edges.
        if (d.mark == Mark::Backdrop) continue;
        const engine::DrawItem& item = scene.list().items[d.index];
        if (d.inScroll) {
            // Scroll content shows through its view: the view must be on the screen.
            if (item.clipped && (item.clip.x < -kSlack || item.clip.y < -kSlack || item.clip.xMax() > screen.x + kSlack ||
                                 item.clip.yMax() > screen.y + kSlack))
                findings.push_back("inside: " + d.path + " shows through a scroll view that reaches beyond the screen");
            // Clipped scroll content is finished here, since lying beyond the view is normal for
            // it. Scroll content without a clip goes on to the edge tests like any other item.
            if (item.clipped) continue;
        }
        // Beyond an edge, and drawn up to that edge (a transparent margin beyond it does not count).
        auto solidAlong = [&](bool column, int at) {
            // A strip one pixel thick along the edge: a column for left and right, a row for top
            // and bottom.
            const gallery::PixelBox line = column ? gallery::PixelBox{at, d.box.y0, at + 1, d.box.y1}
                                                  : gallery::PixelBox{d.box.x0, at, d.box.x1, at + 1};
            for (int y = line.y0; y < line.y1; ++y)
                for (int x = line.x0; x < line.x1; ++x)
                    if (d.Solid(x, y)) return true;
            return false;
        };
        std::string sides;
        // Three things must hold: the unclipped bounds pass the edge by more than the slack, the
        // pixel box touches it, and something solid is drawn there. The bounds alone would also
        // report sprites with wide transparent margins.
        if (d.bounds.x < -kSlack && d.box.x0 == whole.x0 && solidAlong(true, whole.x0)) sides += " left";
        if (d.bounds.xMax() > screen.x + kSlack && d.box.x1 == whole.x1 && solidAlong(true, whole.x1 - 1)) sides += " right";
        // The top edge pairs the largest reference y with the smallest pixel row, because the two
        // axes run in opposite directions.
        if (d.bounds.yMax() > screen.y + kSlack && d.box.y0 == whole.y0 && solidAlong(false, whole.y0)) sides += " top";
        if (d.bounds.y < -kSlack && d.box.y1 == whole.y1 && solidAlong(false, whole.y1 - 1)) sides += " bottom";
        if (!sides.empty()) findings.push_back("inside: " + d.path + " is cut by the screen's" + sides + " edge");
    }
    return findings;
}

// ---------------------------------------------------------------------------------------------
// Tutorial

std::vector<std::string> Tutorial(Scene& scene, const Step& step) {
    std::vector<std::string> findings;
    // Compares everything drawn below each bubble object with everything drawn below each lifted
    // object, so one step can give several findings.
    for (engine::GameObject* bubble : step.bubble)
        for (const Drawn* b : scene.Below(bubble))
            for (engine::GameObject* lifted : step.lifted)
                for (const Drawn* l : scene.Below(lifted))
                    if (int shared = SharedPixels(*b, *l); shared >= kTouchingPixels)
                        findings.push_back("tutorial: " + b->path + " covers the lifted " + l->path + ", " +
                                           std::to_string(shared) + " px");
    // A missing object or one without a rect transform counts as not containing the point, so
    // callers may pass null.
    auto inRect = [](engine::GameObject* go, engine::Vector2 p) {
        auto* rt = go ? engine::RectTransform::Of(go) : nullptr;
        return rt && engine::RectTransformUtility::RectangleContainsReferencePoint(*rt, p);
    };
    auto at = [](engine::Vector2 p) { return "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")"; };
    // A step without text asks for a tap on its button. The tests run in this order because each
    // relies on the one before: the button must exist, then the tip, and only then can the tip be
    // placed and tapped.
    if (!step.text) {
        if (!step.button) {
            findings.push_back("tutorial: a button step without its button");
        } else if (!step.tip) {
            findings.push_back("tutorial: a button step without a finger on " + step.button->Path());
        } else if (!inRect(step.button, *step.tip)) {
            findings.push_back("tutorial: the finger's tip " + at(*step.tip) + " is not on " + step.button->Path());
        } else {
            // Lying inside the button's rect is not enough, as another object may catch the tap.
            // The hit must belong to the button's own hierarchy.
            engine::GameObject* hit = engine::EventSystem::current().Raycast(*step.tip);
            if (!hit || !hit->transform()->IsChildOf(step.button->transform()))
                findings.push_back("tutorial: a tap at the finger's tip " + at(*step.tip) + " lands on " +
                                   (hit ? hit->Path() : std::string("nothing")) + ", not on " + step.button->Path());
        }
    } else if (step.tip && !inRect(step.highlighted, *step.tip)) {
        // In a text step the finger is optional, but if there is one it must point into the
        // highlighted object. With a finger and nothing highlighted, this finding is given too.
        findings.push_back("tutorial: the finger's tip " + at(*step.tip) + " points beside " +
                           (step.highlighted ? step.highlighted->Path() : std::string("nothing")));
    }
    return findings;
}

}  // namespace screencheck
