// The birthday activity's map and egg: the nodes, marker and boxes by the reached level, which
// node opens its level, the box preview and claim with the cookie flight, the egg's claim and
// its "find more" jump, and the way back to the chapter the player came from.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/ACChapterDataManager.h"
#include "data/PlayerPrefKey.h"
#include "engine/anim/Animator.h"
#include "engine/services/Random.h"
#include "framework/UPlayerUtils.h"
#include "kit/AwardDisPlayUI.h"
#include "kit/ItemIcon.h"
#include "kit/OpenPanel.h"
#include "screens/ACEggWindows.h"
#include "screens/ActivityIntroduceWindows.h"
#include "screens/ActivityLevelWindows.h"
#include "screens/BirthActivityUI.h"
#include "screens/MenuUI.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

using screenkit::kNormalRoot;
using screenkit::kPopupRoot;

// The activity is run as a chapter of its own: GetChapter returns this id while its map is open,
// and Reached adds it to the pass record's key.
constexpr int kActivity = 21001;
const std::string kMap = std::string(kNormalRoot) + "BirthActivityUI/";

class ActivityMapTest : public screenkit::LevelScreensFixture {
protected:
    // Chapter 1 is current before each test, so a later check for the activity's id proves that
    // Show switched the chapter.
    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
        ChapterDataManager::Instance().SetChapter(1);
    }

    // The activity opened from chapter `from`, with the rules window closed.
    BirthActivityUI* Open(int from = 1) {
        // The rules window comes up together with the map, so it is tapped away here. The last
        // frame lets the closing finish before a test acts on the map.
        BirthActivityUI::Show(from);
        h.Frame();
        if (Panel(ActivityIntroduceWindows::C_NAME)) engine::testkit::Tap(std::string(kPopupRoot) + "ActivityIntroduceWindows/Window/OkBtn");
        h.Frame();
        return BirthActivityUI::Instance();
    }
    // Writes the record straight into the store, without playing a level. The value is a level
    // row, and the activity's rows run from 301 to 320, so 307 means seven levels passed. The
    // tests call it before Open, so that the map is laid out from the new value.
    static void Reached(int levelRow) { UPlayerUtils::Save(PlayerPrefKey::PassACLevelNormal + std::to_string(kActivity), levelRow); }
    // A missing image or sprite gives an empty name, so a comparison fails with a message instead
    // of crashing the test run.
    static std::string SpriteOf(const engine::Image* img) { return img && img->sprite ? img->sprite->name() : ""; }
    // Asks for the state in the hierarchy, so an object under a hidden parent counts as hidden
    // too.
    static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

    // The open level window's row and number; {0, 0} when it is not open.
    static std::pair<int, int> LevelWindow() {
        if (!Panel(ActivityLevelWindows::C_NAME)) return {0, 0};
        ActivityLevelWindows* w = ActivityLevelWindows::Instance();
        // A row of -1 means the window is open but has no level data, which keeps that case apart
        // from the closed window's 0.
        return {w->curLevelData ? w->curLevelData->level : -1, w->curLevelIndex};
    }
    static void CloseLevelWindow() {
        // Cases that were refused leave no window behind, hence the check. Hiding with true
        // destroys the panel, so the next case cannot read this one's level.
        if (UPanelManager::Instance()->GetPanel(ActivityLevelWindows::C_NAME))
            UPanelManager::Instance()->HidePanel(ActivityLevelWindows::C_NAME, true);
    }
    // Takes the animator's state as the answer and checks on the way that the glow agrees, so each
    // call is an assertion as well. A box without an Animator counts as not shaking.
    static bool Lit(const UIClassManager::ACBirthRewardUI& box) {
        auto* anim = box.boxImg->gameObject()->GetComponent<engine::Animator>();
        const bool running = anim && anim->enabled();
        EXPECT_EQ(Active(box.boxLight.get()), running) << "the glow and the shake go together";
        return running;
    }
};

