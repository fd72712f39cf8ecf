// Singleton bases, the frame pump and the small scene utilities.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Search.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "framework/DontDestroyObject.h"
#include "framework/Singleton.h"
#include "framework/TavroInstanceEasy.h"
#include "framework/TavroInstanceMono.h"
#include "framework/TavroMonoUtil.h"
#include "framework/USingletonMono.h"
#include "framework/UTools.h"
#include "KrPaths.h"

using engine::GameObject;
using engine::Object;

namespace {

// Checks who creates, finds, keeps and forgets the framework's single instances, and how the
// UTools pump drives the handlers in its UpdateList. The probe types count OnInstance calls, so a
// test can tell an adoption from a cached answer. The pump tests follow one path: an anchor
// request or CheckTransform makes the pump, later frames raise UpdateList, and the handlers run
// from there. Instances and the handler list are static, so the tests rely on the fixture's
// harness to start from a fresh state. The last tests cover objects kept across scene loads and
// two transform helpers.
struct EasyProbe : TavroInstanceEasy<EasyProbe> {
    int onInstanceCalls = 0;
    int value = 0;
    void OnInstance() override { ++onInstanceCalls; }
};

struct MonoProbe : TavroInstanceMono<MonoProbe> {
    int onInstanceCalls = 0;
    void OnInstance() override { ++onInstanceCalls; }
};

// Adds nothing of its own: unlike MonoProbe, asking for its instance searches the scenes and gives
// null rather than creating one.
struct FoundProbe : USingletonMono<FoundProbe> {};

struct Marker : engine::Component {};

// The anchor types stay empty because just their type names matter: CreateTransform names the
// anchor object after its type argument.
struct SoundAnchor {};
struct TextAnchor {};
struct AnchoredManager : Singleton<AnchoredManager> {};

class SingletonsTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/framework"};
};

TEST_F(SingletonsTest, EasyInstanceIsMadeOnceAndFreshPerTest) {
    EasyProbe& a = EasyProbe::Instance();
    EXPECT_EQ(&a, &EasyProbe::Instance());
    EXPECT_EQ(a.onInstanceCalls, 1);
    // Marks the first instance, so that reading 0 after the reset proves a new object and not the
    // old one handed out again.
    a.value = 42;
    engine::ResetRegistry::ResetAll();  // what each test's harness does
    EXPECT_EQ(EasyProbe::Instance().value, 0);
    EXPECT_EQ(EasyProbe::Instance().onInstanceCalls, 1);
}

TEST_F(SingletonsTest, FoundOnlySingletonSearchesUntilOneExists) {
    EXPECT_EQ(FoundProbe::Instance(), nullptr);
    EXPECT_EQ(FoundProbe::Instance(), nullptr);
    EXPECT_EQ(GameObject::Find("FoundProbe"), nullptr);  // never made
    // Two searches have already missed by now, so this also shows that a miss is not remembered as
    // the final answer.
    auto* probe = GameObject::Create("Holder")->AddComponent<FoundProbe>();
    EXPECT_EQ(FoundProbe::Instance(), probe);
    Object::Destroy(probe->gameObject());
    EXPECT_EQ(FoundProbe::Instance(), nullptr);  // waiting for destruction counts as gone
}

// After a search that found none, each way a singleton can come into the loaded scenes is seen by
// the next call, however it came.
TEST_F(SingletonsTest, FoundOnlySingletonIsFoundAfterAMissWhicheverWayItArrives) {
    struct Case {
        const char* name;
        std::function<FoundProbe*()> arrive;  // runs after the miss; the probe that arrived
    };
    // Each case starts with a probe out of reach (on an inactive object), then brings it in.
    const Case cases[] = {
        {"added to an active object", [] { return GameObject::Create("Holder")->AddComponent<FoundProbe>(); }},
        {"its object activated",
         [] {
             auto* holder = GameObject::Create("Holder");
             // Deactivated before AddComponent, so the probe is out of the search's reach from the
             // moment it exists.
             holder->SetActive(false);
             auto* probe = holder->AddComponent<FoundProbe>();
             EXPECT_EQ(FoundProbe::Instance(), nullptr);
             holder->SetActive(true);
             return probe;
         }},
        {"moved from an inactive parent to an active one",
         [] {
             auto* hidden = GameObject::Create("Hidden");
             hidden->SetActive(false);
             // The probe's own object stays active here; it is hidden by its parent alone. The
             // later SetParent therefore changes its reachability without any SetActive call on
             // it.
             auto* probe = GameObject::Create("Holder", hidden->transform())->AddComponent<FoundProbe>();
             EXPECT_EQ(FoundProbe::Instance(), nullptr);
             probe->transform()->SetParent(GameObject::Create("Shown")->transform());
             return probe;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoundProbe::Instance(), nullptr);
        FoundProbe* probe = c.arrive();
        EXPECT_EQ(FoundProbe::Instance(), probe);
        // Destroys from the root because the last case leaves the probe under "Shown". It is
        // immediate, so no probe is left over when the next case expects its first search to miss.
        Object::DestroyImmediate(probe->gameObject()->transform()->root()->gameObject());
        EXPECT_EQ(FoundProbe::Instance(), nullptr);
    }
}

TEST_F(SingletonsTest, MonoInstanceIsMadeNamedAfterItsTypeAndRemadeAfterDestruction) {
    EXPECT_FALSE(MonoProbe::HasInstance());
    MonoProbe* first = MonoProbe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "MonoProbe");
    EXPECT_EQ(first->onInstanceCalls, 2);  // adopted while being added, then by Instance
    EXPECT_EQ(MonoProbe::Instance(), first);
    EXPECT_TRUE(MonoProbe::HasInstance());

    Object::Destroy(first->gameObject());
    EXPECT_FALSE(MonoProbe::HasInstance());
    // Lets the deferred destruction finish before a replacement is requested.
    h.Frame();
    MonoProbe* second = MonoProbe::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name(), "MonoProbe");
    EXPECT_EQ(engine::FindObjectsOfType<MonoProbe>().size(), 1u);
}

