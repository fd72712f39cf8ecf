// The world's indexes (objects by name, components by per-frame hook and by kind, pending starts,
// timers and routines by owner) against what the plain scans they replace would answer.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Messages.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

Recorder* MakeRecorder(const std::string& name, const std::string& label) {
    auto* r = GameObject::Create(name)->AddComponent<Recorder>();
    r->label = label;
    return r;
}

std::vector<std::string> Pings() {
    std::vector<std::string> out;
    for (auto& e : Journal())
        if (e.find("Ping") != std::string::npos) out.push_back(e);
    return out;
}

// A rename moves an object between names; among several of one name the oldest still receives,
// whatever order the renames came in, and a destroyed one hands over to the next at once.
TEST(WorldIndex, MessagesAndFindFollowRenamesInCreationOrder) {
    testkit::Harness h;
    Recorder* a = MakeRecorder("A", "a");
    Recorder* b = MakeRecorder("B", "b");
    Recorder* c = MakeRecorder("C", "c");
    c->gameObject()->SetName("Target");
    b->gameObject()->SetName("Target");
    a->gameObject()->SetName("Target");  // the oldest joins last
    Journal().clear();
    EXPECT_TRUE(Messages::SendNow("Target", "Ping", "1"));
    EXPECT_EQ(Pings(), std::vector<std::string>{"a:Ping(1)"});
    EXPECT_EQ(GameObject::Find("Target"), a->gameObject());
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_FALSE(Messages::SendNow("A", "Ping", "x"));

    a->gameObject()->SetName("Other");
    Object::Destroy(b->gameObject());
    Journal().clear();
    EXPECT_TRUE(Messages::SendNow("Target", "Ping", "2"));
    EXPECT_TRUE(Messages::SendNow("Other", "Ping", "3"));
    EXPECT_EQ(Pings(), (std::vector<std::string>{"c:Ping(2)", "a:Ping(3)"}));
    EXPECT_EQ(GameObject::Find("Target"), b->gameObject());  // Find still sees it until the flush

    h.Frame();
    EXPECT_EQ(GameObject::Find("Target"), c->gameObject());
    c->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    c->gameObject()->SetActive(true);
    Object::Destroy(c->gameObject());
    h.Frame();
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    // A new object of a name that had emptied is found again.
    Recorder* d = MakeRecorder("Target", "d");
    EXPECT_EQ(GameObject::Find("Target"), d->gameObject());
}

// Only the types that override a per-frame hook are visited for it; the others (a plain object's
// Transform) cost nothing, and a component made during the pass waits for the next frame.
struct LateOnly : Component {
    int late = 0;
    void LateUpdate() override { ++late; }
};
struct Spawner : Component {
    int updates = 0;
    Recorder* made = nullptr;
    void Update() override {
        if (updates++ == 0) made = GameObject::Create("Made")->AddComponent<Recorder>();
    }
};

TEST(WorldIndex, FrameHooksReachEveryOverrideInCreationOrder) {
    testkit::Harness h;
    Recorder* first = MakeRecorder("First", "first");
    auto* late = GameObject::Create("Late")->AddComponent<LateOnly>();
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    Recorder* last = MakeRecorder("Last", "last");
    h.Frame();
    Journal().clear();
    h.Frame();
    EXPECT_EQ(late->late, 2);
    EXPECT_EQ(first->updates, 2);
    EXPECT_EQ(last->updates, 2);
    std::vector<std::string> updates;
    for (auto& e : Journal())
        if (e.ends_with(":Update")) updates.push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"first:Update", "last:Update", "r:Update"}));
    ASSERT_NE(spawner->made, nullptr);
    EXPECT_EQ(spawner->made->updates, 1);  // made in the first frame: started and updated in the second

    // After a flush renumbers the lists, the survivors still update, once each.
    Object::Destroy(first->gameObject());
    h.Frames(2);
    EXPECT_EQ(last->updates, 4);
    EXPECT_EQ(late->late, 4);
}

// Destroying many siblings in one frame keeps the survivors in order, runs each hook once, and a
// hook of the round still finds the round's other objects where they were.
struct Witness : Component {
    std::vector<int>* seen = nullptr;
    void OnDestroy() override { seen->push_back(int(transform()->parent()->childCount())); }
};

TEST(WorldIndex, SiblingsDestroyedTogetherKeepTheRestInOrder) {
    testkit::Harness h;
    GameObject* parent = GameObject::Create("Parent");
    std::vector<int> seen;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 10; ++i) {
        kids.push_back(GameObject::Create("Kid" + std::to_string(i), parent->transform()));
        kids.back()->AddComponent<Witness>()->seen = &seen;
    }
    h.Frame();
    for (int i = 0; i < 10; i += 2) Object::Destroy(kids[size_t(i)]);
    Object::Destroy(kids[0]);  // twice: freed once
    h.Frame();
    EXPECT_EQ(seen, std::vector<int>(5, 10));
    std::vector<std::string> names;
    for (auto& child : parent->children()) names.push_back(child->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Kid1", "Kid3", "Kid5", "Kid7", "Kid9"}));
    // A parent destroyed with one of its children in the same round.
    Object::Destroy(kids[1]);
    Object::Destroy(parent);
    h.Frame();
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);
    EXPECT_EQ(seen.size(), 10u);
}

