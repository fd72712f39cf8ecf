// The chapter map, the pre-level window and the result screen drawn offscreen on the game's
// content: a fresh player's map (level 1's node coloured, level 2's grey), level 1's window
// (its name, empty star slots, locked boosters), level 1 won (the title, one star), the chapter
// list (the first city in colour, the third locked with its two unmet conditions), the
// birthday activity's map on a fresh store, and level 1's second tutorial step (the kitchen
// darkened around the lifted station, the finger and the explanation drawn).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ScreenshotFixture.h"
#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/PlayerDataManager.h"
#include "data/UserJudgeManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/sdl/SdlApp.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/text/Text.h"
#include "framework/LocalizationManager.h"
#include "framework/UPanelManager.h"
#include "level/GameLevelMgr.h"
#include "level/GameUI.h"
#include "level/LevelInfoManager.h"
#include "screens/ChapterUI.h"
#include "screens/LevelInfoUI.h"
#include "screens/MenuUI.h"
#include "screens/NoticeGuide.h"
#include "screens/WinUI.h"

namespace {

using sdltest::Around;
using sdltest::Box;
using sdltest::Pixel;

bool Shown(const std::string& path) {
    engine::GameObject* go = engine::testkit::FindByPath(path);
    return go && go->activeInHierarchy();
}
bool Grey(Pixel p) { return p.r == p.g && p.g == p.b; }
bool Coloured(Pixel p) { return std::abs(p.r - p.g) > 40 || std::abs(p.g - p.b) > 40; }
bool Gold(Pixel p) { return p.r > 220 && p.g > 160 && p.b < 110; }
// The screens' brown lettering on the cream windows.
bool Lettering(Pixel p) { return p.r > 70 && p.r < 170 && p.g < 120 && p.b < 80; }

class LevelScreensScreenshot : public sdltest::ScreenshotFixture {
protected:
    // The panel root and the catalogs, then setup, then frames in the offscreen window.
    SDL_Surface* Shoot(const std::function<void()>& setup, int frames) {
        return PanelPicture([] {
            ChapterDataManager::Instance().SetChapter(1);
            UserJudgeManager::Instance().InitUser(true, 20, 15);
            PlayerDataManager::SetGamePower(5);
        }, setup, frames);
    }

