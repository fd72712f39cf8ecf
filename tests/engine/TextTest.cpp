// The Text component: fields from a description (enum names too), copies, the mesh it hands the
// canvas, and re-layout when its text or rect changes.
#include <gtest/gtest.h>

#include <variant>

#include "engine/core/Assets.h"
#include "engine/testing/Harness.h"
#include "engine/text/Text.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Loads a label from a JSON description, then checks its fields, the mesh built from them and the
// item a canvas draws for it. The fixture wraps the component's JSON in an object with a fixed
// rect, builds an asset from it and hands back the component of a live copy, so a field check
// covers both reading and copying. Later tests write text, colour and size straight to the live
// object and ask for the mesh again, with no rebuild call between. The canvas test builds its
// objects in code and needs one frame before there is a drawing to search.
class TextTest : public ::testing::Test {
protected:
    Text* Load(const nlohmann::json& text) {
        nlohmann::json description = {
            {"name", "Label"},
            {"transform", {{"type", "RectTransform"}, {"sizeDelta", {200, 60}}, {"pivot", {0.5, 0.5}}}},
            {"components", nlohmann::json::array({text})},
        };
        GameObject* asset = Assets::FromJson(description, "test Label");
        // Null goes back to the test, whose ASSERT_NE then stops it before the pointer is used.
        if (!asset) return nullptr;
        GameObject* live = Instantiate(asset);
        return live ? live->GetComponent<Text>() : nullptr;
    }
    // GoogleTest makes a new fixture for each test, so each one gets its own harness.
    testkit::Harness h;
};

TEST_F(TextTest, DescriptionFieldsAreReadAndCopied) {
    // One overflow mode is given by name and the other as the number 1, so both ways of writing an
    // enum are read. The key bestFit fills resizeTextForBestFit.
    Text* text = Load({{"type", "Text"}, {"text", "你好<b>x</b>"}, {"fontSize", 30}, {"alignment", "MiddleCenter"},
                       {"fontStyle", "Bold"}, {"horizontalOverflow", "Overflow"}, {"verticalOverflow", 1},
                       {"bestFit", true}, {"resizeTextMinSize", 12}, {"resizeTextMaxSize", 44},
                       {"supportRichText", true}, {"lineSpacing", 1.5}, {"raycastTarget", false}});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(h.log.Count(LogType::Error), 0) << h.log.Text();
    EXPECT_EQ(text->text, "你好<b>x</b>");
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text->fontStyle, FontStyle::Bold);
    EXPECT_EQ(text->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->verticalOverflow, VerticalWrapMode::Overflow);
    EXPECT_TRUE(text->resizeTextForBestFit);
    EXPECT_EQ(text->resizeTextMinSize, 12);
    EXPECT_EQ(text->resizeTextMaxSize, 44);
    EXPECT_FLOAT_EQ(text->lineSpacing, 1.5f);
    EXPECT_FALSE(text->raycastTarget);

    // A bad enum value is reported, not taken.
    Text* bad = Load({{"type", "Text"}, {"alignment", "Sideways"}});
    // The component must still load: a bad field costs only that field, which keeps its default.
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->alignment, TextAnchor::UpperLeft);
    EXPECT_GE(h.log.Count(LogType::Error) + h.log.Count(LogType::Warning), 1) << h.log.Text();
}

TEST_F(TextTest, MeshFollowsTextAndRect) {
    Text* text = Load({{"type", "Text"}, {"text", "ab"}, {"fontSize", 24}});
    ASSERT_NE(text, nullptr);
    std::vector<UIVertex> out;
    text->BuildMesh(out);
    // Six vertices for each character: 2 * 6 = 12.
    EXPECT_EQ(out.size(), 12u);
    TextureRef ref = text->mainTexture();
    auto* texture = std::get_if<std::shared_ptr<const CpuTexture>>(&ref);
    ASSERT_NE(texture, nullptr);
    // Compares pointers: the mesh must use the font's own atlas texture, not a copy with equal
    // pixels.
    EXPECT_EQ(texture->get(), text->fontAsset()->atlas().texture().get());
    EXPECT_EQ((*texture)->format, CpuTexture::Format::Alpha8);

    // Vertices sit in the rect (origin at the pivot, upper-left alignment).
    const Rect rect = text->rectTransform()->rect();
    for (const auto& v : out) {
        EXPECT_GE(v.position.x, rect.xMin() - 1);
        EXPECT_LE(v.position.y, rect.yMax() + 1);
    }

    text->text = "the quick brown fox jumps over the lazy dog";
    // Spaces count as characters: 35 letters and 8 spaces make 43.
    EXPECT_EQ(text->mesh().characterCount(), 43);
    const int wrappedLines = text->mesh().lineCount;
    EXPECT_GT(wrappedLines, 1);
    // The preferred width is not cut to the 200 wide rect, though the mesh above wraps inside it.
    EXPECT_GT(text->preferredWidth(), 200);
    EXPECT_GT(text->preferredHeight(), 24);
    text->rectTransform()->SetSizeDelta({2000, 60});
    EXPECT_EQ(text->mesh().lineCount, 1);

    text->color = {1, 0, 0, 0.5f};
    out.clear();
    text->BuildMesh(out);
    // Spaces have vertices too, so all 43 characters give six each, 258 in all. ASSERT, because
    // out[0] is read next.
    ASSERT_EQ(out.size(), 43u * 6);
    EXPECT_EQ(out[0].color, Color(1, 0, 0, 0.5f));
}

TEST_F(TextTest, ACanvasDrawsTheLabelWithTheFontAtlas) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Label", root->transform());
    label->AddComponent<RectTransform>()->SetSizeDelta({300, 80});
    Text* text = label->AddComponent<Text>();
    text->text = "你好 ab";
    h.Frame();
    const DrawItem* drawn = nullptr;
    // The pointer leads into the current drawing's list, so the checks below come before any
    // further frame.
    for (const auto& item : Drawing::Current().items)
        if (item.source.get() == text) drawn = &item;
    ASSERT_NE(drawn, nullptr);
    // Two Chinese characters, a space and two letters: five characters, though the UTF-8 string
    // has more bytes.
    EXPECT_EQ(drawn->vertices.size(), 5u * 6);
    auto* texture = std::get_if<std::shared_ptr<const CpuTexture>>(&drawn->texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get(), text->fontAsset()->atlas().texture().get());
}

}  // namespace
