// Objects, components and their lifecycle.
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Search.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "KrPaths.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// Each test gets its own fixture object, and so a fresh harness over the core fixture folder, but
// the journal is shared by all tests and outlives them. The harness is a member and is therefore
// built before SetUp runs, so clearing there also drops whatever building it may have journaled.
// Tests call the engine, advance time with h.Frame() where deferred work has to happen, and
// compare the journal with the exact sequence of hooks they expect.
class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    testkit::Harness h{KR_TEST_FIXTURES "/core"};

    // Journal entries of one label, without the label.
    std::vector<std::string> Of(const std::string& label) {
        std::vector<std::string> out;
        for (auto& e : Journal())
            if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    }
};

using Seq = std::vector<std::string>;

TEST_F(ObjectsTest, LifecycleRunsInItsDocumentedOrder) {
    GameObject* go = GameObject::Create("A");
    // The object is deactivated before the component is added, so the label is in place before the
    // first hook. On an active object Awake and OnEnable would run inside AddComponent and be
    // journaled under the default label "r".
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->label = "a";
    EXPECT_EQ(Of("a"), Seq{});  // inactive: nothing runs

    go->SetActive(true);
    EXPECT_EQ(Of("a"), (Seq{"Awake", "OnEnable"}));  // inside the call

    h.Frame();
    EXPECT_EQ(Of("a"), (Seq{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));

    Journal().clear();
    r->SetEnabled(false);
    // A whole frame passes while the component is disabled, and the expected list shows that it
    // got neither Update nor LateUpdate.
    h.Frame();
    r->SetEnabled(true);
    EXPECT_EQ(Of("a"), (Seq{"OnDisable", "OnEnable"}));  // Start only once

    Journal().clear();
    go->SetActive(false);
    go->SetActive(true);
    // Destroy only marks the object. It still gets Update and LateUpdate in the next frame, and
    // OnDisable and OnDestroy follow at that frame's end. That frame also shows that Start does
    // not come back after the component was disabled and enabled again.
    Object::Destroy(go);
    EXPECT_EQ(Of("a"), (Seq{"OnDisable", "OnEnable"}));
    h.Frame();
    EXPECT_EQ(Of("a"), (Seq{"OnDisable", "OnEnable", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(ObjectsTest, AddComponentOnActiveObjectAwakesInsideTheCall) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Seq{"r:Awake", "r:OnEnable"}));
    (void)r;
}

TEST_F(ObjectsTest, UpdateOrderIsCreationOrder) {
    // The label is set after AddComponent returns, so Awake and OnEnable are already journaled as
    // "r" by then. The clear below drops them.
    for (const char* name : {"one", "two", "three"}) GameObject::Create(name)->AddComponent<Recorder>()->label = name;
    Journal().clear();
    h.Frame();
    Seq updates;
    for (auto& e : Journal())
        if (e.ends_with(":Update")) updates.push_back(e);
    EXPECT_EQ(updates, (Seq{"one:Update", "two:Update", "three:Update"}));
}

TEST_F(ObjectsTest, DestroyedObjectIsFoundInItsFrameAndNullInTheNext) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    // Only the parent is destroyed, yet the child goes with it. Until the frame has run, searches
    // and the Ref still reach the child. Afterwards the raw pointers dangle, so only the Ref and
    // new searches are used.
    Object::Destroy(parent);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_EQ(GameObject::Find("Child"), child);
    EXPECT_EQ(parent->GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(FindObjectOfType<Recorder>(), r);
    EXPECT_TRUE(ref);
    h.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(ObjectsTest, DestroyImmediateRunsHooksInsideTheCall) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    go->AddComponent<Recorder>();
    Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    // No frame runs here, so Start and Update are absent, and OnDisable comes before OnDestroy.
    EXPECT_EQ(Journal(), (Seq{"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(ObjectsTest, ComponentSearchesOnChildrenAndParents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", a->transform());
    auto* rb = b->AddComponent<Recorder>();
    // This hides B too, though B's own flag stays on: a search without the true argument skips
    // what is inactive through an ancestor.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rb);
    auto* rr = root->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rr);  // own first
    // B is still inactive through A, so the search needs the true argument even to find the
    // component on B itself.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(true), rb);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(rb->TypeName(), "Recorder");
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
    EXPECT_EQ(b->Path(), "Root/A/B");
}

TEST_F(ObjectsTest, ReparentingKeepsWorldPlacementWhenAsked) {
    GameObject* p = GameObject::Create("P");
    p->transform()->SetLocalPosition({100, 0, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("C");
    c->transform()->SetLocalPosition({10, 10, 0});
    c->transform()->SetParent(p->transform(), true);
    EXPECT_FLOAT_EQ(c->transform()->position().x, 10);
    // Keeping the world placement means solving for the local one: (10 - 100) / 2 = -45 in x and
    // 10 / 2 = 5 in y. The local scale becomes 0.5, which times the parent's 2 gives the world
    // scale of 1.
    EXPECT_FLOAT_EQ(c->transform()->localPosition().x, -45);
    EXPECT_FLOAT_EQ(c->transform()->lossyScale().x, 1);
    GameObject* d = GameObject::Create("D");
    d->transform()->SetLocalPosition({10, 10, 0});
    d->transform()->SetParent(p->transform(), false);
    // Without keeping the world placement the local position stays 10, so the world x becomes 100
    // + 2 * 10 = 120.
    EXPECT_FLOAT_EQ(d->transform()->position().x, 120);
    d->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), d->transform());

    p->transform()->SetLocalEulerAngles({0, 0, 90});
    Vector3 world = c->transform()->position();
    EXPECT_NEAR(world.x, 100 - 2 * 5, 1e-3);  // (-45, 5) scaled by 2, rotated by 90, moved by 100
    EXPECT_NEAR(world.y, 2 * -45, 1e-3);
    Vector3 e = p->transform()->localEulerAngles();
    EXPECT_NEAR(e.z, 90, 1e-3);
}

// A transform's parent is its object's parent's transform through every change of the link: made
// under a parent, moved, made a root, copied, a sibling freed, the parent's transform replaced.
TEST_F(ObjectsTest, TransformParentFollowsEveryChangeOfTheLink) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C", b->transform());
    GameObject* d = GameObject::Create("D", b->transform());
    c->transform()->SetLocalPosition({1, 2, 0});
    // Every object under root, its own link against its object's.
    std::function<void(Transform*)> expectUnder = [&](Transform* t) {
        EXPECT_EQ(t->parent(), t->gameObject()->parent() ? t->gameObject()->parent()->transform() : nullptr)
            << t->gameObject()->Path();
        for (int i = 0; i < t->childCount(); ++i) expectUnder(t->GetChild(i));
    };
    auto expectLinks = [&](const char* when) {
        SCOPED_TRACE(when);
        // D is listed beside A because once it is made a root the walk from A no longer reaches
        // it. While D is under A it is merely checked twice.
        for (GameObject* root : {a, d}) expectUnder(root->transform());
    };
    expectLinks("made");
    d->transform()->SetParent(a->transform());
    expectLinks("moved up");
    d->transform()->SetParent(nullptr);
    expectLinks("made a root");
    Instantiate(b, a->transform());
    expectLinks("copied");
    GameObject* e = GameObject::Create("E", b->transform());
    Object::Destroy(e);
    // Destroy is deferred, so a step is needed before E is really gone and B's list of children
    // has changed. E must not be used after this.
    Engine::Step(0.016f);
    expectLinks("a sibling freed");
    b->transform()->SetLocalPosition({10, 0, 0});
    // Adding a RectTransform replaces B's transform, so C has to point at the new one. B's
    // position carries over as well: 10 plus C's local 1 gives the world x of 11 checked below.
    auto* rect = b->AddComponent<RectTransform>();
    expectLinks("the parent's transform replaced");
    EXPECT_EQ(c->transform()->parent(), rect);
    EXPECT_FLOAT_EQ(c->transform()->position().x, 11);
}

TEST_F(ObjectsTest, ReparentingUnderAnInactiveObjectDisables) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* c = GameObject::Create("C");
    c->AddComponent<Recorder>();
    Journal().clear();
    // C's own active flag is untouched; the new parent alone makes it inactive in the hierarchy,
    // and OnDisable runs inside the call.
    c->transform()->SetParent(hidden->transform());
    EXPECT_EQ(Journal(), Seq{"r:OnDisable"});
}

TEST_F(ObjectsTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    GameObject* go = GameObject::Create("Bad");
    auto* bad = go->AddComponent<Recorder>();
    bad->throwInUpdate = true;
    // Good is created after Bad and so updates after it, which means its count of 2 proves that
    // the exception did not end the frame's updates. Bad also counts 2, so a component that throws
    // is still updated in the next frame.
    auto* good = GameObject::Create("Good")->AddComponent<Recorder>();
    h.Frame();
    h.Frame();
    EXPECT_TRUE(h.log.Contains(LogType::Exception, "boom in update"));
    EXPECT_TRUE(h.log.Contains(LogType::Exception, "Recorder.Update on Bad"));
    EXPECT_EQ(bad->updates, 2);
    EXPECT_EQ(good->updates, 2);
}

TEST_F(ObjectsTest, TemplateNeverAwakesAndItsCopyDoes) {
    GameObject* asset = Assets::Load("UIPrefabs/Panel");
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->IsAsset());
    EXPECT_EQ(Journal(), Seq{});
    // Even a search that includes inactive objects must not return components of an asset.
    EXPECT_EQ(FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    // An unknown component type or field is logged, and the rest of the description still loads.
    EXPECT_TRUE(h.log.Contains(LogType::Error, "unknown component type \"NoSuchComponent\""));
    EXPECT_TRUE(h.log.Contains(LogType::Error, "no field \"unknownField\""));
    h.Frames(2);
    EXPECT_EQ(Journal(), Seq{});

    GameObject* parent = GameObject::Create("Canvas");
    GameObject* copy = Instantiate(asset, parent->transform());
    EXPECT_EQ(Of("panel"), (Seq{"Awake", "OnEnable"}));
    EXPECT_EQ(Of("label"), (Seq{"Awake", "OnEnable"}));
    EXPECT_EQ(Of("hidden"), Seq{});
    EXPECT_EQ(copy->transform()->Find("Body")->localPosition(), Vector3(10, 20, 0));
}

TEST_F(ObjectsTest, CopiedReferenceToOwnChildPointsIntoTheCopy) {
    GameObject* asset = Assets::Load("UIPrefabs/Panel");
    ASSERT_NE(asset, nullptr);
    auto* original = asset->GetComponent<Recorder>();
    ASSERT_TRUE(original->target);
    EXPECT_EQ(original->target.get(), asset->transform()->Find("Body/Label")->gameObject());

    GameObject* a = Instantiate(asset);
    // The copy's reference is moved to the matching object inside the copy. Had it been copied as
    // it was, it would still point at the asset's label.
    EXPECT_EQ(a->GetComponent<Recorder>()->target.get(), a->transform()->Find("Body/Label")->gameObject());

    GameObject* outside = GameObject::Create("Outside");
    a->GetComponent<Recorder>()->target = outside;  // a reference outside the subtree stays
    GameObject* b = Instantiate(a);
    EXPECT_EQ(b->GetComponent<Recorder>()->target.get(), outside);
    EXPECT_EQ(b->GetComponent<Recorder>()->label, "panel");
}

// Deactivates its target from its Awake or its OnEnable.
class Deactivator : public Component {
public:
    // Must be set while the object is still inactive, because both hooks use it without a check.
    Ref<GameObject> target;
    bool inAwake = false;

protected:
    void Awake() override { if (inAwake) target->SetActive(false); }
    void OnEnable() override { if (!inAwake) target->SetActive(false); }
};
ENGINE_REGISTER(Deactivator, Component) {}

// A hook that deactivates the object being activated (or one above it) stops the activation:
// the components after it and the children get no hooks, though the same walk began them.
TEST_F(ObjectsTest, AHookThatDeactivatesStopsTheActivation) {
    struct Case {
        bool inAwake;
        bool targetsParent;
    };
    // Covers both hooks, each switching off either its own object or the parent.
    const Case cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        Journal().clear();
        GameObject* top = GameObject::Create("Top");
        GameObject* go = GameObject::Create("Go", top->transform());
        // Keeps all hooks back until everything is in place. The switcher is added before the
        // "after" recorder and so gets its hooks first; in the other order the recorder would
        // already have been awake.
        go->SetActive(false);
        auto* switcher = go->AddComponent<Deactivator>();
        switcher->inAwake = c.inAwake;
        switcher->target = c.targetsParent ? top : go;
        go->AddComponent<Recorder>()->label = "after";
        GameObject* child = GameObject::Create("Child", go->transform());
        child->AddComponent<Recorder>()->label = "child";
        go->SetActive(true);
        const std::string where = std::string(c.inAwake ? "Awake" : "OnEnable") + (c.targetsParent ? " on the parent" : "");
        EXPECT_EQ(Of("after"), Seq{}) << where;
        EXPECT_EQ(Of("child"), Seq{}) << where;
        // Asks for the state in the hierarchy rather than the object's own flag, since in two of
        // the cases it is the parent that was switched off.
        EXPECT_FALSE(go->activeInHierarchy()) << where;
        EXPECT_FALSE(switcher->isActiveAndEnabled()) << where;
        // Removes the whole tree at once, so the next case does not start with objects left over
        // from this one.
        Object::DestroyImmediate(top);
    }
}

TEST_F(ObjectsTest, InstantiateOfInactiveOriginalIsInactive) {
    GameObject* asset = Assets::Load("UIPrefabs/Panel");
    asset->SetActive(false);  // assets can be changed
    GameObject* copy = Instantiate(asset);
    EXPECT_FALSE(copy->activeSelf());
    // The copy takes over the inactive flag, so its Awake waits for the first activation instead
    // of running inside Instantiate.
    EXPECT_EQ(Journal(), Seq{});
    copy->SetActive(true);
    EXPECT_EQ(Of("panel"), (Seq{"Awake", "OnEnable"}));
}

}  // namespace
