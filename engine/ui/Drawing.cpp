#include "engine/ui/Drawing.h"

#include "engine/core/Engine.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UiKind.h"

namespace engine {
namespace {

// Vertex buffers of the last frame's items, reused so a steady frame allocates nothing for them.
using VertexPool = std::vector<std::vector<UIVertex>>;

struct DrawingState {
    DrawList list;
    std::shared_ptr<RenderBackend> backend = std::make_shared<NullRenderBackend>();
    std::vector<UIVertex> mesh;
    VertexPool pool;
    bool stale = false;  // the last frame skipped the items (nothing renders them)
};

DrawingState& S() {
    static DrawingState s;
    return s;
}

ENGINE_ON_RESET(EngineDrawing) {
    S().list = {};
    S().stale = false;
    S().pool.clear();
    S().backend = std::make_shared<NullRenderBackend>();
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

// One graphic's item, in reference space, unless it is hidden, empty or outside its clip.
void AddGraphic(DrawList& list, const OrderEntry& entry, const GraphicEntry& ge, std::vector<UIVertex>& mesh,
                VertexPool& pool) {
    Graphic* g = ge.graphic;
    RectTransform* rt = g->rectTransform();
    if (!ge.visible || ge.alpha <= 0 || !rt) return;
    mesh.clear();
    g->BuildMesh(mesh);
    if (mesh.empty()) return;
    DrawItem item;
    if (!pool.empty()) {
        item.vertices = std::move(pool.back());
        pool.pop_back();
    }
    item.vertices.reserve(mesh.size());
    Color tint = g->rendererColor;
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (const UIVertex& v : mesh) {
        Vector2 w = ge.world.Apply({v.position.x, v.position.y});
        Vector2 r = ge.worldSpace ? list.WorldToReference(w) : w;
        Color c = v.color * tint;
        c.a *= ge.alpha;
        item.vertices.push_back({{r.x, r.y, 0}, c, v.uv});
        lo[0] = std::min(lo[0], r.x); lo[1] = std::min(lo[1], r.y);
        hi[0] = std::max(hi[0], r.x); hi[1] = std::max(hi[1], r.y);
    }
    if (ge.clipped && !Overlaps(ge.clip, {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]})) {
        item.vertices.clear();
        pool.push_back(std::move(item.vertices));
        return;
    }
    item.texture = g->mainTexture();
    item.material = g->material;
    item.grey = g->IsGrey();
    item.clipped = ge.clipped;
    item.clip = ge.clip;
    item.source = static_cast<Component*>(g);
    item.sortingLayer = entry.layer;
    item.sortingOrder = entry.order;
    list.items.push_back(std::move(item));
}

// The items of the current state, in drawing order; the overlay is left as it is.
void BuildItems(DrawList& list, std::vector<UIVertex>& mesh, VertexPool& pool) {
    for (auto& item : list.items) {
        item.vertices.clear();
        pool.push_back(std::move(item.vertices));
    }
    list.items.clear();
    list.referenceSize = Canvas::ReferenceSize();
    list.screenScale = Canvas::ScreenScale();
    list.view = Camera::MainView();
    for (const OrderEntry& e : DrawOrder::Current()) {
        if (e.renderer) {
            size_t first = list.items.size();
            World::Guard("Renderer.Draw", e.renderer, [&] { e.renderer->Draw(list); });
            for (size_t i = first; i < list.items.size(); ++i) {
                list.items[i].source = static_cast<Component*>(e.renderer);
                list.items[i].sortingLayer = e.layer;
                list.items[i].sortingOrder = e.order;
            }
        } else {
            for (const GraphicEntry& ge : e.graphics)
                World::Guard("Graphic mesh", ge.graphic, [&] { AddGraphic(list, e, ge, mesh, pool); });
        }
    }
}

// A frame nobody renders: the list is built when someone asks for it (Drawing::Current). Only
// the graphics of types the engine does not know build their meshes now, as a drawn frame
// would, since their mesh build may do more (a rich-text label places its pictures from it).
void SkipItems(DrawingState& s) {
    s.stale = true;
    for (auto& item : s.list.items) {
        item.vertices.clear();
        s.pool.push_back(std::move(item.vertices));
    }
    s.list.items.clear();
    if (World::Get().ComponentsOfKind(kUiOwnGraphic).empty()) return;
    for (const OrderEntry& e : DrawOrder::Current())
        for (const GraphicEntry& ge : e.graphics) {
            Graphic* g = ge.graphic;
            if (!(UiKindOf(*g) & kUiOwnGraphic) || !ge.visible || ge.alpha <= 0 || !g->rectTransform()) continue;
            World::Guard("Graphic mesh", g, [&] {
                s.mesh.clear();
                g->BuildMesh(s.mesh);
            });
        }
}

void DrawPhase() {
    DrawingState& s = S();
    s.list.overlay.clear();
    if (s.backend->DrawsItems()) {
        BuildItems(s.list, s.mesh, s.pool);
        s.stale = false;
    } else {
        SkipItems(s);
    }
}

// The Draw phase, registered once for the process (systems outlive resets).
[[maybe_unused]] const bool kRegistered = [] {
    Engine::AddSystem(FramePhase::Draw, [] { Drawing::RefreshLayout(); }, -100);
    Engine::AddSystem(FramePhase::Draw, [] { DrawPhase(); }, 0);
    Engine::AddSystem(FramePhase::Draw, [] { Overlay::RunFrame(S().list.overlay); }, 100);
    Engine::AddSystem(FramePhase::Draw, [] { S().backend->Render(S().list); }, 200);
    return true;
}();

}  // namespace

const DrawList& Drawing::Current() {
    DrawingState& s = S();
    if (s.stale) {
        s.stale = false;
        BuildItems(s.list, s.mesh, s.pool);
    }
    return s.list;
}

void Drawing::Build(DrawList& out) {
    std::vector<UIVertex> mesh;
    VertexPool pool;
    out.Clear();
    BuildItems(out, mesh, pool);
}

void Drawing::RefreshLayout() {
    Canvas::UpdateRootCanvases();
    LayoutRebuilder::RebuildAll();
}

void Drawing::SetBackend(std::shared_ptr<RenderBackend> backend) {
    S().backend = backend ? std::move(backend) : std::make_shared<NullRenderBackend>();
}

RenderBackend& Drawing::Backend() { return *S().backend; }

}  // namespace engine