// A component freed by another's Start in the same batch never starts; one destroyed before its
// first frame never starts either (its Start slot is cleared, not scanned for).
struct Killer : Component {
    Ref<GameObject> victim;
    void Start() override { Object::DestroyImmediate(victim.get()); }
};

TEST(WorldIndex, PendingStartsOfFreedComponentsAreDropped) {
    testkit::Harness h;
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    Recorder* victim = MakeRecorder("Victim", "victim");
    killer->victim = victim->gameObject();
    Recorder* early = MakeRecorder("Early", "early");
    Object::DestroyImmediate(early->gameObject());
    Recorder* survivor = MakeRecorder("Survivor", "survivor");
    Journal().clear();
    h.Frame();
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "victim:Start"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "early:Start"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "survivor:Start"), 1);
    // A Transform replaced before its Start leaves no stale entry behind.
    GameObject* ui = GameObject::Create("Ui");
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Camera>();
    h.Frame();
    EXPECT_EQ(Camera::main(), ui->GetComponent<Camera>());
    (void)survivor;
}

// Timers and routines are found by owner: cancelling or destroying one owner stops exactly its
// own, whatever the others own.
struct Owner : Component {
    int ticks = 0;
    void Tick() { ++ticks; }
};

Routine Count(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame{};
    }
}

TEST(WorldIndex, TimersAndRoutinesStopWithTheirOwnerOnly) {
    testkit::Harness h;
    auto* a = GameObject::Create("A")->AddComponent<Owner>();
    auto* b = GameObject::Create("B")->AddComponent<Owner>();
    int aSteps = 0, bSteps = 0;
    a->InvokeRepeating([a] { a->Tick(); }, 0, 0);
    TimerId once = a->Invoke([a] { a->Tick(); }, 100);
    b->InvokeRepeating([b] { b->Tick(); }, 0, 0);
    a->StartCoroutine(Count(aSteps));
    RoutineHandle bRoutine = b->StartCoroutine(Count(bSteps));
    h.Frames(2);
    EXPECT_TRUE(a->IsInvoking(once));
    a->CancelInvoke(once);
    EXPECT_FALSE(a->IsInvoking(once));
    EXPECT_TRUE(a->IsInvoking());
    a->CancelInvoke();
    EXPECT_FALSE(a->IsInvoking());
    EXPECT_TRUE(b->IsInvoking());
    int aTicks = a->ticks, bTicks = b->ticks;
    h.Frames(2);
    EXPECT_EQ(a->ticks, aTicks);
    EXPECT_EQ(b->ticks, bTicks + 2);

    Object::Destroy(a->gameObject());
    h.Frame();
    int aAt = aSteps, bAt = bSteps;
    h.Frames(2);
    EXPECT_EQ(aSteps, aAt);
    EXPECT_EQ(bSteps, bAt + 2);
    EXPECT_TRUE(Scheduler::Get().IsRunning(bRoutine));
    b->StopAllCoroutines();
    EXPECT_FALSE(Scheduler::Get().IsRunning(bRoutine));
    EXPECT_TRUE(b->IsInvoking());
}

// An owner's timers cancelled one by one (its newest, a middle one) and their places reused by
// another owner's: a stale id finds nothing, and each owner's list still holds exactly its own.
TEST(WorldIndex, TimerPlacesReusedKeepEachOwnersTimersApart) {
    testkit::Harness h;
    auto* a = GameObject::Create("A")->AddComponent<Owner>();
    auto* b = GameObject::Create("B")->AddComponent<Owner>();
    TimerId first = a->InvokeRepeating([a] { a->Tick(); }, 0, 0);
    TimerId middle = a->Invoke([a] { a->Tick(); }, 100);
    TimerId newest = a->Invoke([a] { a->Tick(); }, 100);
    a->CancelInvoke(newest);
    a->CancelInvoke(middle);
    h.Frame();  // the cancelled calls are dropped
    TimerId reused1 = b->InvokeRepeating([b] { b->Tick(); }, 0, 0);
    TimerId reused2 = b->Invoke([b] { b->Tick(); }, 100);
    for (TimerId stale : {middle, newest}) {
        EXPECT_FALSE(a->IsInvoking(stale));
        a->CancelInvoke(stale);  // finds nothing
    }
    EXPECT_TRUE(b->IsInvoking(reused1));
    EXPECT_TRUE(b->IsInvoking(reused2));
    EXPECT_TRUE(a->IsInvoking(first));
    a->CancelInvoke();
    EXPECT_FALSE(a->IsInvoking());
    EXPECT_FALSE(a->IsInvoking(first));
    EXPECT_TRUE(b->IsInvoking());
    int aTicks = a->ticks, bTicks = b->ticks;
    h.Frames(2);
    EXPECT_EQ(a->ticks, aTicks);
    EXPECT_EQ(b->ticks, bTicks + 2);
    // A new call of the first owner after all that is its only one.
    TimerId again = a->Invoke([a] { a->Tick(); }, 100);
    b->CancelInvoke();
    EXPECT_TRUE(a->IsInvoking(again));
    EXPECT_FALSE(b->IsInvoking());
    Object::Destroy(a->gameObject());
    h.Frame();
    EXPECT_FALSE(Scheduler::Get().HasTimer(again));
}

}  // namespace
