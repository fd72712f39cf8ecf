// The chef's animation: the programme's waits, loops and play limits, the tutorial freeze, the
// body parts per state, and the chef of every generated kitchen layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManagerGuide.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "level/chef/PlayerAnimBone.h"
#include "level/chef/PlayerAnimCtrl.h"
#include "level/chef/PlayerStateMachine.h"

namespace {

using engine::GameObject;

// Three looping states of 1 s.
std::shared_ptr<const engine::AnimatorController> ThreeStates() {
    return engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"defaultState": "A", "states": [
        {"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1, "loop": true},
        {"name": "C", "length": 1, "loop": true}]})"),
                                                 "ThreeStates");
}

class ChefAnimTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    engine::Animator* anim = nullptr;
    PlayerAnimCtrl* ctrl = nullptr;
    std::vector<std::string> entered;  // states entered after the default one

    // The tutorial's flags are static and outlive the test. They are reset here because TearDown
    // also runs after a failed assertion; otherwise a later test's chef could stay frozen.
    void TearDown() override {
        DataManagerGuide::isInGuide = false;
        DataManagerGuide::guideData = nullptr;
    }

    // A step is a state's name, its time in seconds and its play limit. Both -1 and 0 mean no
    // limit, as A and C show in the first test.
    void Chef(std::vector<PlayerAnim> programme) {
        GameObject* go = GameObject::Create("Chef");
        anim = go->AddComponent<engine::Animator>();
        anim->SetController(ThreeStates());
        anim->OnStateEnter("", [this](const engine::AnimatorStateInfo& s, int) { entered.push_back(s.name); });
        ctrl = go->AddComponent<PlayerAnimCtrl>();
        ctrl->anim = anim;
        ctrl->animList = std::move(programme);
    }
    int Plays(const std::string& name) const { return int(std::count(entered.begin(), entered.end(), name)); }
};

TEST_F(ChefAnimTest, LimitedStepPlaysOnTheFirstPassesOnlyAndTheProgrammeLoops) {
    Chef({{"A", 1, -1}, {"B", 1, 2}, {"C", 1, 0}});
    // At 64 frames a second this is a little over 9 s. The first two passes take 3 s each and the
    // third, without B, 2 s, so a fourth has begun. That is why A and C get a lower bound and B an
    // exact count.
    h.Frames(64 * 9 + 8);  // three passes of the programme
    EXPECT_EQ(Plays("B"), 2);
    EXPECT_GE(Plays("A"), 3);
    EXPECT_GE(Plays("C"), 3);
    // The counter stops at the limit; passes that skip the step do not raise it.
    EXPECT_EQ(ctrl->playDic["B"], 2);
}

TEST_F(ChefAnimTest, StepsAllAtTheirLimitsCycleOneStepPerFrameWithoutPlaying) {
    Chef({{"B", 0.5f, 1}, {"C", 0.5f, 1}});
    h.Frames(64 * 2);
    ASSERT_EQ(entered, (std::vector<std::string>{"B", "C"}));
    std::vector<int> indexes;
    for (int i = 0; i < 4; ++i) {
        h.Frame();
        indexes.push_back(ctrl->curIndex);
    }
    // The index has already moved on when the frame ends, so it reads 1 or 2 in a programme of
    // two. A change on every frame shows that one step is tried per frame, with no endless search
    // for a playable one inside a frame.
    for (size_t i = 0; i < indexes.size(); ++i) EXPECT_TRUE(indexes[i] == 1 || indexes[i] == 2) << indexes[i];
    for (size_t i = 1; i < indexes.size(); ++i) EXPECT_NE(indexes[i], indexes[i - 1]);
    EXPECT_EQ(entered.size(), 2u);
}

