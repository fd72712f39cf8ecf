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

namespace engine {
namespace {

// Vertex buffers of the last frame's items, reused so a steady frame allocates nothing for them.
using VertexPool = std::vector<std::vector<UIVertex>>;

struct DrawingState {
    DrawList list;
    std::shared_ptr<RenderBackend> backend = std::make_shared<NullRenderBackend>();
    std::vector<OrderEntry> entries;
    std::vector<UIVertex> mesh;
    VertexPool pool;
};

DrawingState& S() {
    static DrawingState s;
    return s;
}

ENGINE_ON_RESET(EngineDrawing) {
    S().list = {};
    S().entries.clear();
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

void BuildInto(DrawList& list, std::vector<OrderEntry>& entries, std::vector<UIVertex>& mesh, VertexPool& pool) {
    for (auto& item : list.items) {
        item.vertices.clear();
        pool.push_back(std::move(item.vertices));
    }
    list.Clear();
    list.referenceSize = Canvas::ReferenceSize();
    list.screenScale = Canvas::ScreenScale();
    list.view = Camera::MainView();
    DrawOrder::Collect(entries);
    for (const OrderEntry& e : entries) {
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

// The Draw phase, registered once for the process (systems outlive resets).
[[maybe_unused]] const bool kRegistered = [] {
    Engine::AddSystem(FramePhase::Draw, [] { Drawing::RefreshLayout(); }, -100);
    Engine::AddSystem(FramePhase::Draw, [] { BuildInto(S().list, S().entries, S().mesh, S().pool); }, 0);
    Engine::AddSystem(FramePhase::Draw, [] { Overlay::RunFrame(S().list.overlay); }, 100);
    Engine::AddSystem(FramePhase::Draw, [] { S().backend->Render(S().list); }, 200);
    return true;
}();

}  // namespace

const DrawList& Drawing::Current() { return S().list; }

void Drawing::Build(DrawList& out) {
    std::vector<OrderEntry> entries;
    std::vector<UIVertex> mesh;
    VertexPool pool;
    BuildInto(out, entries, mesh, pool);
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
