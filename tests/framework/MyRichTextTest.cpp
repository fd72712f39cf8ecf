// MyRichText: inline pictures of quad tags, placed on the boxes the text layout reserves, made
// and reused as the text changes; and the replacement of a plain label.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/MyRichText.h"
#include "KrPaths.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Gives a MyRichText label strings with quad tags and checks that each tag gets a picture on the
// box the text layout reserved for it. Tag takes its numbers as raw strings, so a test can also
// write ones that do not parse. Show sets the text and runs the frames, after which Picture and
// BoxCentre supply the two sides to compare: the picture made and the box it belongs on. The label
// lives through a whole test, so its picture list carries over from one Show to the next and reuse
// becomes visible.
std::string Tag(const std::string& size, const std::string& width, const std::string& offset) {
    return "<quad emoji=coin size=" + size + " width=" + width + " downOffset=" + offset + "/>";
}

class MyRichTextTest : public ::testing::Test {
protected:
    engine::testkit::Harness h{KR_TEST_FIXTURES "/periphery"};
    MyRichText* label = nullptr;

    void SetUp() override {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* go = GameObject::Create("Label", canvas->transform());
        // Wide and high enough that the short texts of most tests fit without being cut; the test
        // of the height limit makes it smaller itself.
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({800, 400});
        label = go->AddComponent<MyRichText>();
        label->fontSize = 30;
    }
    // The tag's picture reaches its place after the mesh build and the next frame's updates.
    void Show(const std::string& text) {
        label->text = text;
        h.Frames(2);
    }
    // Gives null for an index past the end, so a test can assert on a missing picture without
    // reading outside the list.
    GameObject* Picture(size_t i) { return i < label->imgGoList.size() ? label->imgGoList[i].get() : nullptr; }
    // The centre of the box the layout reserved for the tag starting at code point charIndex.
    Vector2 BoxCentre(int charIndex) {
        // Searches by character index because the reserved boxes share the list with other quads
        // of the mesh, if there are any; the first match counts.
        for (const auto& q : label->mesh().quads)
            if (q.charIndex == charIndex) return q.rect.center();
        // Records the failure and goes on with a zero vector. gtest's fatal assertions return
        // without a value, so they cannot be used in a function with a result.
        ADD_FAILURE() << "no box at " << charIndex;
        return {};
    }
};

TEST_F(MyRichTextTest, PictureSitsOnItsTagsBoxWithTheTagsSizeAndShift) {
    struct Case {
        std::string prefix, size, width, offset;
        int startIndex;
        Vector2 pictureSize;
        float shift;
    };
    // The height is the tag's size and the width is size × width: 40 × 1.5 = 60, and 32 × .5 = 16.
    // The offset does not change the size; it is added to the y of the centre, so -6 lowers the
    // picture by 6.
    const Case cases[] = {
        {"a", "40", "1", "0", 1, {40, 40}, 0},
        {"a", "40", "1.5", "0", 1, {60, 40}, 0},
        {"a", "32", ".5", "-6", 1, {16, 32}, -6},
        {"你好", "40", "1", "4.5", 2, {40, 40}, 4.5f},  // indexes count code points, not bytes
    };
    for (const Case& c : cases) {
        const std::string tag = Tag(c.size, c.width, c.offset);
        SCOPED_TRACE(c.prefix + tag);
        Show(c.prefix + tag + "b");
        ASSERT_EQ(label->qualist.size(), 1u);
        EXPECT_EQ(label->qualist[0].startIndex, c.startIndex);
        // The tag is plain ASCII, so its length in bytes equals its length in code points, and the
        // check also holds after the Chinese prefix.
        EXPECT_EQ(label->qualist[0].quaLenght, int(tag.size()));
        GameObject* pic = Picture(0);
        // Fatal, because the lines below dereference the picture.
        ASSERT_NE(pic, nullptr);
        EXPECT_TRUE(pic->activeSelf());
        EXPECT_EQ(pic->name(), "RechImg");
        EXPECT_EQ(engine::RectTransform::Of(pic)->size(), c.pictureSize);
        EXPECT_NE(pic->GetComponent<engine::Image>()->sprite, nullptr);
        const Vector2 centre = BoxCentre(c.startIndex);
        const Vector3 at = pic->transform()->localPosition();
        EXPECT_NEAR(at.x, centre.x, 1e-3);
        EXPECT_NEAR(at.y, centre.y + c.shift, 1e-3);
        // Nothing of the tag itself is drawn: six vertices per remaining character.
        std::vector<engine::UIVertex> mesh;
        label->BuildMesh(mesh);
        // The 1 stands for the closing "b": prefix "a" gives (1 + 1) × 6 = 12 vertices, the two
        // Chinese characters (2 + 1) × 6 = 18.
        EXPECT_EQ(mesh.size(), (engine::DecodeUtf8(c.prefix).size() + 1) * 6);
    }
    EXPECT_EQ(label->imgGoList.size(), 1u);  // one picture, reused case after case
}

