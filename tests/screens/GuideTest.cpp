// The forced tutorial, the screen hint and the story record, on a three-step fixture guide table
// and a small screen of buttons, driven by taps, the mask and the engine's clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataManager.h"
#include "data/DataManagerGuide.h"
#include "data/StuffDataManager.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/LocalizationManager.h"
#include "framework/UPlayerUtils.h"
#include "level/LevelLinks.h"
#include "level/npc/NPCState.h"
#include "level/stations/StuffBindVO.h"
#include "level/stations/StuffItemVO.h"
#include "screens/GuideDataManager.h"
#include "screens/NoticeGuide.h"
#include "screens/OptionalGuideManager.h"
#include "screens/OptionalGuideUI.h"
#include "screens/StoryDataManager.h"
#include "screens/StoryUI.h"

namespace {

using engine::testkit::FindByPath;
using engine::testkit::Tap;

constexpr const char* kGuide = "UIScene/Canvas/_PopupRoot/NoticeGuide/";
constexpr const char* kScreen = "UIScene/Canvas/_NormalRoot/Screen/";

// The rows own the step records, while DataManagerGuide::guideList, NoticeGuide and the tests work
// on raw pointers to them. A test that only changes a field can go through RowOf; one that
// replaces rows must refill the list too. While a step is shown, its object hangs under the
// panel's GuideParent, so the same button is found by kGuide during the step and by kScreen before
// and after it.
class GuideTest : public ::testing::Test {
public:
    engine::testkit::Harness h;
    // Held by unique_ptr so that a record's address stays the same when the vector grows;
    // guideList and the pointer Row returns rely on that.
    std::vector<std::unique_ptr<UDataGuide>> rows;
    engine::GameObject* screen = nullptr;
    // Counts presses of Btn and Other together, so it proves that a button's own listener ran but
    // not which button it was.
    int pressed = 0;

    // The order matters: the scene has to stand before _NormalRoot can be found, and the screen
    // has to exist before AddButton hangs buttons under it. A failed assertion here keeps the test
    // body from running.
    void SetUp() override {
        DataManager::Init();
        engine::Instantiate(engine::Assets::Load("UIPrefabs/UIScene"));
        h.Frame();
        ChapterDataManager::Instance().SetChapter(1);
        engine::GameObject* root = engine::GameObject::Find("UIScene/Canvas/_NormalRoot");
        ASSERT_NE(root, nullptr);
        screen = engine::GameObject::Create("Screen", root->transform());
        Stretch(screen->AddComponent<engine::RectTransform>());
        // The buttons are 160 wide and their centres 400 apart in x, so they cannot overlap and a
        // tap on one cannot land on the other.
        AddButton("Btn", {200, 300});
        AddButton("Other", {-200, -300});
        // Three steps: a button step, a text step, a step of type 4, each recording its number.
        Row(1, 2, "_NormalRoot/Screen/Btn", 2);
        Row(2, 1, "_NormalRoot/Screen/Other", 3);
        Row(3, 4, "_NormalRoot/Screen/Btn", 0);
        // Emptied first, so the three fixture rows are the only steps a lookup can find.
        DataManagerGuide::guideList.clear();
        for (auto& r : rows) DataManagerGuide::guideList.push_back(r.get());
    }