TEST_F(SingletonsTest, MonoAdoptsTheFirstThatWakesAndLeavesASecondAlone) {
    auto* adopted = GameObject::Create("A")->AddComponent<MonoProbe>();
    auto* other = GameObject::Create("B")->AddComponent<MonoProbe>();
    // The hook has run although nobody has called Instance yet: adoption happens while the
    // component is being added.
    EXPECT_EQ(adopted->onInstanceCalls, 1);
    EXPECT_EQ(other->onInstanceCalls, 0);
    EXPECT_EQ(MonoProbe::Instance(), adopted);
    EXPECT_EQ(adopted->onInstanceCalls, 1);  // found cached: no further hook

    // The cached one gone, the search finds the second and runs its hook.
    Object::Destroy(adopted->gameObject());
    // The adopted probe is only marked for destruction at this point, with no frame in between, so
    // the search has to pass over it to reach the second one.
    EXPECT_EQ(MonoProbe::Instance(), other);
    EXPECT_EQ(other->onInstanceCalls, 1);
}

TEST_F(SingletonsTest, AnchorsHangUnderTheKeptPumpOnePerTypeName) {
    // No pump exists yet, so this first anchor request has to make one too. The repeated request
    // below must reuse the anchor, which is why the pump ends up with 2 children after three
    // calls.
    engine::Transform* sound = UTools::CreateTransform<SoundAnchor>();
    EXPECT_EQ(UTools::CreateTransform<SoundAnchor>(), sound);
    engine::Transform* text = UTools::CreateTransform<TextAnchor>();
    EXPECT_NE(text, sound);

    engine::Transform* pump = UTools::trans();
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(pump->gameObject()->name(), "UToolsManager");
    EXPECT_EQ(pump->childCount(), 2);
    EXPECT_EQ(sound->gameObject()->name(), "SoundAnchor");
    EXPECT_EQ(sound->parent(), pump);
    EXPECT_EQ(text->parent(), pump);

    engine::Transform* managerAnchor = AnchoredManager::Trans();
    EXPECT_EQ(managerAnchor->gameObject()->name(), "AnchoredManager");
    EXPECT_EQ(AnchoredManager::Trans(), managerAnchor);
    // Three anchor types and several trans() calls later there is still a single pump.
    EXPECT_EQ(engine::FindObjectsOfType<UTools>().size(), 1u);

    // Pump and anchors survive scene loads.
    engine::SceneManager::LoadScene(1);
    // The load needs frames to take effect; comparing the pointers straight after LoadScene would
    // prove nothing about survival.
    h.Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 1);
    EXPECT_EQ(UTools::trans(), pump);
    EXPECT_EQ(AnchoredManager::Trans(), managerAnchor);
    // The pump outlives the load because it sits in the kept scene, not in the one being replaced.
    EXPECT_EQ(pump->gameObject()->scene()->kind(), engine::Scene::Kind::Kept);
}

TEST_F(SingletonsTest, ALayoutPumpIsUsedRatherThanANewOne) {
    // Placed before any UTools call and under another name, so a needlessly made second pump would
    // show up as "UToolsManager".
    auto* placed = GameObject::Create("PlacedPump")->AddComponent<UTools>();
    EXPECT_EQ(UTools::CreateTransform<SoundAnchor>()->parent(), placed->transform());
    EXPECT_EQ(GameObject::Find("UToolsManager"), nullptr);
}