TEST_F(MyRichTextTest, PicturesAreHiddenWithTheirTagsAndReusedInOrder) {
    Show("a" + Tag("40", "1", "0"));
    GameObject* first = Picture(0);
    ASSERT_NE(first, nullptr);

    Show("no pictures");
    // The picture is only switched off, not destroyed, so the pointer taken above stays good for
    // the rest of the test.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(label->posList.empty());

    Show(Tag("40", "1", "0") + " and " + Tag("20", "2", "0"));
    ASSERT_EQ(label->imgGoList.size(), 2u);
    // Pictures are handed out by the order of the tags: the first tag takes the existing object,
    // and only the second needs a new one.
    EXPECT_EQ(Picture(0), first);  // reused
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(Picture(1)->activeSelf());
    EXPECT_EQ(engine::RectTransform::Of(Picture(1))->size(), (Vector2{40, 20}));
    EXPECT_EQ(label->posList.size(), 2u);
    // Guards against the two pictures being given each other's places.
    EXPECT_LT(first->transform()->localPosition().x, Picture(1)->transform()->localPosition().x);
}

TEST_F(MyRichTextTest, PictureOfATagCutOffByTheLabelsHeightIsHidden) {
    // A height of 50 holds the first line but not the second, so the layout reserves no box for
    // the tag after the line break.
    engine::RectTransform::Of(label->gameObject())->SetSizeDelta({800, 50});
    Show("a" + Tag("40", "1", "0") + "\nb" + Tag("40", "1", "0"));
    // The two lists differ on purpose: imgGoList has a picture for each tag parsed from the text,
    // posList a place only for each box laid out. A picture without a place is hidden.
    ASSERT_EQ(label->imgGoList.size(), 2u);
    EXPECT_EQ(label->posList.size(), 1u);
    EXPECT_TRUE(Picture(0)->activeSelf());
    EXPECT_FALSE(Picture(1)->activeSelf());

    engine::RectTransform::Of(label->gameObject())->SetSizeDelta({800, 400});
    // The text has not changed here, so the new size alone must lead to a new layout and bring the
    // second picture back.
    h.Frames(2);
    EXPECT_EQ(label->posList.size(), 2u);
    EXPECT_TRUE(Picture(1)->activeSelf());
}

// Headless frames build no draw list, yet the label's mesh is built each frame as a drawn frame
// would: a text given while hidden and a font size written directly both move the picture.
TEST_F(MyRichTextTest, PicturesFollowChangesMadeWhileHiddenAndFieldsWrittenDirectly) {
    Show("a" + Tag("40", "1", "0"));
    GameObject* panel = label->transform()->parent()->gameObject();
    panel->SetActive(false);
    label->text = "abcdef" + Tag("40", "1", "0");
    // These frames pass with the label's parent inactive, so the new text has to be picked up
    // after the panel is shown again.
    h.Frames(2);
    panel->SetActive(true);
    h.Frames(2);
    ASSERT_NE(Picture(0), nullptr);
    // Six letters now stand before the tag, so its box is looked up at index 6.
    EXPECT_NEAR(Picture(0)->transform()->localPosition().x, BoxCentre(6).x, 1e-3);

    const float before = Picture(0)->transform()->localPosition().x;
    label->fontSize = 60;
    h.Frames(2);
    // Larger letters before the tag push it to the right. This check catches a picture and a box
    // that both stayed where they were, which the comparison below would accept.
    EXPECT_GT(Picture(0)->transform()->localPosition().x, before);
    EXPECT_NEAR(Picture(0)->transform()->localPosition().x, BoxCentre(6).x, 1e-3);
}

TEST_F(MyRichTextTest, TagWithANumberThatIsNotPlainIsLeftOutWithAnError) {
    // The first tag fails on its size, "40%", the second on its offset, "up"; a single bad number
    // drops the whole tag.
    Show("a" + Tag("40%", "1", "0") + Tag("40", "1", "up"));
    EXPECT_TRUE(label->qualist.empty());
    EXPECT_TRUE(label->imgGoList.empty());
    // One error per bad tag, although two frames have run: the message is not repeated with each
    // mesh build.
    EXPECT_EQ(h.log.Count(engine::LogType::Error), 2) << h.log.Text();
}

TEST_F(MyRichTextTest, ReplacingAPlainLabelKeepsItsSettingsAndTurnsRichTextOn) {
    EXPECT_EQ(MyRichText::CreateAndReplaceRichText(nullptr), nullptr);
    auto* go = GameObject::Create("Plain", label->transform()->parent());
    go->AddComponent<engine::RectTransform>();
    auto* plain = go->AddComponent<engine::Text>();
    plain->text = "x" + Tag("40", "1", "0");
    plain->fontSize = 22;
    plain->alignment = engine::TextAnchor::MiddleCenter;
    plain->lineSpacing = 1.5f;
    plain->color = {1, 0, 0, 1};
    plain->raycastTarget = false;
    // The one setting that is expected to change; starting from false shows that the replacement
    // turns it on.
    plain->supportRichText = false;

    MyRichText* rich = MyRichText::CreateAndReplaceRichText(plain);
    ASSERT_NE(rich, nullptr);
    // MyRichText is itself a Text, so a count of 1 means that the plain label has already gone,
    // without waiting for a frame. From here on plain must not be used, and the checks compare
    // with literals.
    EXPECT_EQ(go->GetComponents<engine::Text>().size(), 1u);
    EXPECT_EQ(go->GetComponent<engine::Text>(), rich);
    EXPECT_EQ(rich->text, "x" + Tag("40", "1", "0"));
    EXPECT_EQ(rich->fontSize, 22);
    EXPECT_EQ(rich->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(rich->lineSpacing, 1.5f);
    EXPECT_EQ(rich->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(rich->raycastTarget);
    EXPECT_TRUE(rich->supportRichText);
    h.Frames(2);
    ASSERT_EQ(rich->imgGoList.size(), 1u);
    EXPECT_TRUE(rich->imgGoList[0]->activeSelf());
}

}  // namespace
