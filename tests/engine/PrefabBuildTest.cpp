// Objects made with their final transform and copies placed in one step, against the plain way:
// a plain transform replaced by the final one, and a copy's placement set field by field through
// the setters. Both must leave every placement value where the plain way leaves it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "Recorder.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using enginetest::Recorder;

namespace {

bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string Text(Vector3 v) { return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z); }

// Every placement value of t and what it derives (its rect, its world position), compared with
// those of u; the first difference, or "".
std::string Differs(const Transform& t, const Transform& u) {
    auto v3 = [](Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); };
    auto v2 = [](Vector2 a, Vector2 b) { return Same(a.x, b.x) && Same(a.y, b.y); };
    const std::string where = t.gameObject()->name() + ": ";
    if (t.TypeName() != u.TypeName()) return where + t.TypeName() + " vs " + u.TypeName();
    if (!v3(t.localPosition(), u.localPosition())) return where + "local " + Text(t.localPosition()) + " vs " + Text(u.localPosition());
    const Quaternion q = t.localRotation(), r = u.localRotation();
    if (!(Same(q.x, r.x) && Same(q.y, r.y) && Same(q.z, r.z) && Same(q.w, r.w))) return where + "rotation";
    if (!v3(t.localScale(), u.localScale())) return where + "scale";
    if (!v3(t.position(), u.position())) return where + "world " + Text(t.position()) + " vs " + Text(u.position());
    auto* a = dynamic_cast<const RectTransform*>(&t);
    auto* b = dynamic_cast<const RectTransform*>(&u);
    if (!a || !b) return "";
    if (!v2(a->anchorMin(), b->anchorMin()) || !v2(a->anchorMax(), b->anchorMax())) return where + "anchors";
    if (!v2(a->pivot(), b->pivot())) return where + "pivot";
    if (!v2(a->sizeDelta(), b->sizeDelta())) return where + "size delta";
    if (!v2(a->anchoredPosition(), b->anchoredPosition())) return where + "anchored";
    const Rect p = a->rect(), s = b->rect();
    if (!(Same(p.x, s.x) && Same(p.y, s.y) && Same(p.width, s.width) && Same(p.height, s.height))) return where + "rect";
    return "";
}

// Differs over two trees of the same shape, parents first.
std::string TreeDiffers(const GameObject* a, const GameObject* b) {
    if (a->name() != b->name() || a->children().size() != b->children().size()) return a->name() + ": shape";
    if (std::string d = Differs(*a->transform(), *b->transform()); !d.empty()) return d;
    for (size_t i = 0; i < a->children().size(); ++i)
        if (std::string d = TreeDiffers(a->children()[i].get(), b->children()[i].get()); !d.empty()) return d;
    return "";
}

RectTransform* NewRect(const std::string& name, Transform* parent) {
    return static_cast<RectTransform*>(GameObject::Create(name, parent, std::make_unique<RectTransform>())->transform());
}

// A parent whose rect has its pivot at a corner, so that a child's default anchors have their
// reference point away from the parent's origin.
RectTransform* CornerCanvas(const std::string& name) {
    RectTransform* canvas = NewRect(name, nullptr);
    canvas->gameObject()->SetActive(false);  // the copies under it get no hooks
    canvas->SetPivot({0, 0});
    canvas->SetSizeDelta({300, 200});
    return canvas;
}

TEST(PrefabBuildTest, AnObjectMadeWithItsTransformIsTheOneWhoseTransformWasReplaced) {
    testkit::Harness h;
    RectTransform* canvas = CornerCanvas("Canvas");
    const std::pair<const char*, std::function<void(RectTransform&)>> cases[] = {
        {"as made", [](RectTransform&) {}},
        {"sized", [](RectTransform& r) { r.SetSizeDelta({40, 10}); }},
        {"moved to its origin", [](RectTransform& r) { r.SetLocalPosition({0, 0, 0}); }},
        {"anchored to a corner", [](RectTransform& r) { r.SetAnchorMin({0, 1}); r.SetAnchorMax({0, 1}); }},
        {"pivot moved", [](RectTransform& r) { r.SetPivot({1, 0}); }},
    };
    for (auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        RectTransform* made = NewRect("Made", canvas);
        GameObject* plain = GameObject::Create("Made", canvas);
        auto* replaced = plain->AddComponent<RectTransform>();
        change(*made);
        change(*replaced);
        EXPECT_EQ(Differs(*made, *replaced), "");
    }
}