TEST_F(ChefAnimTest, TutorialWaitingWithoutAStepFreezesTheChefUntilItEnds) {
    Chef({{"B", 1, -1}, {"C", 1, -1}});
    h.Frames(8);
    ASSERT_EQ(entered, (std::vector<std::string>{"B"}));
    // guideData is still null, so the tutorial is on but has no step; the two together freeze the
    // chef.
    DataManagerGuide::isInGuide = true;
    float left = ctrl->curTime;
    h.Frames(64 * 3);
    EXPECT_EQ(anim->speed, 0);
    EXPECT_EQ(ctrl->curTime, left);
    EXPECT_EQ(entered.size(), 1u);

    DataManagerGuide::isInGuide = false;
    // B had used about 8 of its 64 frames before the freeze, so some 56 remain. One more second
    // reaches C but not the step after it.
    h.Frames(64);
    EXPECT_EQ(anim->speed, 1);
    EXPECT_EQ(entered, (std::vector<std::string>{"B", "C"}));
}

TEST_F(ChefAnimTest, MissingControllerOrEmptyProgrammeIsLoggedOnce) {
    GameObject* go = GameObject::Create("Chef");
    go->AddComponent<PlayerAnimCtrl>();
    // This is a second chef, with an animator but no steps. Two errors after 64 frames mean one
    // for each chef, not one per frame.
    Chef({});
    h.Frames(64);
    EXPECT_EQ(h.log.Count(engine::LogType::Error), 2) << h.log.Text();
    EXPECT_TRUE(h.log.Contains("动画控制器为空"));
    EXPECT_TRUE(h.log.Contains("查找不到当前的动画信息:0"));
}

// Each generated kitchen's chef: the first pose when created, then each state's own body parts
// as the programme moves on; nothing logged.
TEST(ChefLayout, EveryKitchenChefShowsThePartsOfTheStateItPlays) {
    for (const char* kitchen : {"Kitchen1_1", "Kitchen2_2", "Birthday_3"}) {
        SCOPED_TRACE(kitchen);
        engine::testkit::Harness h;
        // The chef alone: the stations' own components are not part of this.
        GameObject* layout = engine::Assets::Load(std::string("UIPrefabs/GameLevel/") + kitchen);
        ASSERT_NE(layout, nullptr);
        engine::Transform* chefTemplate = layout->transform()->Find("Chef");
        ASSERT_NE(chefTemplate, nullptr);
        GameObject* chef = engine::Instantiate(chefTemplate->gameObject());
        ASSERT_NE(chef, nullptr);
        chef->SetActive(true);
        auto* bones = chef->GetComponent<PlayerAnimBone>();
        auto* animator = chef->GetComponent<engine::Animator>();
        ASSERT_NE(bones, nullptr);
        ASSERT_NE(animator, nullptr);
        auto shown = [&] {
            std::vector<std::string> out;
            for (auto& b : bones->allBoneTranList)
                if (b && b->gameObject()->activeSelf()) out.push_back(b->gameObject()->name());
            return out;
        };
        // Read before any frame has run, so the first pose must be set on creation.
        EXPECT_EQ(shown(), (std::vector<std::string>{"ArmsDown"}));
        std::map<std::string, std::vector<std::string>> seen;
        for (int i = 0; i < 64 * 20; ++i) {
            h.Frame();
            // During a blend the next state is the key, because its parts are expected from the
            // start of the blend. Later frames overwrite earlier ones, so the last frame seen of
            // each state is what gets compared.
            seen[animator->GetNextAnimatorStateInfo(0).name.empty() ? animator->GetCurrentAnimatorStateInfo(0).name
                                                                    : animator->GetNextAnimatorStateInfo(0).name] = shown();
        }
        // A state that never played yields an empty list from the map and fails here.
        EXPECT_EQ(seen["Cook"], (std::vector<std::string>{"ArmsCook", "Pan"}));
        EXPECT_EQ(seen["Wave"], (std::vector<std::string>{"ArmsWave"}));
        EXPECT_EQ(seen["Idle"], (std::vector<std::string>{"ArmsDown"}));
        EXPECT_EQ(h.log.Count(engine::LogType::Error), 0) << h.log.Text();
    }
}

}  // namespace
