// The chapter list: its cards by chapter state, the lock conditions, the arrows and the scroll,
// a tap on an open or a locked card, and the way back to the map; the entry into a chapter's
// endless level that the map and the cards share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerLevel.h"
#include "data/LevelDataSup.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "framework/LocalizationManager.h"
#include "framework/UPanelManager.h"
#include "kit/TipsUIManager.h"
#include "screens/ChapterChild.h"
#include "screens/ChapterUI.h"
#include "screens/ChapterUIManager.h"
#include "screens/LevelInfoUI.h"
#include "screens/MenuUI.h"

namespace {

using engine::testkit::Back;
using engine::testkit::Drag;
using engine::testkit::FindByPath;
using engine::testkit::Tap;

// Ends in a slash, so the tests append the path of a child directly.
constexpr const char* kList = "UIScene/Canvas/_NormalRoot/ChapterUI/";

class ChapterListTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;

    void SetUp() override {
        // The data is set up before any panel can read it, and the UI scene is made before a panel
        // opens, since it holds the canvas that kList points into.
        DataManager::Init();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
        ChapterDataManager::Instance().SetChapter(1);
    }
    void TearDown() override {
        if (HasFailure()) std::cout << h.log.Text() << "\n";
    }

    ChapterUI* Open() {
        ChapterUI::Show();
        h.Frame();
        return ChapterUI::Instance();
    }
    // Cards count from 0 and chapters from 1, so card 1 belongs to chapter 2. A missing card gives
    // null.
    static ChapterChild* Card(int i) {
        engine::GameObject* go = FindByPath(std::string(kList) + "View/Content/ChapterIcon" + std::to_string(i));
        return go ? go->GetComponent<ChapterChild>() : nullptr;
    }
    static bool Active(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static bool Toasted(const std::string& key) {
        const std::string text = LocalizationManager::Instance().GetLocalizationText(key);
        // Inactive labels are skipped, so a toast that has already gone does not count. The text
        // is compared without arguments, which suits only keys that take none.
        for (auto& label : TipsUIManager::Instance().showList)
            if (label && label->gameObject()->activeInHierarchy() && label->text == text) return true;
        return false;
    }
    static bool PanelOpen(const char* name) {
        engine::GameObject* go = UPanelManager::Instance()->GetPanel(name);
        // A panel that is kept but hidden counts as closed. To tell it from a destroyed one, ask
        // GetPanel for null.
        return go && go->activeInHierarchy();
    }
    static bool ListOpen() { return PanelOpen(ChapterUI::C_NAME); }
    static bool MapOpen() { return PanelOpen(MenuUI::C_NAME); }
    // Runs at 64 frames a second and rounds to the nearest frame: 2.1 s is 134.4 and becomes 134.
    void Seconds(double s) { h.Frames(int(s * 64 + 0.5)); }
};

TEST_F(ChapterListTest, OneCardPerChapterWithItsNameStarsAndLockState) {
    DataManager::setCount(14002, 1);        // the second city opened
    ChapterDataManager::SetChapterLevel(1, 12);
    // These three stars are the only ones earned, and they are what the first card shows as 3/210.
    LevelDataSup::SetPassLevelStar(DataManagerLevel::Instance().GetLevelDataByLevelId(1), 3, false);
    ChapterDataManager::AddChapterLevel(2, 130);  // the third city's level condition met, not its stars
    ChapterUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->chapterIconList.size(), 3u);
    LocalizationManager& texts = LocalizationManager::Instance();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ChapterChild* card = Card(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->isChapterOpen, i < 2);
        EXPECT_EQ(Active(card->lockObj.get()), i == 2);
        EXPECT_EQ(Active(card->lockInfoPar.get()), i == 2);
        EXPECT_EQ(card->chapterNameText->text, texts.GetLocalizationText("menuUI_cityname_" + std::to_string(i + 1)));
        ASSERT_TRUE(card->chapterBg->sprite);
        EXPECT_EQ(card->chapterBg->sprite->name(), "chapter_" + std::to_string(i + 1));
    }
    EXPECT_EQ(Card(0)->chapterStarText->text, "3/210");
    const ChapterChild* locked = Card(2);
    // The first row is the star condition, 90 stars in chapter 2, and the second the level
    // condition. Each is marked by itself, and one that is met does not open the card while the
    // other fails.
    EXPECT_EQ(locked->lockDesUIList[0].lockDesText->text, texts.GetLocalizationText("staropen", 2, 90));
    EXPECT_EQ(locked->lockDesUIList[1].lockDesText->text, texts.GetLocalizationText("chapterLevelOpen", 130));
    EXPECT_FALSE(Active(locked->lockDesUIList[0].successBg.get()));
    EXPECT_TRUE(Active(locked->lockDesUIList[0].failBg.get()));
    EXPECT_TRUE(Active(locked->lockDesUIList[1].successBg.get()));
    EXPECT_FALSE(Active(locked->lockDesUIList[1].failBg.get()));
}