    static void Stretch(engine::RectTransform* rt) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
    }
    // The listener captures the fixture, so the button must not be pressed after the fixture is
    // gone.
    engine::Button* AddButton(const std::string& name, engine::Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create(name, screen->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta({160, 120});
        go->AddComponent<engine::Image>();
        auto* b = go->AddComponent<engine::Button>();
        b->onClick.AddListener([this] { ++pressed; });
        return b;
    }
    // Appends a step with the values the tests count on: the first two numbers of fingerRotate are
    // the finger's offset of 10 and 20, and scaleVal enlarges a lifted object by half. Steps must
    // be added in the order 1, 2, 3, since RowOf finds them by position.
    UDataGuide* Row(int step, int type, const std::string& path, int next) {
        auto r = std::make_unique<UDataGuide>();
        r->id = 13000 + step;
        r->step = step;
        r->guideType = type;
        r->selectTran = path;
        r->nextStep = next;
        r->recordStep = 1;
        r->fingerRotate = "10;20;0";
        r->scaleVal = 1.5f;
        r->uiCondition = -1;
        rows.push_back(std::move(r));
        // The local pointer is empty after the move, so the result is taken from the vector.
        return rows.back().get();
    }
    // Step 1 sits at index 0. This holds only while rows are added without gaps, and a step
    // outside the table would read past the vector.
    UDataGuide* RowOf(int step) { return rows[size_t(step - 1)].get(); }
    // False both for an object that is missing and for one that is inactive, so a negative check
    // cannot tell the two apart.
    static bool Shown(const std::string& child) {
        engine::GameObject* go = FindByPath(kGuide + child);
        return go && go->activeInHierarchy();
    }
    // The clock is driven at 64 frames a second, and the half rounds to the nearest frame: 1.05 s
    // is 67.2 and gives 67 frames.
    void Seconds(double s) { h.Frames(int(s * 64 + 0.5)); }
};

// Follows nextStep from 1 to 2 to 3 and then 0, which ends the walk. The recorded progress is read
// after each press, so a step completed too early or not at all shows at the step where it
// happens.
TEST_F(GuideTest, TheThreeStepsRecordTheirStepsAndEndTheSequence) {
    NoticeGuide::Show(1);
    h.Frames(2);
    ASSERT_TRUE(NoticeGuide::IsShow());
    EXPECT_TRUE(DataManagerGuide::isInGuide);
    EXPECT_FALSE(Shown("EmptyClick"));
    EXPECT_TRUE(Shown("Mask"));
    // The finger at the lifted button plus the offset.
    engine::Transform* btn = FindByPath(std::string(kGuide) + "GuideParent/Btn")->transform();
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(Shown("Finger"));
    engine::Vector3 finger = FindByPath(std::string(kGuide) + "Finger")->transform()->localPosition();
    // The 10 here and the 20 below are the first two numbers of fingerRotate. Comparing local
    // positions directly works only while GuideParent adds no shift or scale of its own against
    // the finger's parent.
    EXPECT_FLOAT_EQ(finger.x, btn->localPosition().x + 10);
    EXPECT_FLOAT_EQ(finger.y, btn->localPosition().y + 20);

    EXPECT_TRUE(Tap(std::string(kGuide) + "GuideParent/Btn"));
    EXPECT_EQ(pressed, 1);  // the button's own action ran too
    // Read before another frame runs: the step is recorded within the tap itself.
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 1);
    h.Frames(2);
    // Step 2, a text step: counts 2, 1, 0, then asks for a tap, and only then takes the mask.
    ASSERT_TRUE(NoticeGuide::IsShow());
    engine::Text* tips = FindByPath(std::string(kGuide) + "Tips")->GetComponent<engine::Text>();
    EXPECT_TRUE(Shown("Tips"));
    // A copy, because the label's text changes as the count goes on.
    const std::string two = tips->text;
    EXPECT_NE(two.find('2'), std::string::npos) << two;
    // Fails only if the tap both lands and records step 2; a tap that reaches nothing is just as
    // good.
    EXPECT_FALSE(Tap(std::string(kGuide) + "GuideParent/Other") && DataManagerGuide::GetGuideStep() == 2);
    // The result is ignored on purpose: whether or not the mask takes the tap during the count,
    // the progress must stay at 1.
    Tap(std::string(kGuide) + "Mask");
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 1);
    Seconds(1.0);
    EXPECT_NE(tips->text.find('1'), std::string::npos) << tips->text;
    Seconds(1.0);
    EXPECT_NE(tips->text.find('0'), std::string::npos) << tips->text;
    Tap(std::string(kGuide) + "Mask");
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 1);
    // Slightly more than a second, so the change from 0 to the prompt is surely past when the text
    // is read.
    Seconds(1.05);
    // The expected text is looked up by its key, so the check holds in whichever language is
    // active.
    EXPECT_EQ(tips->text, LocalizationManager::Instance().GetLocalizationText("clickbackContinue"));
    EXPECT_TRUE(Tap(std::string(kGuide) + "Mask"));
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 2);
    h.Frames(2);
    // Step 3, type 4: any press counts, even one the station called invalid.
    DataManagerGuide::isCanClick = false;
    engine::GameObject* lifted = FindByPath(std::string(kGuide) + "GuideParent/Btn");
    ASSERT_NE(lifted, nullptr);
    // Invoked directly rather than tapped, so the listeners run whatever lies over the button. The
    // flag is false here, and a step of type 2 would refuse the press, as the next test shows.
    lifted->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 3);
    h.Frames(2);
    EXPECT_FALSE(NoticeGuide::IsShow());
    EXPECT_FALSE(DataManagerGuide::isInGuide);
    // Input is free: the screen's buttons take taps again, under their own parent.
    EXPECT_NE(FindByPath(std::string(kScreen) + "Btn"), nullptr);
    // A tap on the screen's own path gets through only if the mask no longer covers it.
    EXPECT_TRUE(Tap(std::string(kScreen) + "Other"));
}

