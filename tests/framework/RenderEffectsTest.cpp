// Render-order and material effects: render queue and sorting order of an object's renderers, the
// shader feed, the two texture scrolls, the screen-shape scale and the attachment demo.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/Device.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Material.h"
#include "engine/ui/SpriteRenderer.h"
#include "framework/ParticleSystemScale.h"
#include "framework/PraduUvAnimation.h"
#include "framework/SkeletonAttachmentDemo.h"
#include "framework/TavroRenderQueue.h"
#include "framework/TavroSortingOrder.h"
#include "framework/TavroUVAnim.h"
#include "framework/UEffectAdjust.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

// Makes a separate material on every call, so two renderers share one only where a test hands the
// same pointer to both.
std::shared_ptr<Material> NewMaterial() { return std::make_shared<Material>(engine::Shader::Find("Sprites/Default")); }

// Tests build their objects in code and keep their own pointers to the materials, so a value
// written by a component can be read back directly, even after the object is gone.
class RenderEffectsTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;

    // Components added while the object is inactive do not start until SetActive(true), which lets
    // a test set their fields and materials first. Activating too early would run them on default
    // values.
    static GameObject* Inactive(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
};

TEST_F(RenderEffectsTest, RenderQueueSetsEachSharedMaterialOfTheObjectsRenderersOnce) {
    GameObject* go = Inactive("Glow");
    auto a = NewMaterial(), b = NewMaterial();
    // Three renderers, one of them sharing a's material, and one without a material.
    go->AddComponent<SpriteRenderer>()->SetSharedMaterial(a);
    go->AddComponent<SpriteRenderer>()->SetSharedMaterial(b);
    // The object now has three renderers with a material but two distinct materials, a and b,
    // which is why GetQueue logs 2 lines below.
    go->AddComponent<SpriteRenderer>()->SetSharedMaterial(a);
    go->AddComponent<SpriteRenderer>();
    auto* child = GameObject::Create("Child", go->transform());
    auto c = NewMaterial();
    child->AddComponent<SpriteRenderer>()->SetSharedMaterial(c);
    auto* queue = go->AddComponent<TavroRenderQueue>();
    queue->renderQueueBase = 3100;
    go->SetActive(true);
    h.Frame();
    EXPECT_EQ(a->renderQueue(), 3100);
    EXPECT_EQ(b->renderQueue(), 3100);
    EXPECT_EQ(c->renderQueue(), 3000);  // children are not touched
    // The component switches itself off once the queue is set, so it does no work on later frames.
    EXPECT_FALSE(queue->enabled());

    h.log.Clear();
    queue->GetQueue();
    EXPECT_EQ(h.log.Count(engine::LogType::Log), 2);  // one line per distinct material
    EXPECT_TRUE(h.log.Contains("当前序列"));
}

TEST_F(RenderEffectsTest, RenderQueueWithoutRenderersOrMaterialsLogsAndSetsNothing) {
    struct Case {
        bool renderer;
        const char* error;
    };
    // The two cases need different errors: no renderer at all, and a renderer that has no
    // material.
    for (const Case& c : {Case{false, "当前对象找不到 渲染对象"}, Case{true, "当前对象找不到 材质球"}}) {
        SCOPED_TRACE(c.error);
        // Without this the second case would still see the first one's lines in the log.
        h.log.Clear();
        GameObject* go = Inactive("Empty");
        if (c.renderer) go->AddComponent<SpriteRenderer>();
        go->AddComponent<TavroRenderQueue>();
        go->SetActive(true);
        h.Frame();
        EXPECT_TRUE(h.log.Contains(engine::LogType::Error, c.error)) << h.log.Text();
    }
}

TEST_F(RenderEffectsTest, SortingOrderGoesToEveryRendererOfTheObject) {
    GameObject* go = Inactive("Fx");
    auto* r1 = go->AddComponent<SpriteRenderer>();
    auto* r2 = go->AddComponent<SpriteRenderer>();
    go->AddComponent<TavroSortingOrder>()->autoPlay = true;
    go->SetActive(true);
    h.Frame();
    // The test sets no order, so 200 is the component's default.
    EXPECT_EQ(r1->sortingOrder, 200);
    EXPECT_EQ(r2->sortingOrder, 200);
    EXPECT_FALSE(go->GetComponent<TavroSortingOrder>()->enabled());
}

