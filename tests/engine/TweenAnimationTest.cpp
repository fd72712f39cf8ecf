// The preset tween component from descriptions, and the UI tween shortcuts.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Assets.h"
#include "engine/core/Transform.h"
#include "engine/motion/TweenAnimation.h"
#include "engine/motion/Tweens.h"
#include "engine/motion/UiTweens.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Runs tweens set up by a component's description and by the UI shortcuts, and checks the values
// they leave on the object. This small component counts completions; the description names it and
// its method as text, and the tween component calls it when its loops are done. The shortcut tests
// are one parameterised body: each case starts a tween on a fresh object, reads back one float and
// compares it exactly, then starts it again to see it die with the object. Frames without a given
// step last 1/64 s.
struct DoneCounter : Component {
    int done = 0;
    void Done() { ++done; }
};
// The names registered here are what the JSON below uses to create the component and to find the
// method for onComplete.
ENGINE_REGISTER(DoneCounter, Component) { type.Method("Done", &DoneCounter::Done); }

TEST(TweenAnimation, PlaysFromItsDescriptionAndRestartsFromCode) {
    testkit::Harness h;
    // Yoyo with two loops of 0.25 s: the scale goes from 0.5 to 1 and back to 0.5, 0.5 s in all.
    GameObject* asset = Assets::FromJson(nlohmann::json::parse(R"({
        "name": "Pop",
        "components": [
            {"type": "DoneCounter"},
            {"type": "TweenAnimation", "animationType": "Scale", "duration": 0.25, "ease": "OutBack",
             "loops": 2, "loopType": "Yoyo", "useFrom": true, "fromVector": [0.5, 0.5, 1],
             "toVector": [1, 1, 1], "onComplete": [{"target": "", "method": "Done"}]}
        ]})"), "test");
    ASSERT_NE(asset, nullptr);
    GameObject* pop = Instantiate(asset);
    auto* anim = pop->GetComponent<TweenAnimation>();
    auto* counter = pop->GetComponent<DoneCounter>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->ease, Ease::OutBack);
    EXPECT_EQ(pop->transform()->localScale(), Vector3(0.5f, 0.5f, 1));  // from value applied on enable
    // 16 frames of 1/64 s are 0.25 s, the turning point, so the scale is exactly the toVector.
    h.Frames(16);
    EXPECT_EQ(pop->transform()->localScale(), Vector3(1, 1, 1));
    // Steps of 1/7 s do not hit the end at 0.5 s; the overshoot must still leave exactly the start
    // scale.
    h.Frames(20, 1.0 / 7);
    EXPECT_EQ(pop->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
    // onComplete runs once after both loops, not once for each loop.
    EXPECT_EQ(counter->done, 1);
    EXPECT_TRUE(anim->tween().IsActive());  // kept for a restart

    anim->DoRestart();
    h.Frames(16);
    EXPECT_EQ(pop->transform()->localScale(), Vector3(1, 1, 1));
    pop->SetActive(false);  // pauses
    // 40 frames are 0.625 s, more than the 0.25 s left, so an unchanged count shows the tween
    // stood still.
    h.Frames(40);
    EXPECT_EQ(counter->done, 1);
    EXPECT_FALSE(anim->tween().IsPlaying());
    pop->SetActive(true);  // autoplay: from the start again
    // A full run from the start needs 0.5 s, and these 0.625 s cover it, giving the second
    // completion.
    h.Frames(40);
    EXPECT_EQ(counter->done, 2);
}

TEST(TweenAnimation, BadValuesAreLoggedAndDefaultsKept) {
    testkit::Harness h;
    GameObject* asset = Assets::FromJson(nlohmann::json::parse(R"({
        "name": "Bad",
        "components": [{"type": "TweenAnimation", "ease": "Wobbly", "loopType": 7, "autoPlay": false}]})"), "test");
    // Looks at the asset itself, with no live copy: the values are checked when the description is
    // read.
    auto* anim = asset->GetComponent<TweenAnimation>();
    EXPECT_EQ(anim->ease, Ease::OutQuad);
    EXPECT_EQ(anim->loopType, LoopType::Restart);
    // One error for the unknown ease name and one for the loop type number that matches no value.
    EXPECT_EQ(h.log.Count(LogType::Error), 2);
}

