#pragma once
// The gallery: every screen and window the game can show on the shipped content, each reached by
// taps from a fresh store (or one prepared as a player's who has come that far), drawn offscreen.
// `scripts/screens DIR` writes their pictures; the screen checks of tests/sdl go over the same list.
//
//   for (const gallery::Screen& screen : gallery::Screens())
//       for (gallery::Shape shape : screen.shapes) {
//           gallery::Visit visit(screen, shape);          // a fresh game, brought to the screen
//           if (visit.reached()) gallery::Painter::Save(visit.picture(), dir + "/" + visit.fileName());
//       }
//
// Adding a screen: one entry in Screens() (Gallery.cpp), named by what it shows, with the road
// that brings a player there (see Road.h). A window opened from another screen is reached by the
// taps that open it there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/Painter.h"
#include "app/gallery/Road.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DrawList.h"

namespace gallery {

// A phone's shape: the window's size in pixels and the suffix of its pictures' names.
struct Shape {
    int width = 540;
    int height = 960;
    const char* suffix = "";
};
inline constexpr Shape k9x16{540, 960, ""};
inline constexpr Shape k1x2{480, 960, "-1x2"};
inline constexpr Shape k3x4{720, 960, "-3x4"};

struct Screen {
    std::string name;                  // the picture's name, stable from run to run
    std::function<bool(Road&)> reach;  // false (logged) when the road broke
    std::vector<Shape> shapes{k9x16};
    bool sanitizer = false;            // among the few the sanitizer build also checks
};

// The server's offer of two packs (a diamond pack and a booster pack), with the pictures the server
// would send, on the game's server data.
void OfferTwoServerPacks();

// The one list of screens.
const std::vector<Screen>& Screens();
// The screen of this name; null when there is none.
const Screen* FindScreen(const std::string& name);

// One screen at one shape: a fresh game (its own harness: in-memory store, temporary data folder,
// the random source and the wall clock as every visit has them) at the shape's screen size,
// brought to the screen. The draw list and the picture are made when first asked for.
class Visit {
public:
    Visit(const Screen& screen, Shape shape);
    ~Visit();
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    bool reached() const { return reached_; }
    const Screen& screen() const { return screen_; }
    Shape shape() const { return shape_; }
    // name + the shape's suffix + ".png"
    std::string fileName() const;

    const engine::DrawList& list();
    Painter& painter();
    const Pixels& picture();
    engine::testkit::Harness& harness() { return *harness_; }
    Road& road() { return *road_; }

private:
    const Screen& screen_;
    Shape shape_;
    std::unique_ptr<engine::testkit::Harness> harness_;
    std::unique_ptr<Road> road_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<engine::DrawList> list_;
    Pixels picture_;
    bool reached_ = false;
};

}  // namespace gallery