// Here isCanClick decides: the same press on the same button leaves the progress at 0 while the
// flag is false and records step 1 once it is true.
TEST_F(GuideTest, AnInvalidStationPressDoesNotCompleteAButtonStep) {
    NoticeGuide::Show(1);
    h.Frames(2);
    engine::Button* b = FindByPath(std::string(kGuide) + "GuideParent/Btn")->GetComponent<engine::Button>();
    b->onClick.AddListener([] { DataManagerGuide::isCanClick = false; });  // the station's own verdict
    // The listener order: the station's verdict must come before the tutorial's, as a station's
    // own action does; here it was added later, so set it before the press instead.
    DataManagerGuide::isCanClick = false;
    b->onClick.Invoke();
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 0);
    // The press above also ran the listener added by this test, which left the flag false, so it
    // has to be set again. On the tap the tutorial's earlier listener reads true before that later
    // one clears it.
    DataManagerGuide::isCanClick = true;
    EXPECT_TRUE(Tap(std::string(kGuide) + "GuideParent/Btn"));
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 1);
}

TEST_F(GuideTest, ALiftedObjectGoesBackAtItsOldPositionScaleAndPlace) {
    engine::Transform* btn = FindByPath(std::string(kScreen) + "Btn")->transform();
    // A scale other than 1 shows that the lift multiplies the object's own scale, giving 0.8 * 1.5
    // = 1.2, instead of replacing it with 1.5.
    btn->SetLocalScale({0.8f, 0.8f, 1});
    const engine::Vector3 pos = btn->localPosition();
    // Btn was created before Other, so its index is 0; a return that merely appended it to the
    // screen would give 1.
    const int sibling = btn->GetSiblingIndex();
    NoticeGuide::Show(1);
    h.Frames(2);
    // The very object is moved, not a copy, which is why the pointer taken before the show can be
    // used throughout.
    EXPECT_EQ(btn->parent(), FindByPath(std::string(kGuide) + "GuideParent")->transform());
    EXPECT_FLOAT_EQ(btn->localScale().x, 0.8f * 1.5f);
    EXPECT_TRUE(Tap(std::string(kGuide) + "GuideParent/Btn"));
    // No frame runs between the tap and these checks, so the object has to be back by the time the
    // tap returns.
    EXPECT_EQ(btn->parent(), screen->transform());
    EXPECT_EQ(btn->localPosition(), pos);
    EXPECT_FLOAT_EQ(btn->localScale().x, 0.8f);
    EXPECT_EQ(btn->GetSiblingIndex(), sibling);
}

