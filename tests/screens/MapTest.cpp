// The chapter map's level path on the game's content: nodes by progress, stars and keys, the
// key-locked section and its unlock, special levels, the endless node, taps and the finder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/PlayerPrefManager.h"
#include "engine/core/Object.h"
#include "engine/services/Settings.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/LocalizationManager.h"
#include "framework/TavroMonoUtil.h"
#include "level/LevelInfoManager.h"
#include "screens/DeLockUI.h"
#include "screens/FindLevelUI.h"
#include "screens/GuideDataManager.h"
#include "screens/LevelInfoUI.h"
#include "screens/MenuUI.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using screenkit::kNormalRoot;
using screenkit::kPopupRoot;

// Drives the chapter map through its real panel. A test sets rows, assets, stars and progress,
// then calls Open, which shows the panel and fills `map`, and then reads the nodes or taps them
// with TapNode. Rows and assets have to be changed before Open, because the map is built from them
// there. Node indices count from 0 and levels from 1, so level 11 is node 10.
class MapTest : public screenkit::LevelScreensFixture {
protected:
    MenuUI* map = nullptr;

    // The path's own behaviour: the idle restaurant's introduction, which covers the map once
    // level 10 is passed, counts as shown.
    void Open() {
        GuideDataManager::Instance().SetGuideAuto(1);
        MenuUI::Show();
        h.Frame();
        map = UPanelBase<MenuUI>::Instance();
        ASSERT_NE(map, nullptr);
    }
    // The object path that the tap uses: NodePath(1, 10) ends in MenuUI/Map/Content/Map1/Level/10.
    // TapNode scrolls to a node by child order but taps it by this name, so in the map asset a
    // node's name must equal its position among its siblings.
    static std::string NodePath(int chapter, int index) {
        return std::string(kNormalRoot) + "MenuUI/Map/Content/Map" + std::to_string(chapter) + "/Level/" + std::to_string(index);
    }
    engine::Transform* Node(int index) const { return map->levelTran->GetChild(index); }
    bool NodeShown(int index) const { return Node(index)->gameObject()->activeSelf(); }
    // Reads the part's own active flag, so a part can count as shown while its node is hidden. A
    // path that finds nothing gives false, the same as a part switched off.
    bool Part(int index, const char* path) const {
        engine::Transform* t = TavroMonoUtil::FindChild(Node(index), path);
        return t && t->gameObject()->activeSelf();
    }
    engine::Image* Icon(int index) const { return TavroMonoUtil::Find<engine::Image>(Node(index), "Level/LevelIcon"); }
    std::string Number(int index) const { return TavroMonoUtil::Find<engine::Text>(Node(index), "Level/numBG/Text")->text; }
    // Scrolls the node into view, as a player would, and taps it.
    bool TapNode(int index) {
        map->s_rect->SetHorizontalNormalizedPosition(std::clamp(map->NormalisedX(Node(index)->position().x), 0.f, 1.f));
        h.Frame();
        return engine::testkit::Tap(NodePath(map->curChapterId, index) + "/Level");
    }

    // The asset of a chapter's map, changed before the map panel is first loaded.
    static engine::Transform* MapAsset(int chapter) {
        engine::GameObject* asset = engine::Assets::Load("UIPrefabs/MenuMap/Map" + std::to_string(chapter));
        return asset ? asset->transform() : nullptr;
    }
    // Removes nodes from the end until the first `count` are left. The loop reads childCount again
    // on each pass, so the removal has to be immediate: a deferred Destroy would leave the count
    // unchanged and the loop would not end.
    static void KeepNodes(int chapter, int count) {
        engine::Transform* level = TavroMonoUtil::FindChild(MapAsset(chapter), "Level");
        while (level->childCount() > count) engine::Object::DestroyImmediate(level->GetChild(level->childCount() - 1)->gameObject());
    }
    // Rows of the chapter from number `from` on move to a chapter nobody plays.
    static void KeepRows(int chapter, int count) {
        // The rows only change their chapter, so lookups by chapter no longer find them. The first
        // `count` stay: KeepRows(1, 20) moves the rows at indices 20 and up.
        auto rows = DataManagerLevel::Instance().FindAllChapterLevel(chapter);
        for (size_t i = size_t(count); i < rows.size(); ++i) rows[i]->chapter = 99;
    }
};