// The original: a tree of rects and plain transforms whose copy lands under a parent of another
// size, so that stretched rects and those inside them are placed anew.
GameObject* Original() {
    RectTransform* root = NewRect("Root", nullptr);
    root->gameObject()->SetActive(false);
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({1, 1});
    root->SetSizeDelta({-20, -10});

    RectTransform* corner = NewRect("Corner", root);
    corner->SetAnchorMin({0, 1});
    corner->SetAnchorMax({0, 1});
    corner->SetPivot({0, 1});
    corner->SetSizeDelta({40, 30});
    corner->SetAnchoredPosition({12.5f, -7.25f});
    corner->SetLocalEulerAngles({0, 0, 30});
    corner->SetLocalScale({2, 0.5f, 1});

    RectTransform* moved = NewRect("Moved", root);  // its local position set directly, with a depth
    moved->SetAnchorMin({0.25f, 0.5f});
    moved->SetAnchorMax({0.25f, 0.5f});
    moved->SetLocalPosition({33.3f, -12.7f, 5});

    RectTransform* stretched = NewRect("Stretched", root);
    stretched->SetAnchorMin({0.1f, 0.2f});
    stretched->SetAnchorMax({0.9f, 0.8f});
    stretched->SetSizeDelta({0, 0});
    RectTransform* leaf = NewRect("Leaf", stretched);  // at its parent's corner, which moves with its size
    leaf->SetAnchorMin({0, 0});
    leaf->SetAnchorMax({0, 0});
    leaf->SetPivot({0, 0});
    leaf->SetAnchoredPosition({3, 4});

    Transform* plain = GameObject::Create("Plain", root)->transform();
    plain->SetLocalPosition({1, 2, 3});
    plain->SetLocalEulerAngles({0, 0, -45});
    plain->SetLocalScale({1.5f, 1.5f, 1});
    NewRect("UnderPlain", plain)->SetAnchoredPosition({-6, 8});

    NewRect("Odd", root)->SetAnchoredPosition({std::numeric_limits<float>::quiet_NaN(), 4});
    return root->gameObject();
}

// The copy made the plain way: each object made with a plain transform that its original's type
// then replaces, every registered field of the transform copied through its setter, parents first.
GameObject* PlainCopy(const GameObject* original, Transform* parent) {
    GameObject* copy = GameObject::Create(original->name(), parent);
    const Transform* ot = original->transform();
    const TypeInfo* type = TypeRegistry::Of(*ot);
    if (typeid(*ot) != typeid(Transform)) copy->AddComponent(type->factory());
    CopyMap map;
    type->ForEachField([&](const FieldInfo& f) { f.copy(*ot, *copy->transform(), map); });
    for (auto& child : original->children()) PlainCopy(child.get(), copy->transform());
    return copy;
}

TEST(PrefabBuildTest, ACopyIsPlacedAsCopyingItsPlacementFieldByFieldPlacesIt) {
    testkit::Harness h;
    GameObject* original = Original();
    GameObject* copy = Instantiate(original, CornerCanvas("Canvas"));
    GameObject* plain = PlainCopy(original, CornerCanvas("PlainCanvas"));
    EXPECT_EQ(TreeDiffers(copy, plain), "");
    // Placed anew, not copied: the copy's parent is larger than the original's (none).
    EXPECT_NE(copy->transform()->Find("Stretched/Leaf")->localPosition(),
              original->transform()->Find("Stretched/Leaf")->localPosition());
    EXPECT_EQ(h.log.Text(), "");
}

