// Sprites by name: loading, sizing, grey, and the two picture animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "framework/DyChangeImage.h"
#include "framework/LoadSpriteManager.h"
#include "framework/SpriteFrameAnim.h"
#include "KrPaths.h"

using engine::GameObject;
using engine::Image;
using engine::LogType;
using engine::Vector2;

namespace {

// Checks how pictures are loaded by name into images and world renderers, how a loaded picture
// sizes its image, how an image turns grey, and how two components step through a list of
// pictures. Each test starts on a new harness over the panels fixture, so names such as wide, tall
// or f0 resolve to that fixture's assets. The loading tests build bare images in code, while the
// animation tests build objects from a layout description and then run frames of chosen length.
// Outcomes are read from the sprite's name, the rect's size and the harness's log.
class SpriteByNameTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/panels"};

    // The size starts at 10 by 10, which no load in these tests produces, so finding it again
    // shows that no sizing took place.
    Image* NewImage() {
        GameObject* go = GameObject::Create("Picture");
        go->AddComponent<engine::RectTransform>();
        auto* img = go->AddComponent<Image>();
        engine::RectTransform::Of(go)->SetSizeDelta({10, 10});
        return img;
    }
    // An object made from a description, so its layout fields are set before it wakes.
    GameObject* FromLayout(const engine::Json& components) {
        auto* layout = engine::Assets::FromJson(
            {{"name", "Anim"}, {"transform", {{"type", "RectTransform"}}}, {"components", components}}, "test");
        return engine::Instantiate(layout);
    }
    // An image without a sprite reads as "none", so tests can compare names without a null check.
    static std::string SpriteName(const Image* img) { return img->sprite ? img->sprite->name() : "none"; }
};

TEST_F(SpriteByNameTest, LoadsByNameFromImagesAndFromLayoutObjects) {
    Image* img = NewImage();
    LoadSpriteManager::LoadSpriteByName(img, "wide", false);
    EXPECT_EQ(SpriteName(img), "wide");
    EXPECT_EQ(img->rectTransform()->size(), Vector2(10, 10));
    // With the last argument true the rect takes the picture's own size, 100 by 50; with false, as
    // above, it kept 10 by 10.
    LoadSpriteManager::LoadSpriteByName(img, "wide", true);
    EXPECT_EQ(img->rectTransform()->size(), Vector2(100, 50));
    LoadSpriteManager::LoadSpriteByName(img, "described", false);  // the renderer's sprite
    EXPECT_EQ(SpriteName(img), "tall");

    auto* renderer = GameObject::Create("World")->AddComponent<engine::SpriteRenderer>();
    LoadSpriteManager::LoadSpriteByName(renderer, "square");
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite->width(), 80);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(SpriteByNameTest, FailuresAreLoggedAndLeaveThePictureAsItWas) {
    Image* img = NewImage();
    // A picture is set first, so that a failed load that cleared the sprite would be noticed.
    LoadSpriteManager::LoadSpriteByName(img, "square", false);
    struct Case { const char* name; const char* line; };
    const Case cases[] = {
        {"", "需要加载的Sprite名称错误："},
        {"nothing", "该路径下加载不到图片：LoadSprite/nothing"},
        {"norenderer", "当前对象没有绑定  SpriteRenderer:norenderer (GameObject)"},
    };
    // Both loaders run on each bad name, which makes two errors after the log is cleared. Their
    // sizing flags are on, so a resize done in spite of the failed load would show as well.
    for (const Case& c : cases) {
        h.log.Clear();
        LoadSpriteManager::LoadSpriteByName(img, c.name, true);
        LoadSpriteManager::LoadSpriteSetWidth(img, c.name, false, true, 80);
        EXPECT_EQ(SpriteName(img), "square") << c.name;
        EXPECT_EQ(img->rectTransform()->size(), Vector2(10, 10)) << c.name;
        EXPECT_EQ(h.log.Count(LogType::Error), 2) << h.log.Text();
        EXPECT_TRUE(h.log.Contains(LogType::Error, c.line)) << h.log.Text();
    }
    h.log.Clear();
    // The casts name the overload that is meant. The sprite name is a good one, so the two errors
    // can only come from the null targets.
    LoadSpriteManager::LoadSpriteByName(static_cast<Image*>(nullptr), "square", false);
    LoadSpriteManager::LoadSpriteByName(static_cast<engine::SpriteRenderer*>(nullptr), "square");
    EXPECT_EQ(h.log.Count(LogType::Error), 2);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "需要赋值的Image为空"));
}

TEST_F(SpriteByNameTest, SetWidthKeepsTheAspectWithTheLongerSideAtTheWidth) {
    struct Case { const char* name; bool snap; bool native; Vector2 size; };
    // The longer side becomes 80 and the other follows the picture's aspect: wide is 100 by 50, so
    // its height is 80 * 50 / 100 = 40, and tall is the same case turned round.
    const Case cases[] = {
        {"wide", false, true, {80, 40}},
        {"tall", false, true, {40, 80}},
        {"square", false, true, {80, 80}},
        {"wide", true, true, {100, 50}},  // snap wins
        {"wide", false, false, {10, 10}}, // neither: the size stays
    };
    for (const Case& c : cases) {
        // Each case needs a new image: the last one expects the starting 10 by 10, which an
        // earlier case would have changed.
        Image* img = NewImage();
        LoadSpriteManager::LoadSpriteSetWidth(img, c.name, c.snap, c.native, 80);
        EXPECT_EQ(SpriteName(img), c.name);
        EXPECT_EQ(img->rectTransform()->size(), c.size) << c.name << " snap " << c.snap << " native " << c.native;
    }
}

