// The four screen checks on small fixture layouts drawn offscreen, each a fault beside its mended
// twin: white text on a cream window (and brown), a label over its own icon button (and under it),
// an icon off the screen's edge (and inside), a tutorial bubble over its lifted target, a finger over
// the bubble and a finger pointing beside its button (and all mended); the marks' path patterns,
// each picture marked once.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SdlTestSupport.h"
#include "ScreenChecks.h"
#include "app/gallery/Painter.h"
#include "engine/core/Assets.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/TapPoint.h"

namespace {

using nlohmann::json;

json Rect(float x, float y, float w, float h) {
    return {{"type", "RectTransform"}, {"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}},
            {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}
json Picture(const std::string& name, const std::string& sprite, float x, float y, float w, float h, json children = json::array()) {
    // nlohmann turns a list of pairs that each start with a string into an object and other lists
    // into an array, so the extra braces here make components an array of one object.
    return {{"name", name}, {"transform", Rect(x, y, w, h)},
            {"components", {{{"type", "Image"}, {"sprite", "LoadSprite/" + sprite}}}}, {"children", children}};
}
json Label(const std::string& name, const std::string& text, std::vector<float> colour, float x, float y, float w = 400,
           float h = 80) {
    return {{"name", name}, {"transform", Rect(x, y, w, h)},
            {"components", {{{"type", "Text"}, {"text", text}, {"fontSize", 40}, {"alignment", "MiddleCenter"},
                             {"color", colour}, {"raycastTarget", false}}}}};
}
json Button(json picture) {
    picture["components"].push_back({{"type", "Button"}});
    return picture;
}

// By the WCAG formula kBrown has a relative luminance of about 0.077, so it reaches 4.5:1 on
// pixels of about 0.52 and brighter: (0.52 + 0.05) / (0.077 + 0.05). White reaches it only on
// pixels of about 0.18 and darker.
const std::vector<float> kWhite{1, 1, 1, 1}, kBrown{0.45f, 0.26f, 0.12f, 1};

// Draw swaps in one fixture and builds the Scene that the checks read. The Scene refers to
// painter_ and its items point to the fixture's live objects, so what Draw returns holds only
// until the next Draw.
class ScreenChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdltest::UseHeadlessDrivers();
        engine::Device::SetScreenSize(540, 960);
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
    }
    // The fixture as a popup window of its own, drawn; the checks' view of it.
    screencheck::Scene& Draw(json window) {
        json panel = {{"name", "Fixture"},
                      {"transform", {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                      {"components", {{{"type", "Canvas"}}, {{"type", "GraphicRaycaster"}}}},
                      {"children", {window}}};
        // The old fixture goes, with a frame in between, before the new one comes: both have the
        // same path, so At could otherwise find an object of the last case.
        if (fixture_) engine::Object::Destroy(fixture_);
        h.Frame();
        fixture_ = engine::Instantiate(engine::Assets::FromJson(panel, "fixture"),
                                       engine::testkit::FindByPath("UIScene/Canvas/_PopupRoot")->transform());
        h.Frame();
        for (int pass = 0; pass < 2; ++pass) {  // the second with the font atlas the first grew
            list_ = {};
            engine::Drawing::Build(list_);
        }
        scene_.emplace(list_, painter_);
        return *scene_;
    }
    engine::GameObject* At(const std::string& path) { return engine::testkit::FindByPath("UIScene/Canvas/_PopupRoot/Fixture/" + path); }

    engine::testkit::Harness h;
    gallery::Painter painter_{540, 960};
    engine::DrawList list_;
    // Optional because a Scene needs a filled draw list to be built from. It stands after
    // painter_, which it refers to, so it is destroyed first.
    std::optional<screencheck::Scene> scene_;
    engine::GameObject* fixture_ = nullptr;
};

std::string Lines(const std::vector<std::string>& findings) {
    std::string out;
    for (const std::string& f : findings) out += f + "\n";
    return out;
}

TEST_F(ScreenChecksTest, ContrastFailsWhiteOnACreamWindowAndPassesBrown) {
    struct Case {
        std::vector<float> colour;
        bool fails;
    };
    for (const Case& c : {Case{kWhite, true}, Case{kBrown, false}}) {
        screencheck::Scene& s = Draw(Picture("Window", "Img_popup", 0, 0, 800, 600, {Label("Text", "Tap anywhere", c.colour, 0, 0)}));
        const std::vector<std::string> found = screencheck::Contrast(s);
        EXPECT_EQ(!found.empty(), c.fails) << Lines(found);
        if (c.fails) {
            EXPECT_NE(Lines(found).find("Window/Text"), std::string::npos) << Lines(found);
        }
    }
}

// The icon spans y -80 to 80. A label 50 high at y 0 lies right on it; at -110 its top is at -85,
// 5 units below the icon, and only the window is under it. The window's Img_popup has a plate
// rule, so it may carry both.
TEST_F(ScreenChecksTest, OverlapFailsALabelOverItsOwnIconButtonButNotOnAPlate) {
    struct Case {
        const char* sprite;
        float labelY;
        bool fails;
    };
    // Btn_task is an icon; Btn_green a button's plate.
    for (const Case& c : {Case{"Btn_task", 0, true}, Case{"Btn_task", -110, false}, Case{"Btn_green", 0, false}}) {
        SCOPED_TRACE(std::string(c.sprite) + " at " + std::to_string(int(c.labelY)));
        json icon = Button(Picture("TaskBtn", c.sprite, 0, 0, 160, 160, {Label("Label", "Tasks", kBrown, 0, c.labelY, 200, 50)}));
        screencheck::Scene& s = Draw(Picture("Window", "Img_popup", 0, 0, 800, 600, {icon}));
        const std::vector<std::string> found = screencheck::Overlap(s);
        EXPECT_EQ(!found.empty(), c.fails) << Lines(found);
        if (c.fails) {
            EXPECT_NE(Lines(found).find("TaskBtn/Label (text) lies on"), std::string::npos) << Lines(found);
        }
    }
}

TEST_F(ScreenChecksTest, OverlapFailsATextCutByItsRect) {
    // 47 characters at size 40 are far wider than 200 units, and a height of 50 has no room for a
    // second line, so wrapping would not help.
    json label = Label("Text", "A line far too long for its little rect to hold", kBrown, 0, 0, 200, 50);
    screencheck::Scene& s = Draw(Picture("Window", "Img_popup", 0, 0, 800, 600, {label}));
    EXPECT_NE(Lines(screencheck::Overlap(s)).find("is cut by its rect"), std::string::npos);
}

TEST_F(ScreenChecksTest, InsideFailsAnIconOffTheScreensEdge) {
    struct Case {
        float x;
        bool fails;
    };
    // The icon is 160 wide, so it reaches 600 from the centre at x 520 and 460 at x 380. The
    // screen's right edge has to lie between the two.
    for (const Case& c : {Case{520, true}, Case{380, false}}) {
        screencheck::Scene& s = Draw(Picture("Icon", "Btn_task", c.x, 0, 160, 160));
        const std::vector<std::string> found = screencheck::Inside(s);
        EXPECT_EQ(!found.empty(), c.fails) << c.x << "\n" << Lines(found);
        if (c.fails) {
            EXPECT_NE(Lines(found).find("right edge"), std::string::npos) << Lines(found);
        }
    }
}

TEST_F(ScreenChecksTest, TutorialFailsABubbleOverItsTargetAFingerOverTheBubbleAndAFingerBesideItsButton) {
    struct Case {
        float bubbleY;   // the bubble's centre; the target stands at 0
        float tipX;      // the finger's tip, beside the target's centre; its body hangs below
        const char* finding;
    };
    // The target spans x -120 to 120 and y -80 to 80. A bubble at 100 starts at y 0 and covers its
    // upper half; at -180 its top is at -80, clear of the target but under the finger's body,
    // which spans y -137 to 13; at -500 it is clear of both. The tip lies at x tipX + 2, so 22 is
    // on the button and 202 beside it.
    for (const Case& c : {Case{100, 0, "covers the lifted"}, Case{-180, 20, "the finger covers"}, Case{-500, 200, "is not on"},
                          Case{-500, 20, nullptr}}) {
        SCOPED_TRACE(c.finding ? c.finding : "mended");
        json target = Button(Picture("Target", "Btn_green", 0, 0, 240, 160));
        json bubble = Picture("Bubble", "Guide_txtbg", 0, c.bubbleY, 600, 200);
        json finger = Picture("Finger", "Guide_finger", c.tipX, -62, 150, 150);
        finger["components"][0]["raycastTarget"] = false;
        json tip = {{"name", "Tip"}, {"transform", Rect(2, 62, 0, 0)}, {"components", json::array()}};
        finger["children"] = {tip};
        screencheck::Scene& s = Draw({{"name", "Step"}, {"transform", Rect(0, 0, 1080, 1920)}, {"components", json::array()},
                                      {"children", {target, bubble, finger}}});
        screencheck::Step step;
        step.bubble = {At("Step/Bubble")};
        step.lifted = {At("Step/Target")};
        step.highlighted = step.button = At("Step/Target");
        step.finger = At("Step/Finger");
        step.tip = engine::TapPointOf(At("Step/Finger/Tip"));
        const std::string found = Lines(screencheck::Tutorial(s, step));
        // Looks for the expected finding among others a case may give: in the first, the finger's
        // top at 13 also enters the bubble that starts at 0. The mended case must give none.
        if (c.finding) EXPECT_NE(found.find(c.finding), std::string::npos) << found;
        else EXPECT_EQ(found, "");
    }
}

TEST(ScreenMarks, PathPatternsMatchTheEndOfAPath) {
    struct Case {
        const char* path;
        const char* pattern;
        bool matches;
    };
    // The third case shows that a rule for an object does not reach its children, the fourth that
    // the text after a star must end the part, the fifth that a path shorter than its pattern does
    // not match.
    for (const Case& c : {Case{"UIScene/Canvas/_PopupRoot/ConfirmUI/Mask", "*UI/Mask", true},
                          Case{"UIScene/Canvas/_PopupRoot/ConfirmUI/Window", "ConfirmUI/Window", true},
                          Case{"UIScene/Canvas/_PopupRoot/ConfirmUI/Window/Text", "ConfirmUI/Window", false},
                          Case{"A/ExitWindows/Mask", "*UI/Mask", false}, Case{"Mask", "A/Mask", false}})
        EXPECT_EQ(screencheck::PathEndsWith(c.path, c.pattern), c.matches) << c.path << " ~ " << c.pattern;
}

// The first rule that matches is the one honoured: a second rule for the same sprite or path would
// be silently ignored.
TEST(ScreenMarks, NameEachPictureOnce) {
    std::set<std::string> seen;
    for (const screencheck::MarkRule& rule : screencheck::Marks())
        EXPECT_TRUE(seen.insert(rule.what).second) << rule.what << " is marked twice";
}

}  // namespace