TEST_F(ActivityMapTest, AFreshStoreShowsNodeOneOpenUnderTheMarkerTheRestGreyAndEveryBoxClosedAndDark) {
    // Show is called directly because Open would close the rules window that is checked next.
    BirthActivityUI::Show(1);
    h.Frame();
    EXPECT_TRUE(Panel(ActivityIntroduceWindows::C_NAME)) << "the rules on every entry";
    EXPECT_EQ(ChapterDataManager::Instance().GetChapter(), kActivity);
    BirthActivityUI* map = BirthActivityUI::Instance();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->levelChildComList.size(), 20u);
    // Any negative value will do here: nothing is passed, so node 0 is the next one to play.
    EXPECT_LT(map->curPassIndex, 0);
    for (size_t i = 0; i < map->levelChildComList.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& node = map->levelChildComList[i];
        EXPECT_TRUE(Active(node.levelTra->gameObject()));
        // On a fresh store all the nodes share one sprite, and the grey effect alone sets the
        // locked ones apart. Only node 0 may be in colour.
        EXPECT_EQ(SpriteOf(node.levelIcon.get()), "ac_lvUnLock");
        EXPECT_EQ(node.levelIcon->IsGrey(), i > 0);
        EXPECT_EQ(node.levelName->text, std::to_string(i + 1));
    }
    ASSERT_TRUE(Active(map->curLevelTopEff->gameObject()));
    // The marker is a child of the node it marks, so moving it to another level means giving it
    // another parent.
    EXPECT_EQ(map->curLevelTopEff->parent(), map->levelChildList[0].get());
    EXPECT_EQ(map->curLevelTopEff->localPosition().z, -10);
    ASSERT_EQ(map->saveRewardUIList.size(), 4u);
    for (const auto& box : map->saveRewardUIList) {
        EXPECT_EQ(SpriteOf(box.boxImg.get()), "GIFTBOXClose");
        EXPECT_FALSE(Lit(box));
        EXPECT_FALSE(Active(box.RewardObj.get()));
        // The reward icons are already filled while their holder is still hidden.
        EXPECT_FALSE(box.rewardIconList.empty());
    }
    EXPECT_EQ(map->eggSliderImg->fillAmount, 0);
    EXPECT_EQ(map->eggProText->text, "0/100");
    EXPECT_TRUE(Active(map->eggObj.get()));
    // Item 1 is the diamonds and item 24 the cookies throughout these tests.
    EXPECT_EQ(map->showDiaCountUI->text, std::to_string(DataManager::getCount(1)));
    // Gives a scroll started by the opening time to show itself before the position is read.
    Seconds(1);
    EXPECT_NEAR(map->s_rect->horizontalNormalizedPosition(), 0, 0.02) << "the view stays at the start of the path";
}

TEST_F(ActivityMapTest, ANodeOpensItsLevelOnceTheOneBeforeIsPassedAndOtherwiseToastsItsIndex) {
    struct Case {
        int reached;   // reached-level record (0: none)
        int node;
        int opensRow;  // 0: the toast "itemopenlevel" with the node's index
    };
    // A node opens when its index is not above the number of levels passed. Record 307 means seven
    // passed, so node 7 opens row 308 and node 8 is refused, while node 3, long passed, can still
    // be replayed as row 304. Record 300 stands for none passed and must act like no record at
    // all.
    const Case cases[] = {
        {0, 0, 301}, {0, 1, 0},
        {300, 0, 301}, {300, 1, 0},   // back at the start of the first stage
        {301, 1, 302}, {301, 2, 0},
        {307, 3, 304}, {307, 7, 308}, {307, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "record " << c.reached << " node " << c.node);
        Reached(c.reached);
        BirthActivityUI* map = Open();
        map->ClickLevelBtn(c.node);
        if (c.opensRow) {
            // Rows start at 301 and the window's number at 1, so node 3 gives row 304 and number
            // 4.
            EXPECT_EQ(LevelWindow(), std::make_pair(c.opensRow, c.node + 1));
        } else {
            EXPECT_EQ(LevelWindow().first, 0);
            // Nodes count from 0, so the index in the toast is also the number of the level just
            // before the tapped one: node 8 is level 9 and the toast says 8.
            EXPECT_TRUE(Toasted("itemopenlevel", {UFormatArg(c.node)}));
        }
        CloseLevelWindow();
        map->ClickBack();
        // Without this wait a toast from this case could still be up and satisfy the check of the
        // next one.
        Seconds(2.1);
    }
}