TEST_F(SpriteByNameTest, GreyByMaterialOrByColour) {
    Image* img = NewImage();
    // A colour other than white, so that the material route can be seen to leave it alone.
    img->color = {0.2f, 0.4f, 0.6f, 1};
    LoadSpriteManager::ChangeSpriteGray(img, true, false);
    EXPECT_TRUE(img->IsGrey());
    LoadSpriteManager::ChangeSpriteGray(img, false, false);
    EXPECT_EQ(img->material, nullptr);  // the default material again
    EXPECT_EQ(img->color, engine::Color(0.2f, 0.4f, 0.6f, 1));

    LoadSpriteManager::ChangeSpriteGray(img, true, true);
    EXPECT_EQ(img->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(img->IsGrey());
    // The colour route does not bring back the earlier colour: turning grey off gives white, not
    // the 0.2, 0.4, 0.6 set at the top.
    LoadSpriteManager::ChangeSpriteGray(img, false, true);
    EXPECT_EQ(img->color, engine::Color::White());

    LoadSpriteManager::ChangeSpriteGray(nullptr, true, true);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "图片为空"));
}

TEST_F(SpriteByNameTest, FrameAnimationStepsOnUnscaledTimeEvenWhenTheGameIsStopped) {
    // Game time stands still before the object is made, so a step seen below can only come from
    // unscaled time.
    engine::Time::SetTimeScale(0);
    GameObject* go = FromLayout({{{"type", "Image"}}, {{"type", "SpriteFrameAnim"}, {"frameSpeed", 0.2}, {"spriteArr", {"f0", "f1", "f2"}}}});
    auto* img = go->GetComponent<Image>();
    std::vector<std::string> shown;
    // Each frame lasts one whole frameSpeed and so shows one picture; the fourth, f0 again, shows
    // the wrap after the last name.
    for (int i = 0; i < 4; ++i) {
        h.Frame(0.2);
        shown.push_back(SpriteName(img));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f0"}));

    // In small steps nothing shows before the first 0.2 s have passed.
    GameObject* other = FromLayout({{{"type", "Image"}}, {{"type", "SpriteFrameAnim"}, {"spriteArr", {"f1"}}}});
    // No frameSpeed is given, so the default counts: 12 / 64 = 0.1875 s falls short of 0.2 s, and
    // the 13th frame, at 13 / 64 = 0.203 s, passes it.
    h.Frames(12, 1.0 / 64);  // 0.1875 s
    EXPECT_EQ(SpriteName(other->GetComponent<Image>()), "none");
    h.Frame(1.0 / 64);
    EXPECT_EQ(SpriteName(other->GetComponent<Image>()), "f1");
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(SpriteByNameTest, FrameAnimationWithoutNamesLogsAndDoesNothing) {
    GameObject* go = FromLayout({{{"type", "Image"}}, {{"type", "SpriteFrameAnim"}}});
    // Thirty harness steps are 0.47 s, more than twice the default time to the first picture, so
    // one would have shown by now.
    h.Frames(30);
    EXPECT_EQ(SpriteName(go->GetComponent<Image>()), "none");
    EXPECT_TRUE(h.log.Contains(LogType::Error, "没有填写图片名称"));
}

TEST_F(SpriteByNameTest, DyChangeImageCyclesOnGameTimeFromItsLayoutIndex) {
    // These entries carry the LoadSprite/ folder, while SpriteFrameAnim above takes bare names.
    const engine::Json sprites = {"LoadSprite/f0", "LoadSprite/f1", "LoadSprite/f2"};
    GameObject* go = FromLayout({{{"type", "Image"}},
                                 {{"type", "DyChangeImage"}, {"changeTime", 0.5}, {"imageList", sprites}, {"curChangeIndex", 1}}});
    auto* img = go->GetComponent<Image>();
    EXPECT_EQ(SpriteName(img), "f1");  // at creation
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        // Each frame is one changeTime long: index 1 moves on to 2, wraps to 0 and comes back to
        // 1.
        h.Frame(0.5);
        shown.push_back(SpriteName(img));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f2", "f0", "f1"}));
    engine::Time::SetTimeScale(0);
    // Ten frames of 0.5 s would be ten changes, but at scale 0 no game time passes and the picture
    // stays.
    h.Frames(10, 0.5);
    EXPECT_EQ(SpriteName(img), "f1");

    // An index beyond the list is clamped; an empty list does nothing.
    GameObject* clamped = FromLayout({{{"type", "Image"}}, {{"type", "DyChangeImage"}, {"imageList", sprites}, {"curChangeIndex", 7}}});
    // Index 7 in a list of three becomes 2, the last. Time is still stopped, so this picture was
    // set at creation and not by a later change.
    EXPECT_EQ(SpriteName(clamped->GetComponent<Image>()), "f2");
    GameObject* empty = FromLayout({{{"type", "Image"}}, {{"type", "DyChangeImage"}, {"curChangeIndex", 3}}});
    // Time has to run again here; with the scale at 0 the empty list would never reach a change
    // and the check would prove nothing.
    engine::Time::SetTimeScale(1);
    h.Frames(10, 0.5);
    EXPECT_EQ(SpriteName(empty->GetComponent<Image>()), "none");
}

}  // namespace