TEST_F(ChapterListTest, ALockedCardToastsByWhetherItsCityExistsAndStaysOnTheList) {
    struct Case {
        int card;
        const char* toast;
    };
    // the second city exists for players but is not opened; the third is not out yet
    for (const Case& c : {Case{1, "ChapterNoOpen"}, Case{2, "ComingSoon"}}) {
        SCOPED_TRACE(c.card);
        // The list is still open from the case before, so the second round also shows an open list
        // again.
        Open();
        Tap(std::string(kList) + "View/Content/ChapterIcon" + std::to_string(c.card));
        EXPECT_TRUE(Toasted(c.toast));
        EXPECT_TRUE(ListOpen());
        EXPECT_EQ(ChapterDataManager::Instance().GetChapter(), 1);
        EXPECT_FALSE(MapOpen());
        // Lets the toast run out, so it cannot be taken for the next case's.
        Seconds(2.1);
    }
}

TEST_F(ChapterListTest, TappingAnOpenCardMakesItsChapterCurrentAndOpensItsMap) {
    DataManager::setCount(14002, 1);
    Open();
    Tap(std::string(kList) + "View/Content/ChapterIcon1");
    // The switch destroys the list, and the frame lets that take effect before the panels are
    // looked up.
    h.Frame();
    EXPECT_EQ(ChapterDataManager::Instance().GetChapter(), 2);
    EXPECT_EQ(MenuUI::Instance()->curChapterId, 2);
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(UPanelManager::Instance()->GetPanel(ChapterUI::C_NAME), nullptr);  // destroyed
    EXPECT_TRUE(MapOpen());
}

TEST_F(ChapterListTest, TheBackKeyAndTheBackButtonLeaveForTheMapWithoutChangingTheChapter) {
    Open();
    Back();
    h.Frame();
    EXPECT_FALSE(ListOpen());
    EXPECT_TRUE(MapOpen());
    // The map is destroyed between the two halves. Otherwise the one opened by the back key would
    // still be there and the button's check would prove nothing.
    UPanelManager::Instance()->HidePanel(MenuUI::C_NAME, true);
    h.Frame();
    Open();
    Tap(std::string(kList) + "BackBtn");
    h.Frame();
    EXPECT_FALSE(ListOpen());
    EXPECT_TRUE(MapOpen());
    EXPECT_EQ(ChapterDataManager::Instance().GetChapter(), 1);
}

TEST_F(ChapterListTest, TheArrowsShowByTheScrollPosition) {
    ChapterUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->s_Rect);
    struct Case {
        float x;
        bool left, right;
    };
    // Each arrow hides near its own end of the list: the left one at 0.05, the right one at 0.95,
    // and in the middle both show.
    for (const Case& c : {Case{0.05f, false, true}, Case{0.5f, true, true}, Case{0.95f, true, false}}) {
        SCOPED_TRACE(c.x);
        ui->s_Rect->SetHorizontalNormalizedPosition(c.x);
        h.Frame();
        EXPECT_EQ(Active(ui->leftObj.get()), c.left);
        EXPECT_EQ(Active(ui->rightObj.get()), c.right);
    }
}

