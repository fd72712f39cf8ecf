#include "engine/ui/DrawOrder.h"

#include <algorithm>
#include <bit>

#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneVersion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UiKind.h"

namespace engine {

Affine2D Affine2D::Then(const Transform& t) const {
    Vector3 p = t.localPosition(), s = t.localScale();
    Quaternion q = t.localRotation();
    Vector2 lx{s.x, 0}, ly{0, s.y};
    if (!(q == Quaternion::Identity())) {
        Vector3 rx = q * Vector3{s.x, 0, 0}, ry = q * Vector3{0, s.y, 0};
        lx = {rx.x, rx.y};
        ly = {ry.x, ry.y};
    }
    return {Apply({p.x, p.y}), ex * lx.x + ey * lx.y, ex * ly.x + ey * ly.y};
}

namespace {

struct WalkState {
    int entry = -1;  // index of the canvas entry graphics go to
    Canvas* canvas = nullptr;
    CanvasGroup::State group;
    bool hitTestable = false;
    bool worldSpace = false;
    bool clipped = false;
    Rect clip;
    Affine2D world;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect ReferenceRect(const RectTransform& rt, bool worldSpace, const Camera::View& view) {
    if (!worldSpace) return rt.WorldRect();
    auto corners = rt.WorldCorners();
    Vector2 lo = view.WorldToReference(corners[0]), hi = lo;
    for (auto& c : corners) {
        Vector2 r = view.WorldToReference(c);
        lo = {std::min(lo.x, r.x), std::min(lo.y, r.y)};
        hi = {std::max(hi.x, r.x), std::max(hi.y, r.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class Walker {
public:
    explicit Walker(std::vector<OrderEntry>& out) : out_(out), view_(Camera::MainView()) {}

    void Visit(GameObject* go, WalkState st) {
        if (!go->activeSelf()) return;
        size_t index = counter_++;
        st.world = st.world.Then(*go->transform());
        auto& comps = go->components();
        const Mask* hiddenMaskGraphic = nullptr;
        uint32_t kinds = 0;
        for (auto& c : comps) {
            uint32_t k = UiKindOf(*c);
            if (!k) continue;
            if (!c->enabled()) {
                if (k & kUiCanvas) return;  // a disabled canvas hides its tree
                continue;
            }
            kinds |= k;
            if (k & kUiCanvasGroup) {
                auto* g = static_cast<CanvasGroup*>(c.get());
                if (g->ignoreParentGroups) st.group = {};
                st.group.alpha *= g->alpha;
                st.group.interactable = st.group.interactable && g->interactable;
                st.group.blocksRaycasts = st.group.blocksRaycasts && g->blocksRaycasts;
            } else if (k & kUiCanvas) {
                auto* canvas = static_cast<Canvas*>(c.get());
                bool root = st.canvas == nullptr;
                if (root || canvas->overrideSorting) {
                    OrderEntry e;
                    e.layer = SortingLayerValue(canvas->sortingLayerName);
                    e.order = canvas->sortingOrder;
                    e.hierarchy = index;
                    e.canvas = canvas;
                    out_.push_back(std::move(e));
                    st.entry = int(out_.size()) - 1;
                }
                if (root) st.worldSpace = canvas->renderMode == Canvas::RenderMode::WorldSpace;
                st.canvas = canvas;
                st.hitTestable = false;
                for (auto& r : comps)
                    if ((UiKindOf(*r) & kUiRaycaster) && r->enabled()) st.hitTestable = true;
            } else if (k & kUiMask) {
                auto* m = static_cast<Mask*>(c.get());
                if (!m->showMaskGraphic) hiddenMaskGraphic = m;
            }
        }
        if (!(kinds & (kUiRenderer | kUiGraphic | kUiRectMask))) {
            for (size_t i = 0; i < go->children().size(); ++i) Visit(go->children()[i].get(), st);
            return;
        }
        for (auto& c : comps) {
            uint32_t k = UiKindOf(*c);
            if (!(k & (kUiRenderer | kUiGraphic)) || !c->enabled()) continue;
            if (k & kUiRenderer) {
                auto* r = static_cast<Renderer*>(c.get());
                OrderEntry e;
                e.layer = SortingLayerValue(r->sortingLayerName);
                e.order = r->sortingOrder;
                e.hierarchy = index;
                e.renderer = r;
                out_.push_back(std::move(e));
            } else if (st.entry >= 0) {
                auto* g = static_cast<Graphic*>(c.get());
                GraphicEntry ge;
                ge.graphic = g;
                ge.canvas = st.canvas;
                ge.alpha = st.group.alpha;
                ge.interactable = st.group.interactable;
                ge.blocksRaycasts = st.group.blocksRaycasts;
                ge.hitTestable = st.hitTestable;
                ge.worldSpace = st.worldSpace;
                ge.visible = hiddenMaskGraphic == nullptr;
                ge.ownGraphic = (k & kUiOwnGraphic) != 0;
                ge.clipped = st.clipped;
                ge.clip = st.clip;
                ge.world = st.world;
                out_[st.entry].graphics.push_back(ge);
            }
        }
        for (auto& c : comps) {
            if (!c->enabled() || !(UiKindOf(*c) & kUiRectMask)) continue;
            if (auto* rt = RectTransform::Of(go)) {
                Rect r = ReferenceRect(*rt, st.worldSpace, view_);
                st.clip = st.clipped ? Intersect(st.clip, r) : r;
                st.clipped = true;
            }
        }
        for (size_t i = 0; i < go->children().size(); ++i) Visit(go->children()[i].get(), st);
    }

private:
    std::vector<OrderEntry>& out_;
    Camera::View view_;
    size_t counter_ = 0;
};

}  // namespace

void DrawOrder::Collect(std::vector<OrderEntry>& out) {
    out.clear();
    // Only the trees holding a canvas or a renderer can add entries: the others are not walked.
    // The order of what is walked does not change, so neither do ties between entries.
    auto& world = World::Get();
    thread_local std::vector<const GameObject*> wanted;
    wanted.clear();
    for (uint32_t kind : {uint32_t(kUiCanvas), uint32_t(kUiRenderer)})
        for (uint32_t place : world.ComponentsOfKind(kind))
            if (Component* c = world.components()[place]) {
                const GameObject* root = c->gameObject();
                while (root->parent()) root = root->parent();
                wanted.push_back(root);
            }
    if (wanted.empty()) return;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    Walker walker(out);
    for (Scene* scene : world.LiveScenes()) {
        if (!scene) continue;
        for (auto& root : scene->roots())
            if (std::binary_search(wanted.begin(), wanted.end(), root.get())) walker.Visit(root.get(), {});
    }
    std::stable_sort(out.begin(), out.end(), [](const OrderEntry& a, const OrderEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order < b.order;
    });
}


namespace {

struct OrderCache {
    std::vector<OrderEntry> entries;
    uint64_t placement = 0;  // SceneVersion::Placement() of the walk; 0: none yet
    std::vector<uint32_t> read, scratch;  // the public values the walk read
    uint64_t walks = 1;  // grows whenever entries hold a new walk (or were dropped)
};

OrderCache& Cache() {
    static OrderCache c;
    return c;
}

ENGINE_ON_RESET(EngineDrawOrder) {
    Cache().entries.clear();
    Cache().placement = 0;
    ++Cache().walks;
}

void Put(std::vector<uint32_t>& out, float v) { out.push_back(std::bit_cast<uint32_t>(v)); }

// The values of canvases, canvas groups, masks, renderers and the main camera the walk reads
// and no counter sees change (public fields).
void ReadValues(std::vector<uint32_t>& out) {
    out.clear();
    auto& world = World::Get();
    const auto& all = world.components();
    for (uint32_t place : world.ComponentsOfKind(kUiCanvas))
        if (auto* c = static_cast<const Canvas*>(all[place])) {
            out.push_back(uint32_t(c->renderMode));
            out.push_back(uint32_t(c->sortingOrder));
            out.push_back(c->overrideSorting);
            out.push_back(uint32_t(SortingLayerValue(c->sortingLayerName)));
        }
    for (uint32_t place : world.ComponentsOfKind(kUiCanvasGroup))
        if (auto* g = static_cast<const CanvasGroup*>(all[place])) {
            Put(out, g->alpha);
            out.push_back(uint32_t(g->interactable) | uint32_t(g->blocksRaycasts) << 1 | uint32_t(g->ignoreParentGroups) << 2);
        }
    for (uint32_t place : world.ComponentsOfKind(kUiMask))
        if (auto* m = dynamic_cast<const Mask*>(all[place])) out.push_back(m->showMaskGraphic);
    for (uint32_t place : world.ComponentsOfKind(kUiRenderer))
        if (auto* r = static_cast<const Renderer*>(all[place])) {
            out.push_back(uint32_t(r->sortingOrder));
            out.push_back(uint32_t(SortingLayerValue(r->sortingLayerName)));
        }
    Camera::View v = Camera::MainView();
    for (float f : {v.position.x, v.position.y, v.orthographicSize, v.background.r, v.background.g, v.background.b,
                    v.background.a})
        Put(out, f);
}

}  // namespace

const std::vector<OrderEntry>& DrawOrder::Current() {
    OrderCache& c = Cache();
    ReadValues(c.scratch);
    if (c.placement == SceneVersion::Placement() && c.scratch == c.read) return c.entries;
    Collect(c.entries);
    ++c.walks;
    // Reading values walks no hierarchy, so the counter after the walk is the one it saw.
    c.placement = SceneVersion::Placement();
    std::swap(c.read, c.scratch);
    return c.entries;
}

uint64_t DrawOrder::Walks() { return Cache().walks; }

}  // namespace engine
