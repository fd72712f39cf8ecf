// Label mesh effects: the per-line gradient, outline and shadow of UFontEffect, and the whole-label
// Gradient.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "framework/Gradient.h"
#include "framework/UFontEffect.h"

namespace {

using engine::Color;
using engine::UIVertex;

const Color kTop{1, 0, 0, 1};
const Color kBottom{0, 0, 1, 1};

// Six vertices of a quad from y0 to y1, white.
void Quad(std::vector<UIVertex>& out, float y0, float y1) {
    engine::Graphic::AddQuad(out, {0, y0}, {10, y1}, {0, 0}, {1, 1}, Color::White());
}

class UFontEffectTest : public ::testing::Test {
protected:
    engine::testkit::Harness h;
    engine::Text* label = nullptr;

    void SetUp() override {
        auto* go = engine::GameObject::Create("Label");
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
        label = go->AddComponent<engine::Text>();
        label->fontSize = 30;
    }
    template <class T> T* Effect() { return label->gameObject()->AddComponent<T>(); }
};

TEST_F(UFontEffectTest, AllThreeEffectsTurnNVerticesIntoTenTimesAsManyInDrawingOrder) {
    auto* fx = Effect<UFontEffect>();
    fx->isGradient = fx->isOutLine = fx->isShadow = true;
    fx->outLineDistance = {2, 3};
    fx->outLineColor = {0, 1, 0, 1};
    fx->shadowDistance = {1, -1};
    fx->shadowColor = {0, 0, 0, 0.5f};
    label->text = "a";
    std::vector<UIVertex> v;
    Quad(v, 0, 10);
    fx->ModifyMesh(v);
    ASSERT_EQ(v.size(), 60u);
    // Shadow copy first (under everything), then the four outline copies, then the label.
    EXPECT_EQ(v[0].color, fx->shadowColor);
    EXPECT_EQ(v[0].position.y, 0 + 3 - 1);  // the +y outline copy, shifted by the shadow
    const float shifts[4][2] = {{0, 3}, {0, -3}, {2, 0}, {-2, 0}};
    for (int k = 0; k < 4; ++k) {
        const UIVertex& o = v[30 + 6 * k];
        EXPECT_EQ(o.color, fx->outLineColor);
        EXPECT_EQ(o.position.x, 0 + shifts[k][0]);
        EXPECT_EQ(o.position.y, 0 + shifts[k][1]);
    }
    EXPECT_EQ(v[54].color, fx->bottomColor);  // the label itself, graded
    EXPECT_EQ(v[55].color, fx->topColor);
}

TEST_F(UFontEffectTest, GradientRunsOverEachLineOnItsOwn) {
    auto* fx = Effect<UFontEffect>();
    fx->isGradient = true;
    fx->topColor = kTop;
    fx->bottomColor = kBottom;
    label->text = "ab\ncd";
    std::vector<UIVertex> v;
    label->BuildMesh(v);
    ASSERT_EQ(v.size(), 30u);  // five code points
    EXPECT_EQ(fx->lineCount, (std::vector<int>{0, 3}));
    EXPECT_EQ(fx->text, (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(label->verticalOverflow, engine::VerticalWrapMode::Overflow);
    for (auto [first, last] : {std::pair{0, 18}, std::pair{18, 30}}) {
        auto [lo, hi] = std::minmax_element(v.begin() + first, v.begin() + last,
                                            [](const UIVertex& a, const UIVertex& b) { return a.position.y < b.position.y; });
        EXPECT_EQ(lo->color, kBottom);
        EXPECT_EQ(hi->color, kTop);
    }
}

TEST_F(UFontEffectTest, GradientOfAFlatLineUsesTheBottomColourAndLinesAreClampedToTheVertices) {
    auto* fx = Effect<UFontEffect>();
    fx->isGradient = true;
    fx->topColor = kTop;
    fx->bottomColor = kBottom;
    // Three lines in the text but vertices for three characters only (a picture label may have
    // removed the rest): a flat first line ("a\n"), then the start of the second.
    label->text = "a\nbc\nd";
    std::vector<UIVertex> v;
    Quad(v, 5, 5);
    Quad(v, 5, 5);
    Quad(v, 0, 20);
    fx->ModifyMesh(v);
    ASSERT_EQ(v.size(), 18u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(v[size_t(i)].color, kBottom);
    EXPECT_EQ(v[12].color, kBottom);  // y 0 of the line's range 0..20
    EXPECT_EQ(v[13].color, kTop);     // y 20
}

TEST_F(UFontEffectTest, WholeLabelGradientAndInactiveEffects) {
    auto* g = Effect<Gradient>();
    g->topColor = kTop;
    g->bottomColor = kBottom;
    std::vector<UIVertex> v;
    Quad(v, 0, 10);
    Quad(v, 10, 20);
    g->ModifyMesh(v);
    EXPECT_EQ(v[0].color, kBottom);                         // y 0
    EXPECT_EQ(v[1].color, Color::Lerp(kBottom, kTop, 0.5f));  // y 10
    EXPECT_EQ(v[7].color, kTop);                             // y 20

    std::vector<UIVertex> flat;
    Quad(flat, 3, 3);
    g->ModifyMesh(flat);
    EXPECT_EQ(flat[2].color, kBottom);

    g->SetEnabled(false);
    auto* fx = Effect<UFontEffect>();
    fx->isOutLine = true;
    fx->SetEnabled(false);
    std::vector<UIVertex> untouched;
    Quad(untouched, 0, 10);
    g->ModifyMesh(untouched);
    fx->ModifyMesh(untouched);
    EXPECT_EQ(untouched.size(), 6u);
    EXPECT_EQ(untouched[1].color, Color::White());
}

}  // namespace
