#pragma once
// The screen checks, computed from a screen's draw list (the laid-out objects) and its pixels:
//   - Contrast: each text of the screen on top against the pixels under its glyphs, the screen
//     drawn without it: the WCAG 2 contrast ratio is at least 4.5:1 (3:1 from a font size of 48
//     reference units) for 95 % of its ink;
//   - Overlap: on the screen on top, no text or picture is drawn over by another object but where
//     a mark allows it (ScreenMarks.h), and no text is cut by its rect;
//   - Inside: nothing drawn outside a scroll view's content reaches beyond the screen, but a
//     backdrop; scroll content shows through a view inside the screen;
//   - Tutorial: the step's bubble never covers what it lifts; a button step's finger tip lies
//     inside the step's button, where a tap lands on it; a text step's finger, if any, points at
//     its highlighted object.
// Each check gives a list of findings, one line each, empty when the screen passes.
//
//   screencheck::Scene scene(visit.list(), visit.painter());
//   for (const std::string& f : screencheck::Contrast(scene)) ADD_FAILURE() << f;
//
// "On top": an object under a cover drawn after it (a popup's dimming, the tutorial's mask) is not
// the screen on top and is not checked for contrast or overlap.
#include <optional>
#include <string>
#include <vector>

#include "ScreenMarks.h"
#include "app/gallery/Painter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace screencheck {

// One item of the draw list as the checks see it.
struct Drawn {
    size_t index = 0;                         // its place in the draw list
    engine::GameObject* object = nullptr;     // the object that drew it
    std::string path;
    bool text = false;
    std::optional<Mark> mark;
    bool inScroll = false;                    // below a scroll view's content
    bool covered = false;                     // under a cover drawn after it
    gallery::PixelBox box;                    // its pixels' bounds
    gallery::Pixels alone;                    // it drawn alone over nothing: alpha is its coverage
    engine::Rect bounds;                      // its vertices' bounds in reference units

    // Where it is at least half opaque.
    bool Solid(int x, int y) const { return alone.Alpha(x, y) >= 128; }
};

class Scene {
public:
    Scene(const engine::DrawList& list, gallery::Painter& painter);

    const engine::DrawList& list() const { return list_; }
    gallery::Painter& painter() { return painter_; }
    const std::vector<Drawn>& drawn() const { return drawn_; }
    // The first drawn item of the object at a path ending in these parts, if any.
    const Drawn* Find(const std::string& pathEnd) const;
    // The items drawn by the object and everything below it.
    std::vector<const Drawn*> Below(const engine::GameObject* object) const;
    // The screen drawn without one item, over the pixels of a box.
    gallery::Pixels Without(size_t index, gallery::PixelBox box);
    // A reference point as a picture pixel.
    std::pair<int, int> ToPixel(engine::Vector2 reference) const;

private:
    engine::DrawList list_;  // a copy the checks may leave items out of
    gallery::Painter& painter_;
    std::vector<Drawn> drawn_;
};

// Solid pixels two items share.
int SharedPixels(const Drawn& a, const Drawn& b);
// The WCAG 2 contrast ratio of two sRGB colours (0-255 channels).
double ContrastRatio(const uint8_t* a, const uint8_t* b);

std::vector<std::string> Contrast(Scene& scene);
std::vector<std::string> Overlap(Scene& scene);
std::vector<std::string> Inside(Scene& scene);

// A tutorial step as the screen shows it.
struct Step {
    bool text = false;                             // a text step (a tap on the mask goes on)
    std::vector<engine::GameObject*> bubble;       // the explanation and the illustration, if shown
    std::vector<engine::GameObject*> lifted;       // the objects lifted above the mask
    engine::GameObject* highlighted = nullptr;     // the step's object (the first lifted)
    engine::GameObject* button = nullptr;          // a button step's button
    std::optional<engine::Vector2> tip;            // where the finger's tip points; none: no finger
};
std::vector<std::string> Tutorial(Scene& scene, const Step& step);

}  // namespace screencheck