TEST_F(ActivityMapTest, TapsAndJumpsBeyondTheActivityLevelsOpenNothing) {
    // Row 320 is the last of the twenty, so every level counts as passed.
    Reached(320);
    BirthActivityUI* map = Open();
    EXPECT_FALSE(Active(map->curLevelTopEff->gameObject())) << "no next level to mark";
    // Valid nodes are 0 to 19. These take one below the range, the first one past its end and one
    // well beyond it.
    for (int node : {-1, 20, 25}) map->ClickLevelBtn(node);
    // With no level left to open, the jump may scroll the view but must not bring up a level
    // window.
    map->MoveMapPos();
    EXPECT_EQ(LevelWindow().first, 0);
    // An index outside the map is ignored in silence, unlike a locked node, which answers with a
    // toast.
    EXPECT_TRUE(TipsUIManager::Instance().showList.empty());
}

TEST_F(ActivityMapTest, AJumpScrollsToTheNextLevelAndOpensItOrWithEveryLevelPassedToTheFirstUnclaimedBox) {
    struct Case {
        int reached;
        std::vector<int> claimed;
        float mapPos;
        int opensRow;
    };
    // The target is a node count times 75/1860. Record 307 gives 7 * 75 / 1860, about 0.28. With
    // every level passed the boxes decide: boxes 0 and 1 claimed leads 15 nodes along, about 0.60,
    // and all four claimed leads back to 5, about 0.20.
    const Case cases[] = {
        {0, {}, -300 * 75.f / 1860.f, 301},    // nothing recorded: the view clamps, level 1 opens
        {307, {}, 7 * 75.f / 1860.f, 308},     // in floating point (whole numbers would give 0)
        {320, {0, 1}, 15 * 75.f / 1860.f, 0},
        {320, {0, 1, 2, 3}, 5 * 75.f / 1860.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        Reached(c.reached);
        // The claims of the case before are still in the store, so all four are cleared before
        // this case sets its own.
        for (int s = 0; s < 4; ++s) UPlayerUtils::Save(PlayerPrefKey::BirthReward + std::to_string(s), 0);
        for (int s : c.claimed) ACChapterDataManager::GetBirthReward(s);
        BirthActivityUI* map = Open();
        map->MoveMapPos();
        // mapPos keeps the raw target even when it lies outside the view's range; limiting it is
        // left to the scroll view.
        EXPECT_FLOAT_EQ(map->mapPos, c.mapPos);
        h.Frame();   // the view clamps a position far past its start to just before it
        // Only the first case meets the lower bound, its target being about -12.1. The other
        // targets are positive and are compared as they stand.
        EXPECT_NEAR(map->s_rect->horizontalNormalizedPosition(), std::max(c.mapPos, -0.015f), 0.002);
        EXPECT_EQ(LevelWindow().first, c.opensRow);
        CloseLevelWindow();
        map->ClickBack();
        h.Frame();
    }
}

TEST_F(ActivityMapTest, AfterSevenLevelsTheFirstBoxLightsAndTheSecondOnlyPreviewsOnceAtATime) {
    // Five levels complete the first box, as the claim test shows with record 305. Two more are
    // not enough for the second.
    Reached(307);
    BirthActivityUI* map = Open();
    const auto& box0 = map->saveRewardUIList[0];
    const auto& box1 = map->saveRewardUIList[1];
    EXPECT_TRUE(Lit(box0));
    EXPECT_FALSE(Lit(box1));
    // Kept to prove at the end that two previews left the balance alone.
    const int diamonds = DataManager::getCount(1);

    const std::string tap1 = kMap + "Boxes/Box1/Img";
    ASSERT_TRUE(engine::testkit::Tap(tap1));
    // The flag is set for as long as the preview shows, and a tap in that time must change
    // nothing.
    EXPECT_TRUE(map->isShowBox[1]);
    EXPECT_TRUE(Active(box1.RewardObj.get()));
    EXPECT_EQ(box1.rewardIconList[0]->numTxt->color, (engine::Color{112 / 255.f, 49 / 255.f, 8 / 255.f, 1}));
    Seconds(1);
    engine::testkit::Tap(tap1);   // a second tap while it shows does not restart it
    // A restarted preview would be growing again at this moment, so a full scale shows that the
    // second tap was ignored.
    EXPECT_EQ(box1.RewardObj->transform()->localScale().x, 1);
    // This is 2.6 s after the first tap, just past the 2.5 s a preview lasts. Had the tap at 1 s
    // restarted it, it would stay up until about 3.5 s and the next check would fail.
    Seconds(1.6);
    EXPECT_FALSE(Active(box1.RewardObj.get())) << "2 s and a 0.5 s fade after the first tap";
    EXPECT_FALSE(map->isShowBox[1]);
    engine::testkit::Tap(tap1);
    EXPECT_TRUE(Active(box1.RewardObj.get())) << "once closed it previews again";
    EXPECT_EQ(DataManager::getCount(1), diamonds) << "a preview grants nothing";
    EXPECT_FALSE(ACChapterDataManager::IsGetBirthReward(1));
}

TEST_F(ActivityMapTest, APreviewOpenWhenTheMapHidesIsClosedSoItsBoxPreviewsAgain) {
    BirthActivityUI* map = Open();
    map->ClickRewardBox(2);
    ASSERT_TRUE(map->isShowBox[2]);
    // Leaving hides the map but keeps it, so the box's flag lives on into the next visit. If it
    // stayed set while the preview was cut short, the next tap on that box would be ignored.
    map->ClickBack();
    h.Frame();
    Open();
    EXPECT_FALSE(map->isShowBox[2]);
    EXPECT_FALSE(Active(map->saveRewardUIList[2].RewardObj.get()));
    // The second preview is the real proof: a cleared flag alone would not show that the box
    // responds again.
    map->ClickRewardBox(2);
    EXPECT_TRUE(Active(map->saveRewardUIList[2].RewardObj.get()));
}

TEST_F(ActivityMapTest, ABoxClaimGrantsOnceAndAfterTheCookieFlightTheBarStandsAtTheCookies) {
    // Row 305 is the least record that fills the first stage, so this also pins the box's
    // threshold.
    Reached(305);
    // Starting from 30, the box's 50 cookies end at 80. That stays below the egg's 100, so the bar
    // has a clear start and end.
    DataManager::setCount(24, 30);
    BirthActivityUI* map = Open();
    EXPECT_EQ(map->eggProText->text, "30/100");
    const int diamonds = DataManager::getCount(1);
    ASSERT_TRUE(engine::testkit::Tap(kMap + "Boxes/Box0/Img"));
    // the first stage's box: 20 diamonds and 50 cookies
    EXPECT_TRUE(ACChapterDataManager::IsGetBirthReward(0));
    EXPECT_EQ(DataManager::getCount(1), diamonds + 20);
    EXPECT_EQ(DataManager::getCount(24), 80);
    EXPECT_EQ(map->showDiaCountUI->text, std::to_string(diamonds + 20));
    EXPECT_EQ(SpriteOf(map->saveRewardUIList[0].boxImg.get()), "GIFTBOXOpen");
    EXPECT_FALSE(Lit(map->saveRewardUIList[0]));
    ASSERT_TRUE(Panel(AwardDisPlayUI::C_NAME));
    // Award strings are written as id_count pairs joined by semicolons.
    EXPECT_EQ(AwardDisPlayUI::Instance()->awardStr, "1_20;24_50");
    // The store already holds 80 here while the bar still shows 30. The grant comes first and the
    // display follows, so an interrupted flight cannot lose cookies.
    EXPECT_FLOAT_EQ(map->eggSliderImg->fillAmount, 0.3f) << "the bar waits for the cookies";

    engine::testkit::Tap(std::string(kPopupRoot) + "AwardDisPlayUI/Window/OkBtn");
    // The wait is built from the map's own eggSliderTime, so a changed slider time does not break
    // the test. The last 0.1 is slack.
    Seconds(0.3 + 0.2 + 2 * map->eggSliderTime + 0.1);
    EXPECT_FLOAT_EQ(map->eggSliderImg->fillAmount, 0.8f);
    EXPECT_EQ(map->eggProText->text, "80/100");
    // One more frame lets objects destroyed at the end of the flight leave the hierarchy before
    // the children are searched.
    h.Frame();
    // The flying cookies hang directly under the map. They are found by part of the name, so a
    // suffix added to a copy does not hide them.
    for (int i = 0; i < map->transform()->childCount(); ++i)
        EXPECT_EQ(map->transform()->GetChild(i)->gameObject()->name().find("CookiePrefab"), std::string::npos)
            << "every cookie is gone on arrival";

    Seconds(2);
    // The box can still be tapped after its claim; it is the stored claim that refuses a second
    // grant.
    engine::testkit::Tap(kMap + "Boxes/Box0/Img");
    EXPECT_TRUE(Toasted("AwardGetAlready"));
    EXPECT_EQ(DataManager::getCount(1), diamonds + 20);
    EXPECT_EQ(DataManager::getCount(24), 80);
}

TEST_F(ActivityMapTest, TheBackKeyRestoresTheChapterItCameFromAndShowsThatChaptersMap) {
    struct Case {
        int from;       // the chapter Show was given (0: opened by the scene loader)
        int stored;     // "LastInAcChapterID"
        int expected;
    };
    // The stored chapter differs from the one given in the first two cases, so the result shows
    // which was used: a chapter handed to Show wins, and the stored one serves only when there was
    // none (0).
    for (const Case& c : {Case{1, 2, 1}, Case{2, 1, 2}, Case{0, 2, 2}}) {
        SCOPED_TRACE(c.from);
        // The chapter map is first made for the expected chapter and then hidden but kept, so the
        // back key has a panel to bring back.
        ChapterDataManager::Instance().SetChapter(c.expected);
        ACChapterDataManager::SaveLastInAcChapterID(c.stored);
        MenuUI::Show();
        h.Frame();
        MenuUI* chapterMap = UPanelBase<MenuUI>::Instance();
        chapterMap->HidePanelSelf(false);
        if (c.from) {
            Open(c.from);
        } else {
            // Opening the panel by name goes past Show, so no chapter of origin is handed over and
            // the test has to make the activity current itself.
            UPanelManager::Instance()->OpenPanel(BirthActivityUI::C_NAME);   // as after an activity level
            ChapterDataManager::Instance().SetChapter(kActivity);
            h.Frame();
        }
        ASSERT_TRUE(Panel(BirthActivityUI::C_NAME));
        EXPECT_EQ(DataManager::CountTarget(2), 24) << "the activity's cookies while on its map";
        engine::testkit::Back();
        h.Frame();
        EXPECT_FALSE(Panel(BirthActivityUI::C_NAME));
        EXPECT_NE(UPanelManager::Instance()->GetPanel(BirthActivityUI::C_NAME), nullptr) << "kept";
        ASSERT_TRUE(Panel(MenuUI::C_NAME));
        EXPECT_EQ(ChapterDataManager::Instance().GetChapter(), c.expected);
        // Item 2 stands for the current chapter's own money. Its target was item 24 on the
        // activity map and has to follow the chapter back, or later earnings would go to the
        // cookies.
        EXPECT_EQ(DataManager::CountTarget(2), ChapterDataManager::Instance().GetChapterDataById(c.expected)->chapterMoney);
        // Both panels are destroyed, so the next case does not meet a map that remembers this
        // one's chapter.
        UPanelManager::Instance()->HidePanel(MenuUI::C_NAME, true);
        UPanelManager::Instance()->HidePanel(BirthActivityUI::C_NAME, true);
        h.Frame();
    }
}

TEST_F(ActivityMapTest, TheMapsActivityButtonOpensTheActivityOnceTheFirstCityIsLearntKeepingTheMap) {
    MenuUI::Show();
    h.Frame();
    MenuUI* chapterMap = UPanelBase<MenuUI>::Instance();
    // The refusal below is tried one level short of the threshold, which needs a threshold above
    // 1.
    ASSERT_GT(chapterMap->birthOpneLevelNum, 1) << "the shipped map opens it after some levels";
    const std::string button = std::string(kNormalRoot) + "MenuUI/Right/ActivityBtn";
    Passed(1, chapterMap->birthOpneLevelNum - 1);
    engine::testkit::Tap(button);
    EXPECT_TRUE(Toasted("itemopenlevel", {UFormatArg(chapterMap->birthOpneLevelNum)}));
    EXPECT_FALSE(Panel(BirthActivityUI::C_NAME));
    // A refused tap must not switch the chapter either, or the chapter map would go on with the
    // activity's data.
    EXPECT_EQ(ChapterDataManager::Instance().GetChapter(), 1);

    Passed(1, chapterMap->birthOpneLevelNum);
    engine::testkit::Tap(button);
    h.Frame();
    ASSERT_TRUE(Panel(BirthActivityUI::C_NAME));
    EXPECT_TRUE(Panel(ActivityIntroduceWindows::C_NAME));
    EXPECT_FALSE(Panel(MenuUI::C_NAME));
    EXPECT_EQ(UPanelBase<MenuUI>::Instance(), chapterMap) << "hidden, not destroyed";
    // This is the chapter the second back press restores.
    EXPECT_EQ(BirthActivityUI::Instance()->lastChapterID, 1);
    // The key acts on the topmost panel, so it takes two presses to get from the rules window to
    // the chapter map.
    engine::testkit::Back();   // the rules window
    h.Frame();
    engine::testkit::Back();   // the activity map
    h.Frame();
    ASSERT_TRUE(Panel(MenuUI::C_NAME));
    EXPECT_EQ(UPanelBase<MenuUI>::Instance(), chapterMap);
    EXPECT_EQ(ChapterDataManager::Instance().GetChapter(), 1);
}

TEST_F(ActivityMapTest, TheRulesWindowClosesWithDestroyOnOkCloseAndTheBackKey) {
    // The empty string stands for the back key; the other two are button paths below the window.
    for (const char* how : {"Window/OkBtn", "Window/CloseBtn", ""}) {
        SCOPED_TRACE(how);
        // The map stays open from one case to the next, so from the second on this also proves
        // that showing an open map brings the rules up again.
        BirthActivityUI::Show(1);
        h.Frame();
        ASSERT_TRUE(Panel(ActivityIntroduceWindows::C_NAME));
        if (*how) engine::testkit::Tap(std::string(kPopupRoot) + "ActivityIntroduceWindows/" + how);
        else engine::testkit::Back();
        h.Frame();
        // A null panel means destroyed. A window that was merely hidden would still be found here.
        EXPECT_EQ(UPanelManager::Instance()->GetPanel(ActivityIntroduceWindows::C_NAME), nullptr);
        EXPECT_TRUE(Panel(BirthActivityUI::C_NAME));
    }
}

// ---------------------------------------------------------------------------------------------
// The egg

class ActivityEggTest : public ActivityMapTest {
protected:
    // Needs the map to be open, since it goes through the map's own egg button. It returns null
    // when no window came up, as after a claim, when the map shows no egg to tap.
    ACEggWindows* OpenEgg() {
        engine::testkit::Tap(kMap + "Egg");
        h.Frame();
        return Panel(ACEggWindows::C_NAME) ? ACEggWindows::Instance() : nullptr;
    }
    // Expected labels are looked up by key, so the tests do not depend on the language in use.
    static std::string Text(const char* key) { return LocalizationManager::Instance().GetLocalizationText(key); }
};

TEST_F(ActivityEggTest, TheButtonSaysFindBelowAHundredCookiesGetFromAHundredAndCollectedOnceClaimed) {
    struct Case {
        int cookies;
        bool claimed;
        const char* button;
    };
    for (const Case& c : {Case{0, false, "DeLockUI_find"}, Case{99, false, "DeLockUI_find"},
                          Case{100, false, "AwardDisPlayUI_get"}, Case{250, false, "AwardDisPlayUI_get"},
                          Case{150, true, "getawardready"}}) {
        SCOPED_TRACE(c.cookies);
        DataManager::setCount(24, c.cookies);
        // Sets the claim record alone, so the claimed case starts without any grant.
        UPlayerUtils::Save(PlayerPrefKey::RecordGetBirEgg, c.claimed ? 1 : 0);
        Open();
        ACEggWindows* egg = OpenEgg();
        if (c.claimed) {
            EXPECT_EQ(egg, nullptr) << "no egg button once claimed";
            // The window is opened by name, past the hidden egg, because its button must still
            // have the right label for a claimed egg.
            egg = OpenPanel<ACEggWindows>(ACEggWindows::C_NAME);
        }
        ASSERT_NE(egg, nullptr);
        EXPECT_EQ(egg->btnText->text, Text(c.button));
        EXPECT_EQ(egg->eggProText->text, std::to_string(c.cookies) + "/100");
        // Neither the text nor the fill is capped: 250 cookies read 250/100 and give a fill of
        // 2.5.
        EXPECT_FLOAT_EQ(egg->eggProSlider->fillAmount, c.cookies / 100.f);
        egg->ClickClose();
        UPanelManager::Instance()->HidePanel(BirthActivityUI::C_NAME, true);   // the next case's map made anew
        h.Frame();
    }
}

TEST_F(ActivityEggTest, AHundredCookiesClaimTheEggOnceWithDiamondsInItsRangeAndTheSixBoostersKeepingTheCookies) {
    DataManager::setCount(24, 100);
    BirthActivityUI* map = Open();
    ACEggWindows* egg = OpenEgg();
    ASSERT_NE(egg, nullptr);
    ASSERT_EQ(egg->randomDiaCount.size(), 2u);
    // The lower bound can be drawn and the upper one cannot, hence GE against lo and LT against hi
    // below.
    const int lo = egg->randomDiaCount[0], hi = egg->randomDiaCount[1];
    // The two lists go together by index, and their order is also the order of the award string
    // checked further down.
    const std::vector<int> boosters = {107, 108, 109, 150, 151, 152};
    const std::vector<int> counts = {2, 2, 2, 4, 2, 4};
    std::vector<int> before;
    for (int id : boosters) before.push_back(DataManager::getCount(id));
    const int diamonds = DataManager::getCount(1);

    engine::testkit::Tap(std::string(kPopupRoot) + "ACEggWindows/Window/Btn");
    // The amount is random, so it is measured as a difference. The award string must then name the
    // same number, which ties what is shown to what was granted.
    const int got = DataManager::getCount(1) - diamonds;
    EXPECT_GE(got, lo);
    EXPECT_LT(got, hi);
    for (size_t i = 0; i < boosters.size(); ++i) EXPECT_EQ(DataManager::getCount(boosters[i]), before[i] + counts[i]) << boosters[i];
    EXPECT_EQ(DataManager::getCount(24), 100) << "the egg takes no cookies";
    EXPECT_TRUE(ACChapterDataManager::IsGetEgg());
    ASSERT_TRUE(Panel(AwardDisPlayUI::C_NAME));
    EXPECT_EQ(AwardDisPlayUI::Instance()->awardStr, "1_" + std::to_string(got) + ";107_2;108_2;109_2;150_4;151_2;152_4");
    // The map lies under the egg window and has to drop its egg and refresh its diamonds without
    // being reopened.
    EXPECT_FALSE(Active(map->eggObj.get()));
    EXPECT_EQ(map->showDiaCountUI->text, std::to_string(diamonds + got));
    EXPECT_EQ(egg->btnText->text, Text("getawardready"));

    // Calls the handler directly while the award window is still open. The claim record has to
    // turn it down.
    egg->ClickFindOrGet();
    EXPECT_TRUE(Toasted("getawardready"));
    EXPECT_EQ(DataManager::getCount(1), diamonds + got) << "claimed once";
}

TEST_F(ActivityEggTest, TheEggsDiamondsSpreadOverItsRangeAndNeverReachItsUpperBound) {
    DataManager::setCount(24, 100);
    Open();
    ACEggWindows* egg = OpenEgg();
    ASSERT_NE(egg, nullptr);
    const int lo = egg->randomDiaCount[0], hi = egg->randomDiaCount[1];
    std::set<int> seen;
    // The seeds are fixed, so the same 200 draws come up on each run and the spread check below
    // cannot fail by chance.
    for (int seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        // The claim is cleared and the window reopened, so each round starts as unclaimed. The
        // same egg pointer serves all rounds, which holds only as long as closing keeps the panel.
        UPlayerUtils::Save(PlayerPrefKey::RecordGetBirEgg, 0);
        egg->ClickClose();
        OpenPanel<ACEggWindows>(ACEggWindows::C_NAME);
        const int diamonds = DataManager::getCount(1);
        egg->ClickFindOrGet();
        seen.insert(DataManager::getCount(1) - diamonds);
    }
    // The set is sorted, so its first and last elements are the smallest and largest draw and two
    // checks cover them all.
    EXPECT_GE(*seen.begin(), lo);
    EXPECT_LT(*seen.rbegin(), hi);
    // More than half of the range's values must turn up; a range of 50 needs at least 26. With 200
    // rounds, a range of 400 or more could never pass, so raise the rounds if the range grows that
    // far.
    EXPECT_GT(seen.size(), size_t(hi - lo) / 2) << "drawn, not fixed";
}

TEST_F(ActivityEggTest, BelowAHundredCookiesTheButtonHidesTheWindowAndOpensTheNextLevel) {
    Reached(303);
    DataManager::setCount(24, 40);
    Open();
    ASSERT_NE(OpenEgg(), nullptr);
    engine::testkit::Tap(std::string(kPopupRoot) + "ACEggWindows/Window/Btn");
    EXPECT_FALSE(Panel(ACEggWindows::C_NAME));
    EXPECT_NE(UPanelManager::Instance()->GetPanel(ACEggWindows::C_NAME), nullptr) << "kept";
    // Three levels are passed, so the jump opens the fourth: row 304, number 4.
    EXPECT_EQ(LevelWindow(), std::make_pair(304, 4));
    EXPECT_EQ(DataManager::getCount(24), 40);
}

}  // namespace
