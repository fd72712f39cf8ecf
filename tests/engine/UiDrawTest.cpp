// The draw list: image meshes, the shared order space, sprites; and the overlay pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Assets.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "KrPaths.h"

using namespace engine;

namespace {

// Builds small UI scenes in code and checks what they become for drawing. Tests of the draw list
// create canvases, images, sprites or a skeleton, run h.Frame(), and then read Drawing::Current(),
// so a change such as a new sortingOrder is checked only after another frame. Mesh building,
// sorting layer values, asset descriptions and image header parsing need no frame and are called
// directly. The overlay test registers a callback and checks both the items it records and the
// presses it receives. Positions are in a 1080 x 1920 reference space whose centre is (540, 960).
class UiDrawTest : public ::testing::Test {
protected:
    // googletest constructs a new fixture for each test, so each one starts with its own harness
    // and log. KR_TEST_FIXTURES must expand to a string literal, because the path is joined by
    // literal concatenation.
    testkit::Harness h{KR_TEST_FIXTURES "/ui"};

    // The canvas is created without a parent, so it is a root object. Its sortingOrder decides
    // where its images fall in the draw list.
    GameObject* NewCanvas(const std::string& name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    // The parent must not be null, since its transform is read at once. The Image is returned
    // rather than its object, so callers reach the object through gameObject().
    Image* NewImage(const std::string& name, GameObject* parent, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->AddComponent<RectTransform>()->SetSizeDelta(size);
        return go->AddComponent<Image>();
    }
    // Turns the draw list into names in drawing order, so one vector comparison checks the order,
    // the count and that nothing else was drawn. An item without a source shows as "?" instead of
    // being dereferenced.
    static std::vector<std::string> Sources(const DrawList& list) {
        std::vector<std::string> out;
        for (auto& item : list.items) out.push_back(item.source ? item.source->gameObject()->name() : "?");
        return out;
    }
};

// Area covered by a triangle list, and whether every vertex lies in the rect.
float Area(const std::vector<UIVertex>& v) {
    // Each triangle adds half the absolute cross product of two edges, so either winding counts as
    // positive. Overlapping triangles would be counted twice and push the sum over the expected
    // area. An empty mesh gives 0.
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vector3 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

TEST_F(UiDrawTest, FilledImageMeshes) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        size_t vertices;
    };
    // A 100 x 100 image: the filled area is fillAmount of it at these amounts.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 6},  {Image::FillMethod::Vertical, 1, 0.5f, 6},
        {Image::FillMethod::Radial360, 0, 0, 0},      {Image::FillMethod::Radial360, 0, 0.125f, 3},
        {Image::FillMethod::Radial360, 2, 0.5f, 9},   {Image::FillMethod::Radial360, 1, 1, 15},
        {Image::FillMethod::Radial180, 3, 0.5f, 6},   {Image::FillMethod::Radial90, 2, 0.5f, 3},
    };
    // The radial amounts land on 45 degree steps, where angle and area agree on a square.
    // Radial360 at 0.125 is one triangle of 50 * 50 / 2 = 1250, an eighth of 10000. At 0.5 it
    // starts mid-edge and passes two corners, which takes three triangles, or 9 vertices; a full
    // turn passes four corners and takes five, or 15.
    GameObject* canvas = NewCanvas("Canvas", 0);
    Image* img = NewImage("Fill", canvas, {100, 100});
    img->type = Image::Type::Filled;
    for (const Case& c : cases) {
        // Both directions must give the same count and area, because at these amounts the two
        // fills mirror each other.
        for (bool clockwise : {true, false}) {
            SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount
                                            << " clockwise " << clockwise);
            img->fillMethod = c.method;
            img->fillOrigin = c.origin;
            img->fillAmount = c.amount;
            img->fillClockwise = clockwise;
            std::vector<UIVertex> mesh;
            img->BuildMesh(mesh);
            EXPECT_EQ(mesh.size(), c.vertices);
            EXPECT_NEAR(Area(mesh), c.amount * 100 * 100, 0.5f);
            for (auto& v : mesh) {
                EXPECT_TRUE(v.position.x >= -50.01f && v.position.x <= 50.01f && v.position.y >= -50.01f && v.position.y <= 50.01f);
                // The texture is cropped by the fill, not squeezed into it: u depends only on
                // where the vertex lies in the full rect, so x = -50 gives 0, x = 0 gives 0.5 and
                // x = 50 gives 1.
                EXPECT_NEAR(v.uv.x, (v.position.x + 50) / 100, 1e-4);
            }
        }
    }
    // The fill fields still hold the last case, Radial90 at 0.5, which gave 3 vertices. Getting 6,
    // the two triangles of a whole quad, shows that a Simple image ignores them.
    img->type = Image::Type::Simple;
    std::vector<UIVertex> simple;
    img->BuildMesh(simple);
    EXPECT_EQ(simple.size(), 6u);
}

