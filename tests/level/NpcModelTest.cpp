// Customer models: the pool under the panel, the seat's requests reaching the skeletal animation,
// a model whose control has no callbacks, and the shipped models' animations and faces.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/DataManagerNPC.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "level/npc/FaceEmojiNames.h"
#include "level/npc/MonitorAnimEvent.h"
#include "level/npc/NPCModelVO.h"
#include "level/npc/NpcModelMgr.h"
#include "level/npc/SkeletonAnimManager.h"
#include "level/npc/SkeletonAnimName.h"

namespace {

using engine::GameObject;
using engine::LogType;

// Each test gets a fresh panel with the pool and two seats as siblings beneath it, so a model's
// parent tells whether it is shown or returned. The harness is a member, so it is built before
// SetUp creates any object.
class NpcModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataManager::Init();
        panel = GameObject::Create("GameUI");
        pool = GameObject::Create("NpcParent", panel->transform());
        seat1 = GameObject::Create("NPC1", panel->transform());
        seat2 = GameObject::Create("NPC2", panel->transform());
        // The manager is a shared instance that outlives a single test, so every SetUp hands it
        // the pool just created.
        NpcModelMgr::Instance().SetNpcParent(pool->transform());
    }
    engine::testkit::Harness h;
    GameObject* panel = nullptr;
    GameObject* pool = nullptr;
    GameObject* seat1 = nullptr;
    GameObject* seat2 = nullptr;

    // Searches below the model's root, because the shipped models carry the animation on their
    // first child. It dereferences modelObj() unchecked, so a model must be shown first.
    static engine::SkeletonAnimation* Anim(const NPCModelVO& vo) {
        return vo.modelObj()->GetComponentInChildren<engine::SkeletonAnimation>();
    }
};

TEST_F(NpcModelTest, AKindTakesItsPooledModelBackUnmirrored) {
    NPCModelVO student(8001);
    ASSERT_NE(student.data(), nullptr);
    student.ShowModel(seat1->transform(), 10);
    GameObject* first = student.modelObj();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "npc_student");
    EXPECT_EQ(first->transform()->parent(), seat1->transform());
    // ShowModel was given 10 and the animation ends up at 12, whereas SetModelOrderInLayer further
    // down sets exactly the number it is given.
    EXPECT_EQ(Anim(student)->sortingOrder, 12);

    // Mirroring is a negative x scale. It is applied before the model goes back so that the check
    // for 1 after the next ShowModel proves the scale was reset.
    student.SetModelRoate();
    EXPECT_EQ(first->transform()->localScale().x, -1);
    // Returning the model also clears modelObj(), so from here the test follows the object through
    // its own pointer.
    student.SetModelParent();
    EXPECT_EQ(first->transform()->parent(), pool->transform());
    EXPECT_EQ(student.modelObj(), nullptr);
    student.SetModelRoate();  // no model shown: nothing to turn

    student.ShowModel(seat2->transform(), 10);
    EXPECT_EQ(student.modelObj(), first);
    EXPECT_EQ(first->transform()->parent(), seat2->transform());
    EXPECT_EQ(first->transform()->localScale().x, 1);
    EXPECT_TRUE(pool->children().empty());

    // A second customer of the same model name at once gets a model of its own.
    NPCModelVO other(8001);
    // The first model is still at seat 2 and the pool is empty, so this request cannot be met by
    // reuse.
    other.ShowModel(seat1->transform(), 10);
    ASSERT_NE(other.modelObj(), nullptr);
    EXPECT_NE(other.modelObj(), first);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(NpcModelTest, RequestsReachTheSkeletalAnimation) {
    NPCModelVO worker(8002);
    worker.ShowModel(seat1->transform(), 0);
    engine::SkeletonAnimation* anim = Anim(worker);
    ASSERT_NE(anim, nullptr);

    worker.SkeletonAnimChange(SkeletonAnimNameText(SkeletonAnimName::walk), true);
    // The frame lets the walk track run before it is replaced, so the zero trackTime checked below
    // belongs to a fresh entry.
    h.Frame();
    auto track = anim->state().GetCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->animationName(), "walk");
    EXPECT_TRUE(track->loop);
    worker.SkeletonAnimChange("stand", false);
    EXPECT_EQ(anim->state().GetCurrent(0)->animationName(), "stand");
    EXPECT_EQ(anim->state().GetCurrent(0)->trackTime, 0);  // replaced at once, from its start

    // All faces share one slot and each name doubles as its attachment name, so every call must
    // replace the face before it.
    for (const char* face : FaceEmojiNames::All) {
        worker.PlayFaceEmoji(face);
        EXPECT_EQ(anim->skeleton().GetAttachment(FaceEmojiNames::kSlot), face);
    }
    worker.SetModelOrderInLayer(7);
    EXPECT_EQ(anim->sortingOrder, 7);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(NpcModelTest, AModelWithoutAnimationComponentIgnoresRequests) {
    // A model already pooled is taken without loading: one with a bare first child.
    UDataNPC row;
    row.id = 8100;
    row.prefab = "bare";
    DataManagerNPC::npcDic[row.id] = &row;
    // The pooled object bears the row's prefab name and must be in the pool before ShowModel asks
    // for it.
    GameObject* bare = GameObject::Create("bare", pool->transform());
    GameObject* body = GameObject::Create("Body", bare->transform());

    NPCModelVO vo(8100);
    vo.ShowModel(seat1->transform(), 0);
    EXPECT_EQ(vo.modelObj(), bare);
    ASSERT_NE(vo.modelControl(), nullptr);
    // The control belongs on the model's first child, not on its root.
    EXPECT_EQ(vo.modelControl()->gameObject(), body);  // added where it was missing
    vo.SkeletonAnimChange("walk", true);
    vo.PlayFaceEmoji(FaceEmojiNames::Anger);
    vo.SetModelOrderInLayer(3);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();

    // The animation component without a skeletal animation says so and does nothing.
    auto* manager = body->AddComponent<SkeletonAnimManager>();
    // The link is already set when AddComponent returns; ShowModel had put the control on this
    // same object beforehand.
    EXPECT_EQ(manager->npcModelVo.get(), vo.modelControl());
    vo.SkeletonAnimChange("walk", true);
    vo.PlayFaceEmoji(FaceEmojiNames::Anger);
    // The count was 0 before the component was added, so the two requests logged one error each.
    EXPECT_EQ(h.log.Count(LogType::Error), 2) << h.log.Text();
    // The dictionary holds the address of a local row, so the entry goes before the row does.
    DataManagerNPC::npcDic.erase(row.id);
}