TEST_F(ChapterListTest, AnArrowMovesTheListByMoveValOverMoveTimeAndADragStopsIt) {
    ChapterUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    engine::ScrollRect* view = ui->s_Rect.get();
    // Starts at the far end, so the left arrow has the whole list to move through.
    view->SetHorizontalNormalizedPosition(1);
    h.Frame();
    Tap(std::string(kList) + "LeftBtn");
    Seconds(ui->moveTime / 2);
    const float midway = view->horizontalNormalizedPosition();
    // Halfway through the time the list must have left its start without having arrived, which
    // rules out both a jump and a tween that was stopped.
    EXPECT_LT(midway, 1.f);
    EXPECT_GT(midway, 1.f - ui->moveVal);   // still on its way: not stopped by its own value changes
    Seconds(ui->moveTime / 2 + 0.1);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1.f - ui->moveVal, 1e-3);
    Tap(std::string(kList) + "LeftBtn");
    Seconds(ui->moveTime + 0.1);
    // Two presses have to reach the start, so moveVal must be at least 0.5. With 0.6 the first
    // ends at 0.4 and the second would aim at -0.2, which is cut to 0.
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.f, 1e-3);   // clamped at the start
    Tap(std::string(kList) + "RightBtn");
    Seconds(ui->moveTime + 0.1);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), ui->moveVal, 1e-3);

    // a drag while the tween runs takes the list over: it does not finish at the arrow's end
    Tap(std::string(kList) + "RightBtn");
    // Four frames are a sixteenth of a second, so moveTime has to be longer than that for the drag
    // to catch the tween while it runs.
    h.Frames(4);
    ASSERT_TRUE(Drag(std::string(kList) + "View", {-40, 0}, 4));
    const float dropped = view->horizontalNormalizedPosition();
    // Waits longer than a whole tween, so one that had survived the drag would have carried the
    // list on by now.
    Seconds(ui->moveTime + 0.1);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), dropped, 1e-3);
    EXPECT_LT(dropped, 1.f - 1e-3);
}

TEST_F(ChapterListTest, TheEndlessLevelOpensOnceItsConditionIsReachedAndAChapterWithoutOneOpensNothing) {
    const int endless = ChapterDataManager::Instance().FindChapterEndlessId(1);
    ASSERT_GT(endless, 0);
    // Read from the level data, so the cases on either side of the threshold move along with it.
    const int condition = DataManagerLevel::Instance().GetEndLessData(endless)->openCondition;
    struct Case {
        int chapter, passed;
        bool entered;
        const char* toast;   // or null
        const char* logged;  // or null
    };
    // The chapter without an endless level is logged but shows the player no toast. One level
    // short of the condition gives the toast, and the exact number is already enough.
    const Case cases[] = {
        {3, 0, false, nullptr, "本章节不存在无尽关卡"},  // no level in the chapter at all
        {1, condition - 1, false, "levelOpenin12", nullptr},
        {1, condition, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chapter << "/" << c.passed);
        // The progress is written to chapter 1 in all cases; for chapter 3 it makes no difference,
        // as there is no level to unlock.
        ChapterDataManager::SetChapterLevel(1, c.passed);
        EXPECT_EQ(ChapterUIManager::Instance().EnterCookGame(c.chapter, false), c.entered);
        h.Frame();
        EXPECT_EQ(PanelOpen(LevelInfoUI::C_NAME), c.entered);
        if (c.toast) {
            // This toast has the condition put into its text, so the Toasted helper, which looks
            // up the bare key, cannot find it.
            const std::string text = LocalizationManager::Instance().GetLocalizationText(c.toast, condition);
            bool shown = false;
            for (auto& label : TipsUIManager::Instance().showList) shown |= label && label->text == text;
            EXPECT_TRUE(shown);
        }
        if (c.logged) {
            EXPECT_TRUE(h.log.Contains(c.logged));
        }
        // Destroys the level panel so that it cannot be mistaken for one opened by a case added
        // later.
        if (c.entered) UPanelManager::Instance()->HidePanel(LevelInfoUI::C_NAME, true);
        h.Frame();
    }
}

}  // namespace