    static int Area(Box b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }
};

constexpr const char* kNormal = "UIScene/Canvas/_NormalRoot/";
constexpr const char* kMap = "UIScene/Canvas/_NormalRoot/MenuUI/Map/Content/Map1/Level/";
constexpr const char* kInfo = "UIScene/Canvas/_PopupRoot/LevelInfoUI/Window/";
constexpr const char* kWin = "UIScene/Canvas/_PopupRoot/WinUI/Window/";

TEST_F(LevelScreensScreenshot, TheMapShowsLevelOneColouredAndLevelTwoGrey) {
    ASSERT_NE(Shoot([] { MenuUI::Show(); }, 8), nullptr) << h.log.Text();
    // inside each node's disc, above its number's plate
    Box one = Around(std::string(kMap) + "0/Level/LevelIcon", 6, 3, 0, -18);
    Box two = Around(std::string(kMap) + "1/Level/LevelIcon", 6, 3, 0, -18);
    EXPECT_EQ(Count(one, Coloured), Area(one));
    EXPECT_EQ(Count(two, Grey), Area(two));
    EXPECT_GT(Count(two, [](Pixel p) { return p.r > 60; }), 0)
        << "grey, not black";
}

TEST_F(LevelScreensScreenshot, LevelOnesWindowShowsItsNameEmptyStarSlotsAndLockedBoosters) {
    ASSERT_NE(Shoot([] { LevelInfoUI::Show(1, false); }, 40), nullptr) << h.log.Text();
    auto* title = engine::testkit::FindByPath(std::string(kInfo) + "Title")->GetComponent<engine::Text>();
    EXPECT_NE(title->text.find("1-1"), std::string::npos) << title->text;
    EXPECT_GT(Count(Around(std::string(kInfo) + "Title", 150, 20), Lettering), 100) << "the name is drawn";
    for (int i = 1; i <= 3; ++i) {
        Box slot = Around(std::string(kInfo) + "Stars/Star" + std::to_string(i), 8, 8);
        EXPECT_EQ(Count(slot, Gold), 0) << "slot " << i << " is empty";
        EXPECT_GT(Count(slot, [](Pixel p) { return p.r > 60 && p.r < 130 && p.b < 90; }), Area(slot) / 2) << i;
    }
    for (const char* booster : {"2000", "2001", "2002", "2003"}) {
        Box lock = Around(std::string(kInfo) + "SkillGroup/" + booster + "/Lock", 6, 4, 0, 12);
        EXPECT_EQ(Count(lock, [](Pixel p) { return Grey(p) && p.r > 120 && p.r < 180; }), Area(lock)) << booster;
    }
}

TEST_F(LevelScreensScreenshot, WinningLevelOneShowsTheTitleAndOneStar) {
    GameLevelMgr level;
    ASSERT_NE(Shoot([&] {
        level.Init(1);
        WinUI::Show(&level, 20, true, nullptr);
    }, 40), nullptr) << h.log.Text();
    EXPECT_GT(Count(Around(std::string(kWin) + "WinTitle", 150, 25), Lettering), 150) << "the title is drawn";
    EXPECT_GT(Count(Around(std::string(kWin) + "Stars/Star1", 10, 10), Gold), 300 / 2);
    for (const char* hidden : {"Stars/Star2", "Stars/Star3"})
        EXPECT_EQ(Count(Around(std::string(kWin) + hidden, 10, 10), Gold), 0) << hidden;
}

TEST_F(LevelScreensScreenshot, TheChapterListShowsTheFirstCityInColourAndTheThirdLocked) {
    ASSERT_NE(Shoot([] { ChapterUI::Show(); }, 8), nullptr) << h.log.Text();
    const std::string cards = "UIScene/Canvas/_NormalRoot/ChapterUI/View/Content/";
    Box first = Around(cards + "ChapterIcon0/Picture", 40, 40);
    EXPECT_GT(Count(first, Coloured), Area(first) * 9 / 10) << "the first city's picture in colour";
    EXPECT_EQ(Count(Around(cards + "ChapterIcon0/Lock/Icon", 30, 30), Gold), 0) << "no lock on the first city";
    EXPECT_GT(Count(Around(cards + "ChapterIcon2/Lock/Icon", 30, 30), Gold), 600) << "the third city's lock";
    EXPECT_GT(Count(Around(cards + "ChapterIcon0/Name", 120, 18), Lettering), 100) << "the first city's name";
    for (int line = 0; line < 2; ++line) {
        const std::string at = cards + "ChapterIcon2/LockInfo/Line" + std::to_string(line);
        EXPECT_GT(Count(Around(at + "/Fail", 10, 10), [](Pixel p) { return p.r > 180 && p.g < 100; }), 150)
            << "condition " << line << " marked unmet";
        EXPECT_GT(Count(Around(at + "/Text", 100, 14), Lettering), 60) << "condition " << line << " written";
    }
}

// Level 1's second tutorial step against the same kitchen with the tutorial behind the player:
// the mask darkens everything by its alpha but the lifted bun dough station, which is drawn as it
// is without the mask (the kitchen has no station art yet: a plain white placeholder); the finger
// and the explanation's letters are drawn above the mask.
TEST_F(LevelScreensScreenshot, LevelOnesSecondTutorialStepDarkensAllButTheLiftedStation) {
    const std::string kitchen = "UIScene/Canvas/_NormalRoot/GameUI/LevelParent/Kitchen1_1/Stuff/";
    const std::string guide = "UIScene/Canvas/_PopupRoot/NoticeGuide/";
    auto openLevelOne = [&] {
        LevelInfoManager::Instance().curLevelId = 1;
        GameUI::Show();
        ASSERT_TRUE(h.Until([] { return GameUI::Live() && GameUI::Live()->isRun; }, 64 * 10));
    };
    auto stepShown = [&](int step) {
        return h.Until([step] {
            NoticeGuide* p = NoticeGuide::IsShow() ? UPanelBase<NoticeGuide>::Instance() : nullptr;
            return p && p->guideStep && p->guideStep->step == step && p->path1Tran && p->isCanClick;
        }, 64 * 20);  // the first step waits for the first customer
    };
    ASSERT_NE(Shoot([&] {
        openLevelOne();
        ASSERT_TRUE(stepShown(1));
        ASSERT_TRUE(engine::testkit::Tap(guide + "GuideParent/10009/ClickBtn"));
        ASSERT_TRUE(stepShown(2));
    }, 4), nullptr) << h.log.Text();
    // The station's lower left, clear of the explanation box above it and the finger on its right;
    // a strip just left of it; the target's coin in the top bar.
    const Box lifted = Around(guide + "GuideParent/10010", 20, 18, -25, 20);
    const Box beside = Around(guide + "GuideParent/10010", 6, 18, -58, 20);
    const Box coin = Around("UIScene/Canvas/_NormalRoot/GameUI/Top/Target/Icon", 20, 20);
    EXPECT_GT(Count(Around(guide + "Finger", 40, 40), [](Pixel p) { return p.r > 230 && p.g > 200 && p.b > 160 && p.b < 220; }),
              400)
        << "the finger's skin";
    EXPECT_GT(Count(Around(guide + "TxtBg/Describe", 380, 90), [](Pixel p) { return p.r < 110 && p.g < 80 && p.b < 60; }), 300)
        << "the explanation's letters";
    SDL_Surface* step = shot_;
    shot_ = nullptr;

    h.Restart();
    DataManagerGuide::SetGuideStep(5);  // level 1's tutorial done
    ASSERT_NE(Shoot(openLevelOne, 4), nullptr) << h.log.Text();
    ASSERT_FALSE(NoticeGuide::IsShow());
    auto pairs = [&](Box b, const std::function<bool(Pixel, Pixel)>& test) {
        int n = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) n += test(sdltest::At(step, x, y), sdltest::At(shot_, x, y));
        return n;
    };
    auto same = [](Pixel a, Pixel b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; };
    // A black mask at 0.7 leaves 0.3 of each channel.
    auto dimmed = [](Pixel a, Pixel b) {
        auto one = [](int masked, int plain) { return std::abs(masked - plain * 3 / 10) <= 3; };
        return one(a.r, b.r) && one(a.g, b.g) && one(a.b, b.b);
    };
    EXPECT_EQ(pairs(lifted, same), Area(lifted)) << "the lifted station keeps its own colours";
    EXPECT_LT(Count(lifted, [](Pixel p) { return p.r > 245 && p.g > 245 && p.b > 245; }), Area(lifted) / 10)
        << "the station's own picture, not a flat white box";
    EXPECT_GT(Count(lifted, Coloured), Area(lifted) / 2);
    EXPECT_EQ(pairs(beside, dimmed), Area(beside)) << "the kitchen around it is darkened";
    EXPECT_EQ(pairs(coin, dimmed), Area(coin)) << "the top bar is darkened";
    EXPECT_GT(Count(coin, Coloured), Area(coin) / 2) << "the coin is coloured without the mask";
    SDL_FreeSurface(step);
}