TEST_F(SingletonsTest, HandlerSubscribedBeforeThePumpExistsRunsFromTheFrameAfterItIsMade) {
    int calls = 0;
    // The list accepts handlers without a pump, but nothing raises it until one exists, hence 0
    // calls after three frames.
    UTools::UpdateList.Add([&] { ++calls; });
    h.Frames(3);
    EXPECT_EQ(calls, 0);
    UTools::CheckTransform();
    // Making the pump does not raise the list by itself; the count goes 0, then 1 after one frame,
    // then 3 after two more.
    EXPECT_EQ(calls, 0);
    h.Frame();
    EXPECT_EQ(calls, 1);
    h.Frames(2);
    EXPECT_EQ(calls, 3);
}

TEST_F(SingletonsTest, RaiseRunsASnapshotInSubscriptionOrder) {
    UTools::CheckTransform();
    std::vector<std::string> calls;
    auto* victim = GameObject::Create("Victim");
    bool subscribed = false;
    UTools::UpdateList.Add([&] {
        calls.push_back("first");
        if (!subscribed) {  // subscribed during a raise: first called in the next frame
            subscribed = true;
            UTools::UpdateList.Add([&] { calls.push_back("late"); });
            // The victim dies during the first handler, before the turn of the handler it owns in
            // the same raise, so the skip has to be decided at call time and not when the snapshot
            // is taken.
            Object::Destroy(victim);
        }
    });
    // Placed ahead of "last" to show that an exception is logged and does not stop the handlers
    // after it.
    UTools::UpdateList.Add([&] { throw std::runtime_error("handler failed"); });
    // The second argument makes the victim the handler's owner, tying the subscription to its
    // lifetime.
    UTools::UpdateList.Add([&] { calls.push_back("owned"); }, victim);
    UTools::UpdateList.Add([&] { calls.push_back("last"); });

    h.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));  // the destroyed subscriber is skipped
    EXPECT_TRUE(h.log.Contains(engine::LogType::Exception, "handler failed"));
    calls.clear();
    h.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "late"}));
    // Five handlers were added: first, the throwing one, owned, last and late. Without the owned
    // one 4 remain; the throwing one stays subscribed.
    EXPECT_EQ(UTools::UpdateList.Count(), 4);  // the dead owner's handler was dropped
}

TEST_F(SingletonsTest, RemovedHandlerIsNotCalled) {
    UTools::CheckTransform();
    int calls = 0;
    int id = UTools::UpdateList.Add([&] { ++calls; });
    h.Frame();
    // The id returned by Add is the handle for removal. The second frame must leave the count at
    // 1.
    UTools::UpdateList.Remove(id);
    h.Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(UTools::UpdateList.HasSubscribers());
}

TEST_F(SingletonsTest, DontDestroyObjectKeepsItsObjectAcrossLoads) {
    engine::SceneManager::LoadScene(0);
    h.Frame();
    ASSERT_NE(GameObject::Find("Keeper"), nullptr);
    // Without this check, the later expectation that "Plain" is gone would also pass if it had
    // never been loaded.
    ASSERT_NE(GameObject::Find("Plain"), nullptr);
    engine::SceneManager::LoadScene(1);
    h.Frames(2);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(SingletonsTest, MonoUtilFindGivesNullQuietly) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    GameObject::Create("Leaf", child->transform())->AddComponent<Marker>();

    EXPECT_NE(TavroMonoUtil::Find<Marker>(root->transform(), "Child/Leaf"), nullptr);
    EXPECT_EQ(TavroMonoUtil::Find<Marker>(nullptr, "Child/Leaf"), nullptr);
    EXPECT_EQ(TavroMonoUtil::Find<Marker>(root->transform(), "Child/Missing"), nullptr);
    // The path resolves here, but the object has no Marker, a different miss from the unresolved
    // path above.
    EXPECT_EQ(TavroMonoUtil::Find<Marker>(root->transform(), "Child"), nullptr);
    // None of the three misses may log anything; on failure the log text is printed with the
    // result.
    EXPECT_EQ(h.log.entries.size(), 0u) << h.log.Text();
}

TEST_F(SingletonsTest, ResetLocalPutsTheChildOnItsParentsOrigin) {
    auto* parent = GameObject::Create("Parent")->transform();
    // The parent is moved, scaled and turned so that local and world values differ. A reset that
    // kept the world pose would leave non-zero local values on the child.
    parent->SetLocalPosition({5, 6, 7});
    parent->SetLocalScale({2, 2, 2});
    parent->SetLocalEulerAngles({0, 90, 0});
    auto* tr = GameObject::Create("Moved")->transform();
    tr->SetLocalPosition({1, 2, 3});
    tr->SetLocalScale({3, 3, 3});

    TavroMonoUtil::ResetLocal(tr, parent);
    EXPECT_EQ(tr->parent(), parent);
    EXPECT_EQ(tr->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(tr->localRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(tr->localScale(), (engine::Vector3{1, 1, 1}));
    TavroMonoUtil::ResetLocal(nullptr);  // nothing happens
}

}  // namespace
