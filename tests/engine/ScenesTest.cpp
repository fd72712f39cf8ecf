// Scene loading, kept objects, and reproducible runs.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "engine/testing/Harness.h"
#include "KrPaths.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// gtest builds a new fixture object for each test, so each test gets its own harness. The journal
// is shared between tests, and SetUp, which runs after h is built, empties it of whatever was
// recorded before.
class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    testkit::Harness h{KR_TEST_FIXTURES "/core"};
};

TEST_F(ScenesTest, WholeLoadSwitchesAtTheEndOfTheFrame) {
    SceneManager::LoadScene(0);
    h.Frame();
    ASSERT_EQ(SceneManager::ActiveSceneIndex(), 0);
    GameObject* boot = GameObject::Find("BootRoot");
    ASSERT_NE(boot, nullptr);
    // A raw pointer can't tell that its object is gone. The Ref turns false once the switch has
    // destroyed the object, so it can still be tested after the frame.
    Ref<GameObject> ref(boot);
    SceneManager::LoadScene(1);
    EXPECT_EQ(GameObject::Find("BootRoot"), boot);  // still there in this frame
    Journal().clear();
    h.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    EXPECT_NE(GameObject::Find("MenuRoot/Child"), nullptr);
    // The old scene's teardown runs before the new scene wakes.
    auto& j = Journal();
    // Gives the index of the first match, or j.size() when the entry is absent, so a missing
    // boot:OnDestroy fails the comparison below.
    auto pos = [&](const std::string& e) { return std::find(j.begin(), j.end(), e) - j.begin(); };
    EXPECT_LT(pos("boot:OnDestroy"), pos("menu:Awake"));
}

TEST_F(ScenesTest, MissingSceneIsLoggedAndTheCurrentSceneStays) {
    SceneManager::LoadScene(0);
    h.Frame();
    SceneManager::LoadScene(7);
    h.Frame();
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "no scene with build index 7"));
}

TEST_F(ScenesTest, AsyncLoadHeldAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene(0);
    h.Frame();
    auto op = SceneManager::LoadSceneAsync(2);
    // Cleared before any frame runs, so the load has no chance to activate before it is held.
    op->allowSceneActivation = false;
    h.Frames(100);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
    op->allowSceneActivation = true;
    h.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
}

TEST_F(ScenesTest, KeptRootKeepsChildrenAndRoutines) {
    SceneManager::LoadScene(0);
    h.Frame();
    GameObject* kept = GameObject::Create("Kept");
    GameObject* child = GameObject::Create("KeptChild", kept->transform());
    auto* rec = child->AddComponent<Recorder>();
    // Only the root is handed over. The child, its component and the routines started on it below
    // have to come along.
    SceneManager::DontDestroyOnLoad(kept);
    int ticks = 0;
    // The counter is a parameter, not a capture, because this closure is a temporary: captures
    // would be gone when the routine resumes, while parameters are stored in the routine's own
    // frame.
    rec->StartCoroutine([](int& n) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    }(ticks));
    auto op = SceneManager::LoadSceneAsync(1);
    bool awaited = false;
    // The routine holds its own shared_ptr to the operation, and it runs on a kept object, so it
    // can still resume after the load it waits for has replaced the scene.
    rec->StartCoroutine([](std::shared_ptr<AsyncOperation> o, bool& done) -> Routine {
        co_await o;
        done = true;
    }(op, awaited));
    h.Frames(5);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    EXPECT_TRUE(awaited);
    ASSERT_EQ(GameObject::Find("Kept/KeptChild"), child);
    // Starting the routine runs it to its first co_await, then each of the 5 frames adds one,
    // including the frame that switches scenes.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(kept->scene()->kind(), Scene::Kind::Kept);
}

// A component that logs a random roll every frame.
struct Roller : Component {
    void Update() override { Debug::Log("roll " + std::to_string(Random::Range(0, 1000)) + " at " + std::to_string(Time::GameTime())); }
};

// Each call builds its own harness, and the seed is set before the first roll. The log holds both
// rolls and game times, so equal text means that both repeated over the 50 frames.
std::string RunWithSeed(uint64_t seed) {
    testkit::Harness h;
    Random::InitState(seed);
    GameObject::Create("Roller")->AddComponent<Roller>();
    h.Frames(50);
    return h.log.Text();
}

TEST(Reproducible, SameSeedGivesTheSameLog) {
    std::string a = RunWithSeed(42), b = RunWithSeed(42), c = RunWithSeed(43);
    // Two empty logs would compare equal too, so this makes sure that something was rolled.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