TEST_F(UiDrawTest, DescriptionSetsTheImageKind) {
    // "type" names the component, so the image kind has its own key.
    GameObject* asset = Assets::FromJson(nlohmann::json::parse(R"({"name": "Bar", "components": [
        {"type": "Image", "imageType": "Filled", "fillAmount": 0.5}]})"), "test");
    ASSERT_NE(asset, nullptr);
    // The component is read from the asset itself, without instantiating it first.
    auto* image = asset->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
}

TEST_F(UiDrawTest, CanvasesAndRenderersShareOneOrderSpace) {
    // Created top first, so hierarchy order is the reverse of the sorting orders.
    GameObject* top = NewCanvas("TopCanvas", 10);
    NewImage("TopImage", top, {100, 100});
    GameObject* customer = GameObject::Create("Customer");
    auto* sr = customer->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create("customer", 64, 128);
    sr->sortingOrder = 5;
    GameObject* bottom = NewCanvas("BottomCanvas", 0);
    Image* faded = NewImage("BottomImage", bottom, {100, 100});
    // Group alpha is multiplied into the vertex colour, which is read back as 0.5 below. The group
    // at alpha 0 goes further: its image must be absent from the list, leaving three items instead
    // of four.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    faded->material = Material::Grey();
    Image* hidden = NewImage("NoAlphaGroup", bottom, {100, 100});
    hidden->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;

    h.Frame();
    const DrawList& list = Drawing::Current();
    // This has to be an ASSERT, because the checks after it index items 0 and 1.
    ASSERT_EQ(Sources(list), (std::vector<std::string>{"BottomImage", "Customer", "TopImage"}));
    EXPECT_TRUE(list.items[0].grey);
    EXPECT_FLOAT_EQ(list.items[0].vertices[0].color.a, 0.5f);
    // The sprite is 0.64 x 1.28 world units, at the centre of the default camera view (size 5).
    float scale = 1920.f / 10.f;
    // The scale is 192 pixels a world unit, so the first vertex is expected at 540 - 61.44 =
    // 478.56 and 960 - 122.88 = 837.12, the corner with the smallest x and y.
    EXPECT_NEAR(list.items[1].vertices[0].position.x, 540 - 0.32f * scale, 1e-3);
    EXPECT_NEAR(list.items[1].vertices[0].position.y, 960 - 0.64f * scale, 1e-3);
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const Sprite>>(list.items[1].texture));

    sr->sortingOrder = 20;  // the renderer moves above both canvases
    h.Frame();
    EXPECT_EQ(Sources(Drawing::Current()), (std::vector<std::string>{"BottomImage", "TopImage", "Customer"}));
}