// One UI value: made on a fresh object, tweened, read back.
struct UiCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::function<Tween(GameObject*)> start;
    // Reads a single float, so a colour or position case checks one channel or axis.
    std::function<float(GameObject*)> read;
    float end;
};

class UiTween : public ::testing::TestWithParam<UiCase> {};

TEST_P(UiTween, EndsExactlyAndDiesWithItsComponent) {
    testkit::Harness h;
    GameObject* go = GameObject::Create("Ui");
    go->AddComponent<RectTransform>();
    go->AddComponent<Image>();
    go->AddComponent<CanvasGroup>();
    Tween tw = GetParam().start(go);
    ASSERT_TRUE(tw.IsActive());
    // Ten steps of 1/7 s are about 1.43 s, past the 1 s duration. The comparison is exact: the
    // last step must set the end value itself, not a computed near value.
    h.Frames(10, 1.0 / 7);
    EXPECT_EQ(GetParam().read(go), GetParam().end);

    // Endless loops mean the tween cannot finish on its own, so only the destroyed object can end
    // it.
    Tween again = GetParam().start(go).SetLoops(-1);
    h.Frame();
    Object::Destroy(go);
    h.Frame();
    EXPECT_FALSE(again.IsActive());
}

// AnchorPosY passes true for snapping, so its 40.3 ends on 40. The last lambda names each test
// after its case instead of a number.
INSTANTIATE_TEST_SUITE_P(
    Values, UiTween,
    ::testing::Values(
        UiCase{"ImageFade", [](GameObject* g) { return UiTweens::DoFade(g->GetComponent<Image>(), 0.2f, 1); },
               [](GameObject* g) { return g->GetComponent<Image>()->color.a; }, 0.2f},
        UiCase{"GroupFade", [](GameObject* g) { return UiTweens::DoFade(g->GetComponent<CanvasGroup>(), 0.3f, 1); },
               [](GameObject* g) { return g->GetComponent<CanvasGroup>()->alpha; }, 0.3f},
        UiCase{"Colour", [](GameObject* g) { return UiTweens::DoColor(g->GetComponent<Image>(), Color(0.1f, 0.2f, 0.7f), 1); },
               [](GameObject* g) { return g->GetComponent<Image>()->color.b; }, 0.7f},
        UiCase{"Fill", [](GameObject* g) { return UiTweens::DoFillAmount(g->GetComponent<Image>(), 0.35f, 1); },
               [](GameObject* g) { return g->GetComponent<Image>()->fillAmount; }, 0.35f},
        UiCase{"AnchorPos", [](GameObject* g) { return UiTweens::DoAnchorPos(g->GetComponent<RectTransform>(), {12.5f, -3}, 1); },
               [](GameObject* g) { return g->GetComponent<RectTransform>()->anchoredPosition().x; }, 12.5f},
        UiCase{"AnchorPosY", [](GameObject* g) { return UiTweens::DoAnchorPosY(g->GetComponent<RectTransform>(), 40.3f, 1, true); },
               [](GameObject* g) { return g->GetComponent<RectTransform>()->anchoredPosition().y; }, 40.f}),
    [](const ::testing::TestParamInfo<UiCase>& info) { return std::string(info.param.name); });

TEST(UiTweens, NullComponentGivesANullHandleAndALogLine) {
    testkit::Harness h;
    // The cast picks the Image overload; a bare nullptr would fit the CanvasGroup one as well.
    Tween tw = UiTweens::DoFade(static_cast<Image*>(nullptr), 0, 1);
    EXPECT_FALSE(tw);
    tw.SetLoops(3).Kill();  // every call on a null handle is a no-op
    EXPECT_TRUE(h.log.Contains(LogType::Error, "DoFade"));
}

}  // namespace