// References inside a copy of many objects (more than the copy's table first holds) point into
// the copy; one to an object outside stays.
TEST(PrefabBuildTest, ReferencesOfALargeCopyPointIntoIt) {
    testkit::Harness h;
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Row");
    root->SetActive(false);
    constexpr int kItems = 200;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < kItems; ++i)
        recorders.push_back(GameObject::Create("Item" + std::to_string(i), root->transform())->AddComponent<Recorder>());
    for (int i = 0; i < kItems; ++i) recorders[i]->target = i + 1 < kItems ? recorders[i + 1]->gameObject() : outside;

    GameObject* copy = Instantiate(root);
    ASSERT_EQ(copy->transform()->childCount(), kItems);
    for (int i = 0; i < kItems; ++i) {
        auto* r = copy->transform()->GetChild(i)->gameObject()->GetComponent<Recorder>();
        GameObject* want = i + 1 < kItems ? copy->transform()->GetChild(i + 1)->gameObject() : outside;
        ASSERT_EQ(r->target.get(), want) << "item " << i;
    }
}

// Log lines name the node they are about by its path from the description's root, however deep,
// and from the object it is built under when there is one; a node whose name is refused is the
// parent's "(new object)".
TEST(PrefabBuildTest, LogLinesNameEachNodeByItsPath) {
    const std::string text = R"({"name": "Root", "children": [{"name": "Mid", "children": [
        {"name": 7},
        {"name": "Leaf", "transform": {"type": "Nope"},
         "components": [{"type": "Recorder", "label": 5, "nope": 1}, {"type": "Gone"}]}]}]})";
    const std::string lines[] = {
        R"(/Root/Mid/(new object): "name" holds an integer, expected a string; the default is used)",
        R"(/Root/Mid/Leaf: unknown transform type "Nope")",
        R"(/Root/Mid/Leaf Recorder.label: cannot read a value of type integer: 5)",
        R"(/Root/Mid/Leaf: Recorder has no field "nope")",
        R"(/Root/Mid/Leaf: unknown component type "Gone")",
    };
    testkit::TempDir dir;
    testkit::Harness h{dir.path.string()};
    std::filesystem::create_directories(dir.path / "UIPrefabs");
    std::ofstream(dir.path / "UIPrefabs/Paths.json") << text;

    ASSERT_NE(Assets::Load("UIPrefabs/Paths"), nullptr);  // read from the parser's tree
    for (const std::string& line : lines) EXPECT_TRUE(h.log.Contains(LogType::Error, "UIPrefabs/Paths: " + line.substr(1))) << line;
    h.log.Clear();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->SetActive(false);
    ASSERT_NE(Assets::Build(ParseJson(text, "test"), canvas->scene(), canvas->transform(), "Scenes/Test"), nullptr);
    for (const std::string& line : lines) EXPECT_TRUE(h.log.Contains(LogType::Error, "Scenes/Test: Canvas" + line)) << line;
}

// A reference is resolved once the whole tree exists, when later fields have been read: its log
// line names its own field, not the last one read.
TEST(PrefabBuildTest, AReferenceResolvedAfterTheBuildIsLoggedAtItsOwnField) {
    const std::string text = R"({"name": "Root", "children": [
        {"name": "Holder", "components": [{"type": "Recorder", "target": "Nowhere"}]},
        {"name": "After", "components": [{"type": "Recorder", "label": "read last"}]}]})";
    const std::string line = R"(/Root/Holder Recorder.target: no object at "Nowhere" below Root)";
    testkit::TempDir dir;
    testkit::Harness h{dir.path.string()};
    std::filesystem::create_directories(dir.path / "UIPrefabs");
    std::ofstream(dir.path / "UIPrefabs/Refs.json") << text;

    ASSERT_NE(Assets::Load("UIPrefabs/Refs"), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "UIPrefabs/Refs: " + line.substr(1))) << h.log.Text();
    h.log.Clear();
    ASSERT_NE(Assets::FromJson(ParseJson(text, "test"), "Scenes/Test"), nullptr);
    EXPECT_TRUE(h.log.Contains(LogType::Error, "Scenes/Test: " + line.substr(1))) << h.log.Text();
}

}  // namespace