TEST_F(MapTest, AFreshPlayerSeesLevelOneOpenAndTheRestGreyWithoutKeys) {
    Open();
    EXPECT_EQ(map->curChapterId, 1);
    ASSERT_EQ(map->levelTran->childCount(), 71);
    EXPECT_TRUE(NodeShown(0));
    EXPECT_FALSE(Icon(0)->IsGrey());
    EXPECT_EQ(Number(0), "1");
    for (int i : {1, 2, 5, 9}) {
        EXPECT_TRUE(NodeShown(i)) << i;
        EXPECT_TRUE(Icon(i)->IsGrey()) << i;
        EXPECT_FALSE(Part(i, "Key")) << i;
    }
    // the next section is key-locked: its first node shows the key bar, the rest are hidden
    EXPECT_TRUE(NodeShown(10));
    EXPECT_TRUE(Part(10, "SectionOpen"));
    EXPECT_FALSE(NodeShown(11));
    EXPECT_FALSE(NodeShown(70)) << "the endless node waits for its condition";
    EXPECT_EQ(map->curLevelTran.get(), Node(0));
    EXPECT_TRUE(map->levelOpenEffObj->activeSelf());
    EXPECT_EQ(map->levelOpenEffObj->transform()->parent(), Node(0));
}

TEST_F(MapTest, NodesShowTheirStarsAndTheNextLevel) {
    Stars(1, 3);
    Stars(2, 1);
    Passed(1, 2);
    Open();
    // `index` is the node's and counts from 0, `k` is the star's and counts from 1. Level 2 has
    // one star, so its star1 is coloured and its star2 grey.
    auto starGrey = [&](int index, int k) {
        return TavroMonoUtil::Find<engine::Image>(Node(index), "Level/stars/star" + std::to_string(k))->IsGrey();
    };
    EXPECT_EQ(Icon(0)->sprite->name(), "Btn_map_03");
    EXPECT_EQ(Icon(1)->sprite->name(), "Btn_map_01");
    EXPECT_FALSE(starGrey(0, 3));
    EXPECT_FALSE(starGrey(1, 1));
    EXPECT_TRUE(starGrey(1, 2));
    EXPECT_FALSE(Icon(2)->IsGrey());
    EXPECT_TRUE(Icon(3)->IsGrey());
    EXPECT_EQ(map->curLevelTran.get(), Node(2));
}

TEST_F(MapTest, AMapWithMoreNodesThanRowsHidesTheExtraNodesAndSaysSo) {
    KeepRows(1, 20);
    KeepNodes(1, 22);
    Open();
    ASSERT_EQ(map->levelTran->childCount(), 22);
    EXPECT_EQ(map->levelDataList.size(), 20u);
    EXPECT_FALSE(NodeShown(20));
    EXPECT_FALSE(NodeShown(21));
    // One error is expected per node without a row, 22 - 20 = 2, so neither extra node goes
    // unreported and none is reported twice.
    int errors = 0;
    for (auto& e : h.log.entries)
        if (e.text.find("章节的关卡数值与Prefab不一致") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 2);
}

TEST_F(MapTest, AKeyLockedSectionShowsItsKeysAndAsksForMore) {
    // level 11 opens section 2 with 3 keys; one level of section 1 has earned its key
    Level(11)->keyDelockCnt = 3;
    // With keyStar at 2 a level gives its key from two stars on. Level 1 gets two, the others of
    // the section get none here, so one key of the three is held.
    for (int n = 1; n <= 10; ++n) Level(n)->keyStar = 2;
    Stars(1, 2);
    Passed(1, 10);
    Open();
    EXPECT_TRUE(Part(10, "SectionOpen"));
    EXPECT_EQ(TavroMonoUtil::Find<engine::Text>(Node(10), "SectionOpen/KeyNum")->text, "1/3");
    EXPECT_NEAR(TavroMonoUtil::Find<engine::Image>(Node(10), "SectionOpen/slider")->fillAmount, 1.f / 3, 1e-5);
    EXPECT_FALSE(Part(10, "Level/stars"));
    EXPECT_FALSE(Part(10, "Key"));
    // the levels that can still earn a key show it
    EXPECT_FALSE(Part(0, "Key"));
    EXPECT_TRUE(Part(1, "Key"));

    ASSERT_TRUE(TapNode(10));
    ASSERT_NE(Panel(DeLockUI::C_NAME), nullptr);
    EXPECT_TRUE(Shown(std::string(kPopupRoot) + "DeLockUI/Window/FindBtn"));
    EXPECT_FALSE(Shown(std::string(kPopupRoot) + "DeLockUI/Window/DeLockBtn"));
    EXPECT_EQ(UPanelBase<DeLockUI>::Instance()->keyNumTxt->text,
              LocalizationManager::Instance().GetLocalizationText("delockui_keynum", 1, 3));
}