// Each case leaves step 1 itself usable and spoils what comes after it, so the panel is already
// open and holding Btn when the broken step is met. The test then asks that everything is given
// back: panel, flag, current row, input and the button's parent.
TEST_F(GuideTest, ABrokenStepClosesThePanelAndEndsTheSequence) {
    struct Case {
        const char* name;
        // Changes the fixture's current rows in place, so it has to run after the table is built
        // and before the walk starts.
        std::function<void(GuideTest&)> breakIt;
    };
    const std::vector<Case> cases = {
        {"no row for the step", [](GuideTest& t) { t.RowOf(1)->nextStep = 99; }},
        {"the object is missing", [](GuideTest& t) { t.RowOf(2)->selectTran = "_NormalRoot/Screen/Gone", t.RowOf(2)->guideType = 2; }},
        {"the button child is missing", [](GuideTest& t) { t.RowOf(2)->guideType = 2, t.RowOf(2)->clickBtn = "Nothing"; }},
        {"a text step waiting for a drag it lacks", [](GuideTest& t) { t.RowOf(2)->flyTime = 0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt(*this);
        NoticeGuide::Show(1);
        h.Frames(2);
        ASSERT_TRUE(Tap(std::string(kGuide) + "GuideParent/Btn"));
        h.Frames(3);
        EXPECT_FALSE(NoticeGuide::IsShow());
        EXPECT_FALSE(DataManagerGuide::isInGuide);
        EXPECT_EQ(DataManagerGuide::guideData, nullptr);
        // Other can be tapped only if no mask is left over the screen.
        EXPECT_TRUE(Tap(std::string(kScreen) + "Other"));
        EXPECT_EQ(FindByPath(std::string(kScreen) + "Btn")->transform()->parent(), screen->transform());
        // Next case from a fresh table.
        rows.clear();
        Row(1, 2, "_NormalRoot/Screen/Btn", 2);
        Row(2, 1, "_NormalRoot/Screen/Other", 3);
        Row(3, 4, "_NormalRoot/Screen/Btn", 0);
        DataManagerGuide::guideList.clear();
        for (auto& r : rows) DataManagerGuide::guideList.push_back(r.get());
    }
    // Checked once for the whole loop: it asks that the failed path lookup was logged at least
    // once, not in which case.
    EXPECT_TRUE(h.log.Contains("路径查找失败"));
}

// A step whose nextStep leads back into its own walk ends the walk there, logged, as a last step
// would, instead of going round for ever; a new walk may take the same steps again.
TEST_F(GuideTest, AWalkThatComesBackToAStepOfItsOwnEndsThere) {
    RowOf(2)->guideType = 2;  // a button step on Other that leads back to step 1
    RowOf(2)->nextStep = 1;
    // The second round shows that the steps already taken are remembered per walk; if they were
    // kept longer, step 1 would be refused at once.
    for (int walk = 0; walk < 2; ++walk) {
        SCOPED_TRACE(walk);
        NoticeGuide::Show(1);
        h.Frames(2);
        ASSERT_TRUE(Tap(std::string(kGuide) + "GuideParent/Btn"));
        h.Frames(2);
        ASSERT_TRUE(NoticeGuide::IsShow());
        ASSERT_TRUE(Tap(std::string(kGuide) + "GuideParent/Other"));
        h.Frames(2);
        EXPECT_FALSE(NoticeGuide::IsShow());
        EXPECT_FALSE(DataManagerGuide::isInGuide);
        // The step that leads back is still recorded before the walk ends. In the second round
        // step 1 is recorded again, but a number below the stored progress does not lower it.
        EXPECT_EQ(DataManagerGuide::GetGuideStep(), 2);
        EXPECT_TRUE(Tap(std::string(kScreen) + "Btn"));
    }
    EXPECT_TRUE(h.log.Contains("新手引导步骤循环，引导在此结束:")) << h.log.Text();
    // The logged walk includes the repeated step at its end, so the row with the wrong nextStep
    // can be read off it.
    EXPECT_TRUE(h.log.Contains("1 -> 2 -> 1"));
}

// The stored progress has to equal uiCondition: 11 does not start the step whose condition is 12,
// and 12 does.
TEST_F(GuideTest, AScreenStepStartsOnlyAtItsExactProgressAndLevelCondition) {
    RowOf(1)->guideUI = "MenuUI";
    RowOf(1)->uiCondition = 12;
    RowOf(1)->levelCondition = "1;2";
    DataManagerGuide::SetGuideStep(11);
    GuideDataManager::Instance().CheckCurUIGuide("MenuUI", 1);
    h.Frames(2);
    EXPECT_FALSE(NoticeGuide::IsShow());
    DataManagerGuide::SetGuideStep(12);
    GuideDataManager::Instance().CheckCurUIGuide("MenuUI", 1);  // chapter 1 has not passed level 2
    h.Frames(2);
    EXPECT_FALSE(NoticeGuide::IsShow());
    // Nothing but the second argument differs from the call before. With 0 the step starts
    // although the level condition is still not met, so that argument decides whether the
    // condition counts.
    GuideDataManager::Instance().CheckCurUIGuide("MenuUI", 0);
    h.Frames(2);
    EXPECT_TRUE(NoticeGuide::IsShow());
    // A recorded step below the stored progress leaves it.
    DataManagerGuide::SetGuideStep(20);
    EXPECT_TRUE(Tap(std::string(kGuide) + "GuideParent/Btn"));
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 20);
}

TEST_F(GuideTest, TheLevelConditionForms) {
    struct Case {
        const char* condition;
        bool met;
    };
    // Chapter 1 stands at 3, so "1;2" is met and "1;5" is not; chapter 2 is not met even with 0.
    // An empty text and "0" set no condition, and a malformed one counts as met but is logged.
    ChapterDataManager::SetChapterLevel(1, 3);
    for (const Case& c : std::vector<Case>{{"", true}, {"0", true}, {"1;2", true}, {"1;5", false}, {"2;0", false}, {"bad", true}}) {
        SCOPED_TRACE(c.condition);
        RowOf(1)->levelCondition = c.condition;
        EXPECT_EQ(GuideDataManager::Instance().CheckLevelCondition(RowOf(1)), c.met);
    }
    EXPECT_TRUE(h.log.Contains("新手引导格式填写错误，levelCondition字段正确格式：1;2"));
}

TEST_F(GuideTest, TheAnswersToLevelPlay) {
    GuideDataManager& g = GuideDataManager::Instance();
    UDataGuide* r = RowOf(1);
    r->foodArr = "9001;9002";
    r->stuffArr = "10003;2;1|10004;1;0";
    r->guideType = 3;
    // The row is set by hand without a panel, which lets the flag be switched on its own: the row
    // is present throughout, and isInGuide decides whether it is used.
    DataManagerGuide::guideData = r;
    EXPECT_TRUE(g.GetGuideFood().empty());  // no sequence runs
    DataManagerGuide::isInGuide = true;
    EXPECT_EQ(g.GetGuideFood(), (std::vector<int>{9001, 9002}));
    EXPECT_TRUE(g.CheckGuideTypeDouble());
    // Starts at -1 so that the 1 checked below must have been written by the call.
    int index = -1;
    EXPECT_TRUE(g.CheckGuideLevelStuff(10003, 1, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(g.CheckGuideLevelStuff(10003, 2, index));
    EXPECT_FALSE(g.CheckGuideLevelStuff(10099, 0, index));
    r->foodStick = false;
    // With foodStick false the running tutorial refuses both 5 and 6. Once the flag is off the
    // usual rule answers again, and 6 is allowed while 1 is not.
    EXPECT_FALSE(g.CheckFoodIsCanStick(5));
    EXPECT_FALSE(g.CheckFoodIsCanStick(6));
    DataManagerGuide::isInGuide = false;
    EXPECT_TRUE(g.CheckFoodIsCanStick(6));
    EXPECT_FALSE(g.CheckFoodIsCanStick(1));
    // The row still has type 3; outside a sequence the type reads as 0.
    EXPECT_EQ(g.GetCurGuideType(), 0);
    EXPECT_EQ(g.GetCurGuideRecordeType(), 1);
    EXPECT_FALSE(g.IsGudeiAuto(EnumManager::AutoGuideType::火车));
    g.SetGuideAuto(EnumManager::AutoGuideType::火车);
    EXPECT_TRUE(g.IsGudeiAuto(EnumManager::AutoGuideType::火车));
    // The mark is kept in the player's storage under this prefix plus the type's name, so the
    // spelling must match the stored key exactly. Marking one type leaves the others unset.
    EXPECT_EQ(UPlayerUtils::GetInt("AtuoGuideStep火车", 0), 1);
    EXPECT_FALSE(g.IsGudeiAuto(EnumManager::AutoGuideType::基础));
}

TEST_F(GuideTest, TheScreenHintFingerComesAfterThreeTenthsOfASecondAtTheObjectPlusItsOffset) {
    auto hint = std::make_unique<UDataOptionalGuide>();
    hint->id = 18001;
    hint->step = 1;
    hint->path = "_NormalRoot/Screen/Btn";
    hint->stuffId = 10003;
    hint->fingerPos = "30;-40;0";
    // The list holds a plain pointer to the local hint, which is why it is emptied again at the
    // end of the test, before the hint is destroyed.
    DataManagerGuide::optionalGuideList = {hint.get()};
    OptionalGuideUI::Show(1);
    engine::GameObject* finger = FindByPath("UIScene/Canvas/_PopupRoot/OptionalGuideUI/Finger");
    ASSERT_NE(finger, nullptr);
    // 16 frames are 0.25 s, still short of the delay; the 6 frames after them make 22, about 0.34
    // s, which is past it.
    h.Frames(int(0.25 * 64));
    EXPECT_FALSE(finger->activeInHierarchy());
    h.Frames(int(0.1 * 64));
    ASSERT_TRUE(finger->activeInHierarchy());
    engine::Transform* btn = FindByPath(std::string(kScreen) + "Btn")->transform();
    engine::Vector3 at = finger->transform()->localPosition();
    // The button and the finger have different parents, so the button's world position is brought
    // into the space of the finger's parent before the offsets 30 and -40 are compared.
    const engine::Vector3 btnLocal = finger->transform()->parent()->InverseTransformPoint(btn->position());
    EXPECT_NEAR(at.x, btnLocal.x + 30, 0.01);
    EXPECT_NEAR(at.y, btnLocal.y - 40, 0.01);
    EXPECT_EQ(OptionalGuideUI::guideData, hint.get());
    OptionalGuideUI::Instance()->HideUI();
    EXPECT_EQ(OptionalGuideUI::guideData, nullptr);
    // A station at its highest level gets no hint.
    UDataStuff* stuff = StuffDataManager::Instance().GetStuff(10003);
    ASSERT_NE(stuff, nullptr);
    DataManager::setLevel(stuff, stuff->levelMax);
    OptionalGuideUI::Show(1);
    // Half a second, well past the delay, so the missing finger cannot be one that is merely still
    // waiting.
    h.Frames(32);
    EXPECT_EQ(OptionalGuideUI::guideData, nullptr);
    EXPECT_FALSE(finger->activeInHierarchy());
    DataManagerGuide::optionalGuideList.clear();
}

TEST(StoryTest, TheStoryIsSwitchedOffAndItsRecordKeepsRepeats) {
    engine::testkit::Harness h;
    int called = 0;
    // The answer is false and the callback runs at once, so a caller waiting for the story's end
    // goes on. The second call shows that the callback may be null.
    EXPECT_FALSE(StoryDataManager::Instance().CheckGameStory(1, nullptr, [&] { ++called; }));
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(StoryDataManager::Instance().CheckGameStory(1, nullptr, nullptr));
    StoryDataManager::Instance().RecorvedStoryId(3);
    StoryDataManager::Instance().RecorvedStoryId(3);
    // The record is a list joined by semicolons and does not drop duplicates, so one id recorded
    // twice appears twice.
    EXPECT_EQ(UPlayerUtils::GetString("storyStepCount", ""), "3;3");
    EXPECT_TRUE(StoryDataManager::Instance().CheckStoryIdIsComplete(3));
    EXPECT_FALSE(StoryDataManager::Instance().CheckStoryIdIsComplete(4));
    StoryDataManager::Instance().RecorvedStoryId(0);
    EXPECT_TRUE(h.log.Contains("需要记录的剧情id错误："));
    // Even a record that holds 0 does not make story 0 complete; 0 is not a valid id and recording
    // it is logged as an error.
    UPlayerUtils::Save("storyStepCount", "0");
    EXPECT_FALSE(StoryDataManager::Instance().CheckStoryIdIsComplete(0));
}

}  // namespace

namespace {

// The object is first shown displaced by dragPos, held there for two seconds and then flown back
// over flyTime. A press during that time runs the button's listeners but does not complete the
// step.
TEST_F(GuideTest, ADragDemonstrationHoldsThenReturnsAndOnlyThenTakesThePress) {
    UDataGuide* r = RowOf(1);
    r->dragPos = "100;0;0";
    r->flyTime = 0.5f;
    r->nextStep = 0;
    NoticeGuide::Show(1);
    h.Frames(2);
    NoticeGuide* panel = UPanelBase<NoticeGuide>::Instance();
    ASSERT_NE(panel, nullptr);
    engine::Transform* btn = FindByPath(std::string(kGuide) + "GuideParent/Btn")->transform();
    // This is the panel's own flag, separate from DataManagerGuide::isCanClick, which the stations
    // set.
    EXPECT_FALSE(panel->isCanClick);
    EXPECT_TRUE(Shown("Effect1"));
    const engine::Vector3 shifted = btn->localPosition();
    btn->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 0);  // not yet
    // The hold of 2 s, the flight of 0.5 s and a margin of 0.1 s, together 166 frames.
    Seconds(2.0 + 0.5 + 0.1);
    EXPECT_TRUE(panel->isCanClick);
    EXPECT_FALSE(Shown("Effect1"));
    EXPECT_TRUE(Shown("Effect2"));
    const engine::Vector3 back = btn->localPosition();
    EXPECT_NEAR(back.x, shifted.x - 100, 0.01);
    EXPECT_NEAR(btn->localScale().x, 1.0, 0.01);  // scaled back to the scale it had
    // The finger carries its offset twice: once in the point, once its own.
    engine::Vector3 finger = FindByPath(std::string(kGuide) + "Finger")->transform()->localPosition();
    // Twice the offset of 10 and 20, hence 20 and 40, unlike a step without a drag, where it
    // counts once.
    EXPECT_NEAR(finger.x, back.x + 20, 0.01);
    EXPECT_NEAR(finger.y, back.y + 40, 0.01);
    EXPECT_TRUE(Tap(std::string(kGuide) + "GuideParent/Btn"));
    EXPECT_EQ(DataManagerGuide::GetGuideStep(), 1);
}

// A place holding a finished dish accepts an entry if the entry's key without its last "_" and
// station equals the dish's key: "10003_10009" less "_10009" leaves "10003". An entry whose key is
// a single station needs an empty place.
TEST_F(GuideTest, TheHintsSlotTestMatchesARecipeLessItsLastStation) {
    StuffBindVO bind(10003, nullptr);
    DataStuffVO vo;
    vo.foodList = {{"10003", 9001}, {"10003_10009", 9002}, {"10009", 9003}};
    bind.stuffVO(&vo);
    // The binding takes ownership of the new place and hands back a plain pointer, through which
    // its state and its index into foodList are set.
    auto slot = [&](StuffItemVO::State s, int entry) {
        StuffItemVO* v = bind.AddItemVO(std::make_unique<StuffItemVO>(nullptr, nullptr));
        v->itemState = s;
        v->itemInd = entry;
    };
    slot(StuffItemVO::State::COMPLETE, 0);
    EXPECT_FALSE(OptionalGuideManager::CheckSlotRecipe(&bind, 0));  // no empty place
    EXPECT_TRUE(OptionalGuideManager::CheckSlotRecipe(&bind, 1));   // "10003" is "10003_10009" less its last
    // A recipe key of five characters carries no last station: no match, whatever the places hold.
    EXPECT_FALSE(OptionalGuideManager::CheckSlotRecipe(&bind, 2));
    slot(StuffItemVO::State::NONE, -1);
    EXPECT_TRUE(OptionalGuideManager::CheckSlotRecipe(&bind, 0));
    // The first place now holds "10003_10009" itself, so the answer is false although the second
    // place is still empty.
    bind.itemVOList.front()->itemInd = 1;  // a place already holding a dish of that length ends the test
    EXPECT_FALSE(OptionalGuideManager::CheckSlotRecipe(&bind, 1));
}

// The hint and the level links each have their own test of the state, so both are held to one
// expectation; a change to one alone would make the hint point at customers that play treats
// differently.
TEST_F(GuideTest, OnlyCustomersWaitingOrEatingCanBeServed) {
    for (NPCState s : {NPCState::NONE, NPCState::ENTER, NPCState::WAIT, NPCState::AngerWait, NPCState::AngerLeave,
                       NPCState::happyLeave, NPCState::GetFood}) {
        const bool expected = s == NPCState::WAIT || s == NPCState::AngerWait || s == NPCState::GetFood;
        EXPECT_EQ(OptionalGuideManager::CheckNPCState(int(s)), expected) << int(s);
        EXPECT_EQ(LevelLinks::CheckNPCState(int(s)), expected) << int(s);
    }
}

}  // namespace