// A first start: the boot, the title's start button, the map. Its top bar shows the boot's coins,
// no diamonds and a full energy bar; chapter 1's three boxes stand closed at 30, 90 and 160 of
// its 210 stars along the bar.
TEST_F(LevelScreensScreenshot, TheMapOfAFirstStartShowsItsTopBarAndClosedBoxes) {
    const std::string top = std::string(kNormal) + "MenuUI/Top/";
    ASSERT_NE(Picture([&] {
        engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(h.Until([] { return Shown(std::string(kNormal) + "LoginUI") && !engine::testkit::FindByPath(std::string(kNormal) + "LoadingGameUI"); }, 64 * 10));
        engine::testkit::Tap(std::string(kNormal) + "LoginUI/Start");
        ASSERT_TRUE(h.Until([] { return Shown(std::string(kNormal) + "MenuUI"); }, 64 * 5));
    }, 8), nullptr) << h.log.Text();

    // The glyphs: light ink in the text's row, left of its add button, in as many separate
    // columns of ink as the text has characters.
    auto light = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    struct Glyphs {
        const char* text;
        const char* expected;
        int characters;
    };
    for (const Glyphs& g : {Glyphs{"Gold", "100000", 6}, Glyphs{"Diamond", "0", 1}, Glyphs{"Power", "5/5", 3}}) {
        SCOPED_TRACE(g.text);
        const std::string num = top + g.text + "/Num";
        EXPECT_EQ(engine::testkit::FindByPath(num)->GetComponent<engine::Text>()->text, g.expected);
        Box row = Around(num, 50, 14);
        row.x1 = Around(top + g.text + "/AddBtn", 16, 16).x0 - 1;
        int runs = 0;
        bool inked = false;
        for (int x = row.x0; x < row.x1; ++x) {
            bool column = Count({x, row.y0, x + 1, row.y1}, light) > 0;
            runs += column && !inked;
            inked = column;
        }
        EXPECT_EQ(runs, g.characters);
        EXPECT_GT(Count(row, light), 30 * g.characters);
    }

    // The boxes: a closed box's brown lid on both sides of its lock, centred where its stars put it.
    auto brown = [](Pixel p) { return p.r > 110 && p.r < 200 && p.g > 50 && p.g < 130 && p.b < 90 && p.r > p.g + 40; };
    const auto start = engine::testkit::ReferenceCenter(engine::testkit::FindByPath(top + "StarBox/Start"));
    const auto end = engine::testkit::ReferenceCenter(engine::testkit::FindByPath(top + "StarBox/End"));
    ASSERT_TRUE(start && end);
    const int stars[] = {30, 90, 160};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(stars[i]);
        const std::string box = top + "StarBox/Boxes/Box" + std::to_string(i + 1);
        const int x = int((start->x + (end->x - start->x) * stars[i] / 210) / 2);
        const Box at = Around(box, 0, 0);  // its centre; the lid is the band 2 to 8 pixels above
        for (int side : {-1, 1}) {
            Box lid{x + side * 14 - 5, at.y0 - 8, x + side * 14 + 5, at.y0 - 2};
            EXPECT_GT(Count(lid, brown), Area(lid) * 3 / 4) << (side < 0 ? "left" : "right") << " of the lock";
        }
    }
}