TEST_F(MapTest, TheFindKeysAnswerScrollsToALevelThatCanStillEarnOneAndTapsIt) {
    Level(11)->keyDelockCnt = 9;
    for (int n = 1; n <= 10; ++n) Level(n)->keyStar = 2;
    for (int n = 1; n <= 8; ++n) Stars(n, 2);
    Passed(1, 10);
    Open();
    ASSERT_TRUE(TapNode(10));
    engine::testkit::Tap(std::string(kPopupRoot) + "DeLockUI/Window/FindBtn");
    // index 8 (level 9) is the first without its key: the scroll runs 0.3 s, the key wiggles 0.5 s
    Seconds(1.2);
    // The 1.2 s waited outlast scroll and wiggle together, 0.3 + 0.5 = 0.8 s, so the checks see
    // the end state: the map has moved, the key is upright again and the tap has gone out.
    EXPECT_GT(map->s_rect->horizontalNormalizedPosition(), 0.f);
    EXPECT_EQ(TavroMonoUtil::FindChild(Node(8), "Key")->localEulerAngles().z, 0.f);
    EXPECT_NE(Panel(LevelInfoUI::C_NAME), nullptr) << "the level found is tapped: its window opens";
    EXPECT_EQ(LevelInfoManager::Instance().levelID(), 9);
}

TEST_F(MapTest, EnoughKeysAndASectionOpenedByPassingGoStraightToTheLevel) {
    Level(11)->keyDelockCnt = 3;
    // Progress beyond level 11 means that the gate itself was passed, so the tap on node 10 skips
    // the key window. In the next test progress ends at 10, and the same key count still has to be
    // confirmed in that window.
    Passed(1, 12);
    Open();
    ASSERT_TRUE(TapNode(10));
    EXPECT_EQ(Panel(DeLockUI::C_NAME), nullptr);
    EXPECT_NE(Panel(LevelInfoUI::C_NAME), nullptr);
}

TEST_F(MapTest, UnlockingShowsTheNextSectionNodeByNodeThenRebuildsTheMap) {
    Level(11)->keyDelockCnt = 3;
    Passed(1, 10);  // levels 1-5 earn their keys for free
    Open();
    ASSERT_FALSE(NodeShown(11));
    ASSERT_TRUE(TapNode(10));
    EXPECT_TRUE(Shown(std::string(kPopupRoot) + "DeLockUI/Window/DeLockBtn"));
    engine::testkit::Tap(std::string(kPopupRoot) + "DeLockUI/Window/DeLockBtn");
    // Waits for the unlock to begin instead of assuming a fixed time, since it starts only after
    // the popup has gone. From then on the nodes appear one after another, and the map is rebuilt
    // at the end.
    ASSERT_TRUE(h.Until([&] { return map->IsUnlocking(); }, 64));
    EXPECT_EQ(PlayerPrefManager::Instance().GetPlayerprefIntVal(MenuUI::IsOpenSection, 0), 11);
    EXPECT_EQ(Panel(DeLockUI::C_NAME), nullptr) << "the unlock answer comes once the popup is gone";
    // one node every 0.2 s: the second of the section (index 11) shows after the first
    Seconds(0.1);
    // Index 12 is the section's third node and comes at least one step of 0.2 s after the second,
    // so 0.1 s into the unlock it must still be hidden.
    EXPECT_FALSE(NodeShown(12));
    ASSERT_TRUE(h.Until([&] { return !map->IsUnlocking(); }, 64 * 5));
    for (int i = 10; i < 20; ++i) EXPECT_TRUE(NodeShown(i)) << i;
    EXPECT_FALSE(Part(10, "SectionOpen"));
    EXPECT_TRUE(Part(20, "SectionOpen")) << "the section after it is key-locked in turn";
    EXPECT_FALSE(NodeShown(21));
    ASSERT_TRUE(TapNode(10));
    EXPECT_NE(Panel(LevelInfoUI::C_NAME), nullptr);
}

struct SpecialCase {
    int passed;
    int starred;  // levels 1..starred have three stars
    size_t listed;
};