TEST_F(NpcModelTest, MissingModelOrRowShowsNothing) {
    UDataNPC row;
    row.id = 8101;
    row.prefab = "no_such_model";
    DataManagerNPC::npcDic[row.id] = &row;
    NPCModelVO missing(8101);
    missing.ShowModel(seat1->transform(), 0);
    EXPECT_EQ(missing.modelObj(), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "no_such_model"));
    // With no model shown, both a request and a return must pass without a crash.
    missing.SkeletonAnimChange("walk", true);
    missing.SetModelParent();

    NPCModelVO unknown(8999);
    // No row has id 8999, so data() is null and ShowModel has to cope with that.
    EXPECT_EQ(unknown.data(), nullptr);
    unknown.ShowModel(seat1->transform(), 0);
    EXPECT_EQ(unknown.modelObj(), nullptr);
    DataManagerNPC::npcDic.erase(row.id);
}

TEST_F(NpcModelTest, WithoutPoolAReturnedModelIsDestroyed) {
    NPCModelVO student(8001);
    student.ShowModel(seat1->transform(), 0);
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> model = student.modelObj();
    // Destroyed immediately, so the pool is already gone when the model is returned on the next
    // line.
    engine::Object::DestroyImmediate(pool);
    student.SetModelParent();
    h.Frame();
    EXPECT_FALSE(model);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "模型池"));
}

TEST_F(NpcModelTest, EveryShippedCustomerHasItsModel) {
    for (UDataNPC* row : DataManagerNPC::npcData) {
        GameObject* asset = engine::Assets::Load(std::string(NpcModelMgr::kResourceFolder) + row->prefab);
        ASSERT_NE(asset, nullptr) << row->prefab;
        ASSERT_FALSE(asset->children().empty()) << row->prefab;
        GameObject* first = asset->children().front().get();
        EXPECT_NE(first->GetComponent<SkeletonAnimManager>(), nullptr) << row->prefab;
        auto* anim = first->GetComponent<engine::SkeletonAnimation>();
        ASSERT_NE(anim, nullptr) << row->prefab;
        // Loads the skeleton data by the name the component stores, so animations and faces are
        // checked without showing the model in a scene.
        auto data = engine::SkeletonData::Load(anim->skeletonDataName());
        ASSERT_TRUE(data) << row->prefab;
        for (auto name : {SkeletonAnimName::walk, SkeletonAnimName::stand})
            EXPECT_NE(data->FindAnimation(SkeletonAnimNameText(name)), nullptr) << row->prefab;
        // SetAttachment reports whether the slot accepts the face, so a bare skeleton is enough to
        // try each one.
        engine::Skeleton skeleton(data);
        for (const char* face : FaceEmojiNames::All)
            EXPECT_TRUE(skeleton.SetAttachment(FaceEmojiNames::kSlot, face)) << row->prefab << " " << face;
    }
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
}

TEST_F(NpcModelTest, AnimationEventRunsTheStoredAction) {
    auto* go = GameObject::Create("Door");
    auto* monitor = go->AddComponent<MonitorAnimEvent>();
    // True means the message found a receiver, even though no action is stored yet.
    EXPECT_TRUE(go->SendMessage("OnAnimatorEvent"));  // nothing stored: nothing runs
    int runs = 0;
    // The action captures runs by reference, so the counter shows that storing it runs nothing and
    // one message runs it once.
    monitor->InitEvent([&] { ++runs; });
    go->SendMessage("OnAnimatorEvent");
    EXPECT_EQ(runs, 1);
}

}  // namespace