// A sorting layer's value is the first place its name holds in the list; a name not listed
// counts as the last "Default" there, or as 0 without one.
TEST_F(UiDrawTest, SortingLayerValuesFollowTheListedOrder) {
    struct Case {
        std::vector<std::string> layers;
        std::string name;
        int value;
    };
    const Case cases[] = {
        {{"Default"}, "Default", 0},
        {{"Default"}, "", 0},
        {{"Back", "Default", "Front"}, "Front", 2},
        {{"Back", "Default", "Front"}, "Missing", 1},
        {{"Back", "Front", "Back"}, "Back", 0},
        {{"Default", "Mid", "Default"}, "Missing", 2},
        {{"Default", "Mid", "Default"}, "Default", 0},
        {{"Back", "Front"}, "Missing", 0},
        {{}, "Default", 0},
    };
    // Each row replaces the whole list of layers, so no row depends on the one before it.
    for (const Case& c : cases) {
        SetSortingLayers(c.layers);
        EXPECT_EQ(SortingLayerValue(c.name), c.value) << c.name << " among " << c.layers.size();
    }
}

// A customer model seated in a UI node measures in the UI's reference units, like its seat: its
// attachment is drawn round the seat's place, not through the camera.
TEST_F(UiDrawTest, ASkeletonBelowAScreenSpaceCanvasDrawsAtItsUiPlace) {
    GameObject* canvas = NewCanvas("Panel", 0);
    GameObject* seat = GameObject::Create("Seat", canvas->transform());
    auto* rt = seat->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 400});
    rt->SetAnchoredPosition({-300, 500});
    GameObject* model = GameObject::Create("Model", seat->transform());
    model->transform()->SetLocalScale({100, 100, 1});  // 100 pixels a unit: the picture's own size
    auto* sk = model->AddComponent<SkeletonAnimation>();
    sk->SetSkeletonData(SkeletonData::FromJson(nlohmann::json::parse(R"({
        "slots": [{"name": "body", "attachment": "body"}],
        "skins": {"default": {"body": {"body": "LoadSprite/coin"}}}})"), "Customer"));
    h.Frame();
    const DrawList& list = Drawing::Current();
    // The list is searched by the source object's name, so the check does not depend on the item's
    // position in the list.
    auto item = std::find_if(list.items.begin(), list.items.end(),
                             [](const DrawItem& i) { return i.source && i.source->gameObject()->name() == "Model"; });
    ASSERT_NE(item, list.items.end());
    // The bounds start inside out so that the first vertex sets all four. With no vertices they
    // would keep these values and the checks below would fail.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UIVertex& v : item->vertices) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    // the seat's centre is (540 - 300, 960 + 500); the coin is 24 x 16 pixels
    EXPECT_NEAR(x0, 240 - 12, 1e-3);
    EXPECT_NEAR(x1, 240 + 12, 1e-3);
    EXPECT_NEAR(y0, 1460 - 8, 1e-3);
    EXPECT_NEAR(y1, 1460 + 8, 1e-3);
}