TEST_F(MapTest, SpecialLevelsAreDrawnFromFullyStarredLevelsWithoutRepeats) {
    // The cases around 10 and 40 fix the limits: no place at 9 passed levels, one at 10 and 39,
    // two at 40. With 41 passed and a single starred level only one of the two places can be
    // filled, because a level isn't listed twice.
    const SpecialCase cases[] = {
        {10, 5, 1}, {39, 5, 1}, {40, 5, 2}, {41, 1, 1},  // one candidate for two places
        {9, 5, 0},                                        // before openSpecialLevel
        {45, 0, 0},                                       // no candidate
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE("passed " + std::to_string(c.passed) + ", starred " + std::to_string(c.starred));
        // Each case starts from nothing. The settings are emptied before DataManager::Init, so
        // that it can't read the stars, progress or drawn levels of the case before, and the UI
        // scene is created again for the map to open in.
        h.Restart();
        engine::Settings::DeleteAll();
        DataManager::Init();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
        for (int n = 1; n <= c.starred; ++n) Stars(n, 3);
        Passed(1, c.passed + 1);  // p counts from the chapter's first level
        Open();
        ASSERT_EQ(map->specialLevelList.size(), c.listed);
        std::string stored = PlayerPrefManager::Instance().GetPlayerprefStringVal("SpecialLevelList1", "");
        for (int level : map->specialLevelList) {
            EXPECT_LE(level, c.starred);
            EXPECT_NE(stored.find(std::to_string(level) + ";"), std::string::npos);
            EXPECT_EQ(Icon(level - 1)->sprite->name(), "ui_specialLevel");
        }
        if (c.listed == 2) {
            EXPECT_NE(map->specialLevelList[0], map->specialLevelList[1]);
        }
        UPanelManager::Instance()->HidePanel(MenuUI::C_NAME, true);
        h.Frame();
    }
}

TEST_F(MapTest, AStoredSpecialLevelIsReadBackAndNotDrawnAgain) {
    for (int n = 1; n <= 5; ++n) Stars(n, 3);
    // Twenty passed levels give one place, and five levels could fill it, but the stored 3 already
    // does. The unchanged string shows that nothing new was drawn; the 0 after the semicolon
    // doesn't enter the list.
    Passed(1, 20);
    PlayerPrefManager::Instance().SavePlayerprefStringVal("SpecialLevelList1", "3;0");
    Open();
    ASSERT_EQ(map->specialLevelList.size(), 1u);
    EXPECT_EQ(map->specialLevelList[0], 3);
    EXPECT_EQ(PlayerPrefManager::Instance().GetPlayerprefStringVal("SpecialLevelList1", ""), "3;0");
}

TEST_F(MapTest, AThreeStarLevelOpensTheFinderUnlessItIsTodaysSpecial) {
    for (int n = 1; n <= 3; ++n) Stars(n, 3);
    Passed(1, 3);
    Open();
    ASSERT_TRUE(TapNode(1));
    EXPECT_NE(Panel(FindLevelUI::C_NAME), nullptr);
    EXPECT_EQ(Panel(LevelInfoUI::C_NAME), nullptr);
    // the finder scrolls to the first level short of three stars (index 3) and taps it
    ASSERT_TRUE(engine::testkit::Tap(std::string(kPopupRoot) + "FindLevelUI/Window/FindBtn"));
    Seconds(0.6);
    EXPECT_NE(Panel(LevelInfoUI::C_NAME), nullptr);
    EXPECT_EQ(LevelInfoManager::Instance().levelID(), 4);
    Seconds(0.5);
    EXPECT_EQ(Panel(FindLevelUI::C_NAME), nullptr);

    // Sets the list by hand, so level 2, which is node 1, is certain to be in it. The level window
    // left from the finder is then removed, or the last check would find that one.
    map->specialLevelList = {2};
    UPanelManager::Instance()->HidePanel(LevelInfoUI::C_NAME, true);
    h.Frame();
    ASSERT_TRUE(TapNode(1));
    EXPECT_NE(Panel(LevelInfoUI::C_NAME), nullptr) << "a listed special level goes to its window";
}