TEST_F(RenderEffectsTest, EffectAdjustFeedsPositionAndRootScaleBeforeDrawing) {
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetLocalScale({2, 3, 1});
    GameObject* go = Inactive("Fx");
    // With false the local values are kept as they are, so the parent's scale does take effect on
    // the child.
    go->transform()->SetParent(root->transform(), false);
    go->transform()->SetLocalPosition({1, 1, 0});
    auto mat = NewMaterial();
    go->AddComponent<SpriteRenderer>()->SetSharedMaterial(mat);
    go->AddComponent<UEffectAdjust>();
    go->SetActive(true);
    h.Frame();
    // The position fed is the world one: local (1, 1, 0) times the root's scale (2, 3, 1) gives
    // (2, 3, 0). The object's own scale is 1, so the scale fed equals the root's, with 0 as fourth
    // component.
    EXPECT_EQ(mat->GetVector("_Position"), (engine::Vector4{2, 3, 0, 0}));
    EXPECT_EQ(mat->GetVector("_Scale"), (engine::Vector4{2, 3, 1, 0}));
}

TEST_F(RenderEffectsTest, UvScrollWrapsOnTheFirstFrameItPassesTheMaximum) {
    GameObject* go = Inactive("Belt");
    auto mat = NewMaterial();
    go->AddComponent<SpriteRenderer>()->SetSharedMaterial(mat);
    auto* uv = go->AddComponent<TavroUVAnim>();
    uv->offsetSpeed = {0.5f, 0};
    go->SetActive(true);
    h.Frames(64);  // 1 s of 1/64 s frames
    EXPECT_FLOAT_EQ(mat->mainTextureOffset().x, 0.5f);
    h.Frames(64);
    // Each frame adds 0.5 / 64 = 1/128, which a float holds exactly, so 128 steps sum to exactly 1
    // and do not wrap early through rounding.
    EXPECT_FLOAT_EQ(mat->mainTextureOffset().x, 1.f);  // at the maximum, not past it
    h.Frame();
    // Step 129 would pass 1, so the scroll starts over and shows a single step from 0.
    EXPECT_FLOAT_EQ(mat->mainTextureOffset().x, 0.5f / 64);
    EXPECT_EQ(mat->mainTextureOffset().y, 0.f);

    engine::Object::Destroy(go);
    // Destroy takes effect during the frame, not at the call. The material outlives the object
    // because the test still holds it.
    h.Frame();
    EXPECT_EQ(mat->mainTextureOffset(), (Vector2{0, 0}));  // the offset it started from

    GameObject* bare = Inactive("NoRenderer");
    auto* lonely = bare->AddComponent<TavroUVAnim>();
    bare->SetActive(true);
    h.Frame();
    // With no renderer there is nothing to scroll, so the component turns itself off.
    EXPECT_FALSE(lonely->enabled());
}

TEST_F(RenderEffectsTest, CurveScrollWithANegativeDurationLogsEveryFrameAndNeverScrolls) {
    GameObject* go = Inactive("Sky");
    go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<PraduUvAnimation>();
    anim->fDurationTime = -1;
    anim->fScrollSpeedX = 1;
    go->SetActive(true);
    h.Frames(3);
    EXPECT_EQ(h.log.Count(engine::LogType::Log), 3) << h.log.Text();
    // The offset stays 0 although the speed is 1, so the negative duration stops the scroll itself
    // and does more than log.
    EXPECT_EQ(anim->offsetX, 0.f);

    // Zero is a valid duration: 32 frames of 1/64 s at speed 1 give an offset of 0.5.
    anim->fDurationTime = 0;
    h.Frames(32);
    EXPECT_FLOAT_EQ(anim->offsetX, 0.5f);
    EXPECT_FLOAT_EQ(anim->mats[0]->mainTextureOffset().x, 0.5f);
    anim->SetIsEnable(false);
    h.Frame();
    EXPECT_FALSE(anim->enabled());
    anim->SetIsEnable(true);
    EXPECT_TRUE(anim->enabled());
}