TEST_F(UiDrawTest, SpritesFromImageBytesKnowTheirSize) {
    auto coin = Sprite::Load("LoadSprite/coin");  // a 24 x 16 PNG
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "coin");
    EXPECT_EQ(coin->width(), 24);
    EXPECT_EQ(coin->height(), 16);
    EXPECT_EQ(coin->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(Sprite::Load("LoadSprite/coin"), coin);  // cached

    // A baseline JPEG header: SOI, an APP0 segment, then SOF0 with height 30 and width 40.
    std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x00\x1E\x00\x28\x03", 18);
    // SOF0 stores height before width: 00 1E is 30 and 00 28 is 40. The APP0 length of 4 includes
    // its own two bytes, so the reader must skip two more to reach SOF0. The data stops soon after
    // the size, so the header alone has to be enough.
    auto photo = Sprite::FromImageBytes("photo", jpeg);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->width(), 40);
    EXPECT_EQ(photo->height(), 30);

    EXPECT_EQ(Sprite::FromImageBytes("junk", "not an image"), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "\"junk\": the bytes are not a PNG or JPEG image"));

    // A header's size beyond the cap is refused before anything is kept, like an oversize body.
    auto png = [](uint32_t w, uint32_t h) {
        // The explicit length of 16 keeps the zero bytes, which would otherwise end the string: 8
        // of signature, 4 of chunk length and 4 of chunk name.
        std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // PNG sizes are big-endian, so 4096 becomes 00 00 10 00. Here h is the height parameter,
        // not the fixture's harness.
        for (uint32_t v : {w, h})
            for (int shift : {24, 16, 8, 0}) b += char((v >> shift) & 0xFF);
        return b;
    };
    struct Case {
        std::string bytes;
        bool accepted;
    };
    // The rows separate the limit on a side from the limit on total pixels: the longest side
    // passes with 2048 on the other but not with itself. 0x80000000 does not fit a signed 32-bit
    // integer, so it must not slip through as a negative size.
    const Case cases[] = {
        {png(100000, 100000), false},
        {png(Sprite::kMaxImageSide + 1, 1), false},
        {png(Sprite::kMaxImageSide, Sprite::kMaxImageSide), false},  // each side fits, the pixels do not
        {png(0x80000000u, 1), false},
        {std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xFF\xFF\xFF\xFF\x03", 12), false},  // JPEG 65535 x 65535
        {png(4096, 4096), true},
        {png(Sprite::kMaxImageSide, 2048), true},
    };
    for (const Case& c : cases) {
        // Clearing the log makes sure that a message found below belongs to this row.
        h.log.Clear();
        auto s = Sprite::FromImageBytes("big", c.bytes);
        EXPECT_EQ(s != nullptr, c.accepted) << h.log.Text();
        if (!c.accepted) { EXPECT_TRUE(h.log.Contains(LogType::Error, "beyond the size cap") || h.log.Contains(LogType::Error, "not a PNG"))
            << h.log.Text(); }
    }
    EXPECT_EQ(Sprite::Load("LoadSprite/missing"), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "no image at \"LoadSprite/missing\""));

    GameObject* canvas = NewCanvas("Canvas", 0);
    Image* img = NewImage("Icon", canvas, {10, 10});
    // The sprite must be set first, as SetNativeSize takes the new size from it: 10 x 10 becomes
    // 24 x 16.
    img->sprite = coin;
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), (Vector2{24, 16}));
}

TEST_F(UiDrawTest, OverlayRecordsItemsAndTestsPressButtons) {
    int presses = 0;
    // The callback captures presses by reference, so it may run only while this test's body is
    // active.
    Overlay::Add([&] {
        Overlay::BeginArea({20, 30, 500, 400});
        Overlay::Label("Cheats");
        Overlay::BeginHorizontal();
        if (Overlay::Button("Add coins")) ++presses;
        Overlay::Button("Reset");
        Overlay::EndHorizontal();
        Overlay::EndArea();
    });
    h.Frame();
    const auto& items = Overlay::Items();
    // Only the label and the two buttons are recorded; the area and row calls just place them. The
    // label takes the full width of 500 and one line, so the row starts one line height below 30.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, OverlayItem::Kind::Label);
    EXPECT_EQ(items[0].rect, (engine::Rect{20, 30, 500, Overlay::kLineHeight}));
    EXPECT_EQ(items[1].text, "Add coins");
    EXPECT_EQ(items[2].rect.x, items[1].rect.xMax());  // side by side in the row
    EXPECT_EQ(items[2].rect.y, 30 + Overlay::kLineHeight);
    EXPECT_EQ(Drawing::Current().overlay.size(), 3u);
    EXPECT_EQ(presses, 0);

    // The count is already 1 when this call returns, so the callback has run with Button returning
    // true for that label. The next frame must not report the same press again.
    EXPECT_TRUE(testkit::PressOverlayButton("Add coins"));
    EXPECT_EQ(presses, 1);
    h.Frame();
    EXPECT_EQ(presses, 1);  // once
    EXPECT_FALSE(testkit::PressOverlayButton("Nope"));
    EXPECT_TRUE(h.log.Contains(LogType::Warning, "no overlay button \"Nope\""));
}

}  // namespace