// The birthday activity's map on a fresh store, as the scene loader opens it (without the rules
// window over it): the first node in colour under the marker, the next ones grey, four closed
// boxes and an empty cookie bar.
TEST_F(LevelScreensScreenshot, TheActivityMapShowsTheFirstNodeInColourUnderTheMarkerTheRestGreyClosedBoxesAndAnEmptyBar) {
    ASSERT_NE(Shoot([] {
        ChapterDataManager::Instance().SetChapter(21001);
        UPanelManager::Instance()->OpenPanel("BirthActivityUI");
    }, 8), nullptr) << h.log.Text();
    const std::string map = std::string(kNormal) + "BirthActivityUI/";
    const std::string nodes = map + "Map/Content/Stage/Level/";
    // inside each node's disc, below its shine
    Box first = Around(nodes + "0/Level/LevelIcon", 6, 6, 0, 10);
    EXPECT_EQ(Count(first, Coloured), Area(first)) << "the next level in colour";
    for (int i = 1; i <= 3; ++i) {
        Box node = Around(nodes + std::to_string(i) + "/Level/LevelIcon", 6, 6, 0, 10);
        EXPECT_EQ(Count(node, Grey), Area(node)) << "node " << i;
        EXPECT_GT(Count(node, [](Pixel p) { return p.r > 60; }), 0) << "grey, not black";
    }
    // the marker hangs under the first node, its pointer above the node
    ASSERT_NE(engine::testkit::FindByPath(nodes + "0/Marker"), nullptr);
    Box pointer = Around(nodes + "0/Marker", 6, 6, 0, -56);
    EXPECT_GT(Count(pointer, Coloured), Area(pointer) * 3 / 4) << "the marker's pointer";
    // a closed box: its pink body, and no golden lid either side of the clasp
    auto body = [](Pixel p) { return p.r > 170 && p.r < 230 && p.g > 40 && p.g < 100 && p.b > 100 && p.b < 160; };
    for (int s = 0; s < 4; ++s) {
        const std::string box = map + "Boxes/Box" + std::to_string(s) + "/Img";
        EXPECT_GT(Count(Around(box, 16, 8, 0, 16), body), 16 * 8 * 2) << "box " << s << " closed";
        for (int side : {-22, 22}) EXPECT_EQ(Count(Around(box, 6, 3, side, -10), Gold), 0) << "box " << s << "'s lid";
    }
    auto filling = [](Pixel p) { return p.r > 230 && p.g > 120 && p.g < 190 && p.b < 90; };
    EXPECT_EQ(Count(Around(map + "CookieBar/Fill", 150, 6), filling), 0) << "the cookie bar is empty";
}

}  // namespace
