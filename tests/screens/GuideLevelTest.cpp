// The shipped tutorial of level 1 played by taps on a fresh store: each step lifts its station
// above the mask, the station's own press runs, and the sequence ends with input free.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManagerGuide.h"
#include "level/GameUI.h"
#include "level/LevelNPCMgr.h"
#include "level/npc/NPCVO.h"
#include "level/LevelInfoManager.h"
#include "screens/NoticeGuide.h"
#include "tests/screens/LevelScreensFixture.h"

namespace {

constexpr const char* kLifted = "UIScene/Canvas/_PopupRoot/NoticeGuide/GuideParent/";

class GuideLevelTest : public screenkit::LevelScreensFixture {
protected:
    void SetUp() override {
        LevelScreensFixture::SetUp();
        PlayerSetUp();
    }
    // Steps until step is shown and its object lifted.
    bool WaitStep(int step, int seconds = 30) {
        return h.Until(
            [&] {
                NoticeGuide* p = NoticeGuide::IsShow() ? UPanelBase<NoticeGuide>::Instance() : nullptr;
                return p && p->guideStep && p->guideStep->step == step && p->path1Tran;
            },
            64 * seconds);
    }
};

TEST_F(GuideLevelTest, LevelOneWalksThroughItsStepsByTapsAndEndsItsSequence) {
    ChapterDataManager::Instance().SetChapter(1);
    LevelInfoManager::Instance().curLevelId = 1;
    GameUI::Show();
    ASSERT_TRUE(WaitStep(1)) << "step 1";
    EXPECT_TRUE(DataManagerGuide::isInGuide);
    // The first step waits for the first customer to sit down with its bubble.
    bool seated = false;
    for (auto& seat : GameUI::Live()->npcMgr->npcVOData) seated = seated || seat->state == NPCState::WAIT;
    EXPECT_TRUE(seated);
    // The stations below the mask take no tap.
    EXPECT_FALSE(engine::testkit::Tap(std::string(screenkit::kNormalRoot) + "GameUI/LevelParent/Kitchen1_1/Stuff/10010/ClickBtn"));
    ASSERT_TRUE(engine::testkit::Tap(std::string(kLifted) + "10009/ClickBtn"));
    ASSERT_TRUE(WaitStep(2)) << "step 2";
    ASSERT_TRUE(engine::testkit::Tap(std::string(kLifted) + "10010/ClickBtn"));
    h.Frames(2);
    EXPECT_FALSE(NoticeGuide::IsShow());  // the bun steams with the window closed
    EXPECT_EQ(DataManagerGuide::guideData->step, 2);
    ASSERT_TRUE(WaitStep(3)) << "step 3, when the bun is done";
    ASSERT_TRUE(engine::testkit::Tap(std::string(kLifted) + "10003/Num_1/ClickBtn"));
    ASSERT_TRUE(WaitStep(4)) << "step 4";
    ASSERT_TRUE(engine::testkit::Tap(std::string(kLifted) + "10002/Num_1/ClickBtn"));
    ASSERT_TRUE(WaitStep(5)) << "step 5";
    // A text step: the mask takes the tap once the count-down has run.
    engine::testkit::Tap("UIScene/Canvas/_PopupRoot/NoticeGuide/Mask");
    EXPECT_TRUE(NoticeGuide::IsShow());
    Seconds(3.1);
    engine::testkit::Tap("UIScene/Canvas/_PopupRoot/NoticeGuide/Mask");  // it closes the window it is on
    h.Frames(2);
    EXPECT_FALSE(NoticeGuide::IsShow());
    EXPECT_FALSE(DataManagerGuide::isInGuide);
    EXPECT_EQ(DataManagerGuide::guideData->step, 5);  // stored when the level is won
    // Every station is back in its kitchen and takes taps.
    for (const char* station : {"10009", "10010", "10003", "10002"})
        EXPECT_NE(Find(std::string(screenkit::kNormalRoot) + "GameUI/LevelParent/Kitchen1_1/Stuff/" + station), nullptr)
            << station;
    EXPECT_TRUE(engine::testkit::Tap(std::string(screenkit::kNormalRoot) + "GameUI/LevelParent/Kitchen1_1/Stuff/10010/ClickBtn"));
}

}  // namespace