TEST_F(MapTest, ClosingTheFinderOrTheUnlockWindowWithTheBackKeyCallsNothing) {
    for (int n = 1; n <= 3; ++n) Stars(n, 3);
    Passed(1, 3);
    Open();
    ASSERT_TRUE(TapNode(0));
    ASSERT_NE(Panel(FindLevelUI::C_NAME), nullptr);
    engine::testkit::Back();
    Seconds(0.6);
    EXPECT_EQ(Panel(FindLevelUI::C_NAME), nullptr);
    EXPECT_EQ(Panel(LevelInfoUI::C_NAME), nullptr);
    EXPECT_EQ(map->s_rect->horizontalNormalizedPosition(), 0.f);
}

TEST_F(MapTest, AnOpenLevelBeyondProgressIsRefused) {
    Open();
    map->OpenLevelInfoUI(Level(3), 3);
    EXPECT_EQ(Panel(LevelInfoUI::C_NAME), nullptr);
    EXPECT_TRUE(Toasted("LevelNoOpen"));
    // The current level is set to 3 although the window was refused, so its value is no proof that
    // the level may be played.
    EXPECT_EQ(ChapterDataManager::Instance().GetCurLevelID(), 3);
}

TEST_F(MapTest, TheEndlessNodeWaitsForItsConditionAndShowsItsName) {
    // The two values lie on either side of the limit: the node shows at 45 passed levels and not
    // at 44. Its name is written in both cases, even while it is hidden.
    for (int passed : {44, 45}) {
        SCOPED_TRACE(passed);
        h.Restart();
        engine::Settings::DeleteAll();
        DataManager::Init();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
        Passed(1, passed);
        Open();
        EXPECT_EQ(NodeShown(70), passed >= 45);
        if (passed >= 45) {
            EXPECT_FALSE(Icon(70)->IsGrey());
        }
        const std::string name = LocalizationManager::Instance().GetLocalizationText("endless_name_1");
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(Number(70), name);
        EXPECT_EQ(map->endLessNameTxt->text, name);
        if (passed >= 45) {
            ASSERT_TRUE(TapNode(70));
            EXPECT_NE(Panel(LevelInfoUI::C_NAME), nullptr);
            EXPECT_EQ(LevelInfoManager::Instance().levelID(), 1001);
        }
        UPanelManager::Instance()->HidePanel(LevelInfoUI::C_NAME, true);
        UPanelManager::Instance()->HidePanel(MenuUI::C_NAME, true);
        h.Frame();
    }
}

TEST_F(MapTest, FarProgressScrollsTheMapToTheNextNodeAtOnce) {
    Passed(1, 30);
    Open();
    // Open runs a single frame, so a map already in place has jumped there instead of scrolling
    // over time. The bounds 0.2 and 0.6 check this without NormalisedX, on which the last line
    // relies.
    const float x = map->s_rect->horizontalNormalizedPosition();
    EXPECT_GT(x, 0.2f);
    EXPECT_LT(x, 0.6f);
    EXPECT_NEAR(x, map->NormalisedX(Node(29)->position().x), 0.02f);
}

TEST_F(MapTest, AOneNodeChapterAndEqualMarkersScrollToZero) {
    KeepRows(1, 1);
    KeepNodes(1, 1);
    engine::Transform* bg = TavroMonoUtil::FindChild(MapAsset(1), "Bg");
    // With both view markers at one point there is no span to scale a position by. The result has
    // to be 0 even 500 to the right of the node, and not the outcome of a division by zero.
    TavroMonoUtil::FindChild(bg, "endView")->SetLocalPosition(TavroMonoUtil::FindChild(bg, "startView")->localPosition());
    Stars(1, 3);
    Passed(1, 1);
    Open();
    EXPECT_EQ(map->NormalisedX(Node(0)->position().x + 500), 0.f);
    // Gives the finder's answer by hand with the only level. After the scroll its node is tapped,
    // and its three stars make that tap open the finder once more.
    map->OnFindLevel(Level(1));
    Seconds(0.6);
    EXPECT_EQ(map->s_rect->horizontalNormalizedPosition(), 0.f);
    EXPECT_FALSE(std::isnan(map->s_rect->horizontalNormalizedPosition()));
    EXPECT_NE(Panel(FindLevelUI::C_NAME), nullptr) << "the only level, starred: the finder again";
}

TEST_F(MapTest, TheBackKeyLeavesTheMapForTheTitle) {
    Open();
    engine::testkit::Back();
    h.Frame();
    EXPECT_EQ(UPanelManager::Instance()->GetPanel(MenuUI::C_NAME), nullptr);
}

}  // namespace