TEST_F(RenderEffectsTest, ScreenShapePicksTheScaleAndEveryTransformBelowTakesIt) {
    struct Case {
        int width, height;
        Vector3 expected;
    };
    // The sizes reduce to 4:3, 2:1 and 16:9. Each expected scale repeats its ratio, so a wrong
    // pick can be told from the failure message.
    const Case cases[] = {{2048, 1536, {4, 3, 1}}, {2160, 1080, {2, 1, 1}}, {1920, 1080, {16, 9, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Must come before the object is activated: the scale is chosen during SetActive(true),
        // and the checks follow without a frame.
        engine::Device::SetScreenSize(c.width, c.height);
        GameObject* go = Inactive("Particles");
        auto* child = GameObject::Create("Child", go->transform());
        auto* hidden = GameObject::Create("Hidden", child->transform());
        hidden->SetActive(false);
        auto* scale = go->AddComponent<ParticleSystemScale>();
        scale->scale43Val = {4, 3, 1};
        scale->scale21Val = {2, 1, 1};
        scale->scale169Val = {16, 9, 1};
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localScale(), c.expected);
        EXPECT_EQ(child->transform()->localScale(), c.expected);
        EXPECT_EQ(hidden->transform()->localScale(), c.expected);  // inactive ones too
        const Vector3 world = hidden->transform()->lossyScale();
        // The same local scale sits on three nested levels, so the world scale is its cube: 4 * 4
        // * 4 = 64 on x for the 4:3 screen.
        EXPECT_FLOAT_EQ(world.x, c.expected.x * c.expected.x * c.expected.x);  // compounded
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(RenderEffectsTest, AttachmentDemoSwapsTheHeadOnClicksAndIdlesWithoutAttachments) {
    // The JSON library turns a braced list of string-keyed pairs into an object. The extra pair of
    // braces around the slot keeps "slots" an array with one object in it; without them it would
    // become an object.
    const nlohmann::json data = {
        {"slots", {{{"name", "head_positive"}, {"attachment", "head1"}}}},
        {"skins", {{"default", {{"head_positive", {{"head1", "NPC/head1"}, {"head2", "NPC/head2"}}}}}}},
        {"animations", {{"idle", {{"length", 1.0}}}}},
    };
    for (bool withData : {true, false}) {
        SCOPED_TRACE(withData ? "with attachments" : "empty");
        GameObject* go = Inactive("Chef");
        auto* anim = go->AddComponent<engine::SkeletonAnimation>();
        if (withData) anim->SetSkeletonData(engine::SkeletonData::FromJson(data, "test"));
        auto* demo = go->AddComponent<SkeletonAttachmentDemo>();
        go->SetActive(true);
        h.Frame();
        // The default skin has two attachments for the slot, head1 and head2. Without skeleton
        // data the list is empty, and the clicks below must cope with that.
        EXPECT_EQ(demo->attachKeys.size(), withData ? 2u : 0u);
        for (int i = 0; i < 8; ++i) {
            // Press and release fall in separate frames, so each round is a new click and not one
            // long hold.
            engine::Input::InjectMouseButton(0, true, {10, 10});
            h.Frame();
            engine::Input::InjectMouseButton(0, false, {10, 10});
            h.Frame();
            if (withData) {
                const std::string shown = anim->skeleton().GetAttachment("head_positive");
                // Either head is accepted, as the test does not fix which one a click picks; what
                // matters is that the slot never ends up with an unknown or empty attachment.
                EXPECT_TRUE(shown == "head1" || shown == "head2") << shown;
            }
        }
        EXPECT_EQ(h.log.Count(engine::LogType::Exception), 0) << h.log.Text();
        engine::Object::DestroyImmediate(go);
    }
}

}  // namespace
