#include "engine/ui/DrawOrder.h"

#include <algorithm>
#include <bit>

#include "engine/core/MovedTransforms.h"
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

namespace {

// What the walk carries down to an object from above it.
struct WalkState {
    int entry = -1;  // index of the canvas entry graphics go to
    Canvas* canvas = nullptr;
    CanvasGroup::State group;
    bool hitTestable = false;
    bool worldSpace = false;
    bool clipped = false;
    Rect clip;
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

bool SameState(const WalkState& a, const WalkState& b) {
    // The entry's index may differ between walks; whether there is one may not.
    return (a.entry >= 0) == (b.entry >= 0) && a.canvas == b.canvas && a.group.alpha == b.group.alpha &&
           a.group.interactable == b.group.interactable && a.group.blocksRaycasts == b.group.blocksRaycasts &&
           a.hitTestable == b.hitTestable && a.worldSpace == b.worldSpace && a.clipped == b.clipped &&
           (!a.clipped || a.clip == b.clip);
}

// One active object of a walk, in walk order (its place is its hierarchy index), with what its
// subtree added: entries made in it, and graphics added to the entry it was visited under.
struct Visited {
    const GameObject* go = nullptr;
    uint32_t end = 0;                           // the place after its subtree
    uint32_t firstEntry = 0, endEntry = 0;      // entries made in the subtree, in making order
    uint32_t firstGraphic = 0, endGraphic = 0;  // in.entry's graphics added by the subtree
    bool clips = false;                         // a rect mask in the subtree cut a clip
    WalkState in;                               // the state it was visited with
};

// A walk: entries in the order they were made (sorted afterwards), and its visits. Once sorted,
// the graphics of each entry live in the sorted list (see Sorted).
struct Walk {
    std::vector<OrderEntry> made;
    std::vector<Visited> visits;
    const std::vector<OrderEntry>* sorted = nullptr;  // where the graphics went, if they did
    std::vector<uint32_t> sortedAt;                   // per made entry, its place in sorted
    uint64_t epoch = 0;  // started before the walk (SceneVersion::StartEpoch)
    uint64_t placement = 0;
    uint64_t structure = 0;  // SceneVersion::Structure() of the walk
    bool clips = false;      // a rect mask cut a clip
    std::vector<std::vector<GraphicEntry>> storage;  // graphics lists of cleared entries, for new ones
    void Clear() {
        for (OrderEntry& e : made) {
            e.graphics.clear();
            storage.push_back(std::move(e.graphics));
        }
        made.clear();
        visits.clear();
        sorted = nullptr;
        clips = false;
    }
    // A new entry made, its graphics list taken from the storage.
    OrderEntry& Make() {
        OrderEntry& e = made.emplace_back();
        if (!storage.empty()) {
            e.graphics = std::move(storage.back());
            storage.pop_back();
        }
        return e;
    }
    const std::vector<GraphicEntry>& GraphicsOf(uint32_t madeEntry) const {
        return sorted ? (*sorted)[sortedAt[madeEntry]].graphics : made[madeEntry].graphics;
    }
};

constexpr uint32_t kNone = UINT32_MAX;

// Walks the scene into a Walk. Given the last walk, a subtree that did not change since (no
// structure change below it, visited with the same state, and no rect mask in it whose place may
// have moved) is copied from it with its graphics' world maps read again, instead of walked.
class Walker {
public:
    // dirty: objects whose subtrees are walked again although unchanged by structure, sorted.
    Walker(Walk& out, const Walk* last, const std::vector<const GameObject*>& dirty)
        : out_(out), last_(last), dirty_(dirty), view_(Camera::MainView()) {
        placementMoved_ = !last || last->placement != SceneVersion::Placement();
    }

    // Returns whether a rect mask in the root's tree cut a clip.
    bool Root(GameObject* root) { return Visit(root, {}, Find(rootCursor_, 0, last_ ? uint32_t(last_->visits.size()) : 0, root)); }

private:
    // The visit of go in the last walk, among the visits [first, end) of siblings, looking on from
    // the last match first (siblings keep their order, mostly).
    uint32_t Find(uint32_t& cursor, uint32_t first, uint32_t end, const GameObject* go) const {
        if (!last_ || first >= end) return kNone;
        const auto& v = last_->visits;
        if (cursor < first || cursor > end) cursor = first;
        for (uint32_t k = cursor; k < end; k = v[k].end)
            if (v[k].go == go) return cursor = v[k].end, k;
        for (uint32_t k = first; k < cursor; k = v[k].end)
            if (v[k].go == go) return cursor = v[k].end, k;
        return kNone;
    }

    bool Reusable(uint32_t was, const GameObject* go, const WalkState& st) const {
        if (was == kNone) return false;
        const Visited& v = last_->visits[was];
        return v.go == go && go->SubtreeChangedAt() <= last_->epoch && (!v.clips || !placementMoved_) && SameState(v.in, st) &&
               !std::binary_search(dirty_.begin(), dirty_.end(), go);
    }

    // Appends [first, last) of the last walk's graphics with their world maps read again.
    static void AppendRefreshed(std::vector<GraphicEntry>& into, const GraphicEntry* first, const GraphicEntry* last) {
        const size_t from = into.size();
        into.insert(into.end(), first, last);
        for (auto g = into.begin() + ptrdiff_t(from); g != into.end(); ++g) g->world = g->transform->WorldPlane();
    }

    // Copies the last walk's visit `was` and its subtree, visited now with st.
    void Reuse(uint32_t was, const WalkState& st) {
        const Visited& r = last_->visits[was];
        const uint32_t at = uint32_t(out_.visits.size());
        const uint32_t entryShift = uint32_t(out_.made.size()) - r.firstEntry;
        uint32_t firstGraphic = 0;
        if (st.entry >= 0) {
            auto& into = out_.made[st.entry].graphics;
            firstGraphic = uint32_t(into.size());
            const GraphicEntry* from = last_->GraphicsOf(uint32_t(r.in.entry)).data();
            AppendRefreshed(into, from + r.firstGraphic, from + r.endGraphic);
        }
        for (uint32_t e = r.firstEntry; e < r.endEntry; ++e) {
            const OrderEntry& from = last_->made[e];
            OrderEntry& copy = out_.Make();
            copy.layer = from.layer;
            copy.order = from.order;
            copy.hierarchy = from.hierarchy - was + at;
            copy.canvas = from.canvas;
            copy.renderer = from.renderer;
            const auto& graphics = last_->GraphicsOf(e);
            AppendRefreshed(copy.graphics, graphics.data(), graphics.data() + graphics.size());
        }
        // The subtree's visits as they were, their places moved to where the copy lands.
        const int under = r.in.entry;
        const uint32_t graphicShift = firstGraphic - r.firstGraphic, placeShift = at - was;
        out_.visits.insert(out_.visits.end(), last_->visits.begin() + was, last_->visits.begin() + r.end);
        if (placeShift == 0 && entryShift == 0 && graphicShift == 0 && st.entry == under) return;  // in place
        for (auto v = out_.visits.begin() + at; v != out_.visits.end(); ++v) {
            v->end += placeShift;
            v->firstEntry += entryShift;
            v->endEntry += entryShift;
            if (v->in.entry == under) {  // graphics into the entry the copy was visited under
                v->in.entry = st.entry;
                v->firstGraphic += graphicShift;
                v->endGraphic += graphicShift;
            } else {  // into one made in the copied subtree
                v->in.entry += int(entryShift);
            }
        }
    }

    // Returns whether a rect mask in go's subtree cut a clip.
    bool Visit(GameObject* go, const WalkState& st, uint32_t was) {
        if (!go->activeSelf()) return false;
        if (Reusable(was, go, st)) {
            Reuse(was, st);
            return last_->visits[was].clips;
        }
        const uint32_t index = uint32_t(out_.visits.size());
        {
            Visited v;
            v.go = go;
            v.in = st;
            v.firstEntry = uint32_t(out_.made.size());
            v.firstGraphic = st.entry >= 0 ? uint32_t(out_.made[st.entry].graphics.size()) : 0;
            out_.visits.push_back(v);
        }
        const bool clips = VisitOwn(go, st, was, index);
        Visited& v = out_.visits[index];
        v.end = uint32_t(out_.visits.size());
        v.endEntry = uint32_t(out_.made.size());
        v.endGraphic = v.in.entry >= 0 ? uint32_t(out_.made[v.in.entry].graphics.size()) : 0;
        v.clips = clips;
        return clips;
    }

    // A canvas's or a renderer's entry, made at the visit `index`.
    OrderEntry& AddEntry(const std::string& layer, int order, uint32_t index) {
        OrderEntry& e = out_.Make();
        e.layer = SortingLayerValue(layer);
        e.order = order;
        e.hierarchy = index;
        return e;
    }

    bool VisitOwn(GameObject* go, WalkState st, uint32_t was, uint32_t index) {
        auto& comps = go->components();
        const Mask* hiddenMaskGraphic = nullptr;
        uint32_t kinds = 0;
        for (auto& c : comps) {
            uint32_t k = UiKindOf(*c);
            if (!k) continue;
            if (!c->enabled()) {
                if (k & kUiCanvas) return false;  // a disabled canvas hides its tree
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
                    AddEntry(canvas->sortingLayerName, canvas->sortingOrder, index).canvas = canvas;
                    st.entry = int(out_.made.size()) - 1;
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
        bool clips = false;
        if (kinds & (kUiRenderer | kUiGraphic | kUiRectMask)) {
            for (auto& c : comps) {
                uint32_t k = UiKindOf(*c);
                if (!(k & (kUiRenderer | kUiGraphic)) || !c->enabled()) continue;
                if (k & kUiRenderer) {
                    auto* r = static_cast<Renderer*>(c.get());
                    AddEntry(r->sortingLayerName, r->sortingOrder, index).renderer = r;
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
                    ge.transform = go->transform();
                    ge.world = ge.transform->WorldPlane();
                    out_.made[st.entry].graphics.push_back(ge);
                }
            }
            for (auto& c : comps) {
                if (!c->enabled() || !(UiKindOf(*c) & kUiRectMask)) continue;
                if (auto* rt = RectTransform::Of(go)) {
                    Rect r = ReferenceRect(*rt, st.worldSpace, view_);
                    st.clip = st.clipped ? Intersect(st.clip, r) : r;
                    st.clipped = true;
                    clips = true;
                }
            }
        }
        uint32_t cursor = was == kNone ? 0 : was + 1;
        const uint32_t first = cursor, end = was == kNone ? 0 : last_->visits[was].end;
        for (size_t i = 0; i < go->children().size(); ++i) {
            GameObject* child = go->children()[i].get();
            clips |= Visit(child, st, Find(cursor, first, end, child));
        }
        return clips;
    }

    Walk& out_;
    const Walk* last_;
    const std::vector<const GameObject*>& dirty_;
    Camera::View view_;
    bool placementMoved_ = true;
    uint32_t rootCursor_ = 0;
};

// The trees a walk visits, in walking order: the roots of the live scenes that hold a canvas or a
// renderer (the other trees cannot add entries, so they are not walked). The order of what is
// walked does not change, so neither do ties between entries. The list holds until the next call.
const std::vector<GameObject*>& WantedRoots() {
    auto& world = World::Get();
    thread_local std::vector<const GameObject*> holding;
    thread_local std::vector<GameObject*> roots;
    holding.clear();
    roots.clear();
    for (uint32_t kind : {uint32_t(kUiCanvas), uint32_t(kUiRenderer)})
        for (uint32_t place : world.ComponentsOfKind(kind))
            if (Component* c = world.components()[place]) {
                const GameObject* root = c->gameObject();
                while (root->parent()) root = root->parent();
                holding.push_back(root);
            }
    if (holding.empty()) return roots;
    std::sort(holding.begin(), holding.end());
    holding.erase(std::unique(holding.begin(), holding.end()), holding.end());
    for (Scene* scene : world.LiveScenes()) {
        if (!scene) continue;
        for (auto& root : scene->roots())
            if (std::binary_search(holding.begin(), holding.end(), root.get())) roots.push_back(root.get());
    }
    return roots;
}

// Walks the live scenes into out, reusing what it can of last (null: nothing) but the subtrees
// of the dirty objects (sorted).
void WalkScenes(Walk& out, const Walk* last, const std::vector<GameObject*>& roots,
                const std::vector<const GameObject*>& dirty = {}) {
    out.Clear();
    out.epoch = SceneVersion::StartEpoch();
    out.placement = SceneVersion::Placement();
    out.structure = SceneVersion::Structure();
    Walker walker(out, last, dirty);
    for (GameObject* root : roots) out.clips |= walker.Root(root);
}

// Whether a walk visits the same trees a walk now would, none of them changed by structure since:
// the structure changed only in trees that hold no canvas and no renderer.
bool SameTrees(const Walk& walk, const std::vector<GameObject*>& roots) {
    uint32_t at = 0;
    for (GameObject* root : roots) {
        if (!root->activeSelf()) continue;  // not visited
        if (at == walk.visits.size() || walk.visits[at].go != root || root->SubtreeChangedAt() > walk.epoch) return false;
        at = walk.visits[at].end;
    }
    return at == walk.visits.size();
}

// The entries of a walk in drawing order: by sorting layer, then sorting order, then making order.
// The graphics are handed over to out, whose former storage goes back to the walk's entries.
void Sorted(Walk& walk, std::vector<OrderEntry>& out) {
    auto& made = walk.made;
    thread_local std::vector<uint32_t> order;
    order.resize(made.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        if (made[a].layer != made[b].layer) return made[a].layer < made[b].layer;
        return made[a].order < made[b].order;
    });
    out.resize(made.size());
    walk.sortedAt.resize(made.size());
    for (uint32_t i = 0; i < order.size(); ++i) {
        OrderEntry& from = made[order[i]];
        OrderEntry& to = out[i];
        to.layer = from.layer;
        to.order = from.order;
        to.hierarchy = from.hierarchy;
        to.canvas = from.canvas;
        to.renderer = from.renderer;
        to.graphics.swap(from.graphics);
        from.graphics.clear();
        walk.sortedAt[order[i]] = i;
    }
    walk.sorted = &out;
}

}  // namespace

void DrawOrder::Collect(std::vector<OrderEntry>& out) {
    Walk walk;
    WalkScenes(walk, nullptr, WantedRoots());
    Sorted(walk, out);
}

namespace {

// The values of canvases, canvas groups, masks, renderers and the main camera the walk reads
// and no counter sees change (public fields), each component's after the one before.
struct Values {
    std::vector<uint32_t> values;
    std::vector<const Component*> owners;  // per component read, in reading order (null: the camera)
    std::vector<uint32_t> ends;            // the end of each one's values
    bool operator==(const Values&) const = default;
    void Clear() {
        values.clear();
        owners.clear();
        ends.clear();
    }
    void Put(uint32_t v) { values.push_back(v); }
    void Put(float v) { values.push_back(std::bit_cast<uint32_t>(v)); }
    void Close(const Component* owner) {
        owners.push_back(owner);
        ends.push_back(uint32_t(values.size()));
    }
};

struct OrderCache {
    std::vector<OrderEntry> entries;
    Walk walk, spare;  // the last walk, and the one before it (storage for the next)
    uint64_t placement = 0;  // SceneVersion::Placement() of the walk; 0: none yet
    Values read, scratch;  // the public values the walk read, and the ones read now
    std::vector<const GameObject*> dirty;
    MovedTransforms moved;                  // what moved since the world maps were read, by orders
    std::vector<GraphicEntry*> movedItems;  // the graphics of entries, as moved numbers them
    uint64_t walks = 1;   // grows whenever entries hold a new walk or new world maps (or were dropped)
    uint64_t orders = 1;  // grows whenever entries hold a new walk (or were dropped)
};

OrderCache& Cache() {
    static OrderCache c;
    return c;
}

ENGINE_ON_RESET(EngineDrawOrder) {
    Cache().entries.clear();
    Cache().walk.Clear();
    Cache().spare.Clear();
    Cache().placement = 0;
    ++Cache().walks;
    ++Cache().orders;
}

void ReadValues(Values& out) {
    out.Clear();
    auto& world = World::Get();
    const auto& all = world.components();
    for (uint32_t place : world.ComponentsOfKind(kUiCanvas))
        if (auto* c = static_cast<const Canvas*>(all[place])) {
            out.Put(uint32_t(c->renderMode));
            out.Put(uint32_t(c->sortingOrder));
            out.Put(uint32_t(c->overrideSorting));
            out.Put(uint32_t(SortingLayerValue(c->sortingLayerName)));
            out.Close(c);
        }
    for (uint32_t place : world.ComponentsOfKind(kUiCanvasGroup))
        if (auto* g = static_cast<const CanvasGroup*>(all[place])) {
            out.Put(g->alpha);
            out.Put(uint32_t(g->interactable) | uint32_t(g->blocksRaycasts) << 1 | uint32_t(g->ignoreParentGroups) << 2);
            out.Close(g);
        }
    for (uint32_t place : world.ComponentsOfKind(kUiMask))
        if (auto* m = dynamic_cast<const Mask*>(all[place])) {
            out.Put(uint32_t(m->showMaskGraphic));
            out.Close(m);
        }
    for (uint32_t place : world.ComponentsOfKind(kUiRenderer))
        if (auto* r = static_cast<const Renderer*>(all[place])) {
            out.Put(uint32_t(r->sortingOrder));
            out.Put(uint32_t(SortingLayerValue(r->sortingLayerName)));
            out.Close(r);
        }
    Camera::View v = Camera::MainView();
    for (float f : {v.position.x, v.position.y, v.orthographicSize, v.background.r, v.background.g, v.background.b,
                    v.background.a})
        out.Put(f);
    out.Close(nullptr);
}

// The objects whose values differ between was and now, with their ancestors, sorted; false when
// the two cannot be told apart per component (other components read, or the camera changed).
bool DirtyObjects(const Values& was, const Values& now, std::vector<const GameObject*>& out) {
    out.clear();
    if (was.owners != now.owners || was.ends != now.ends) return false;
    for (size_t i = 0, from = 0; i < now.owners.size(); from = now.ends[i++]) {
        if (std::equal(now.values.begin() + from, now.values.begin() + now.ends[i], was.values.begin() + from)) continue;
        if (!now.owners[i]) return false;
        for (const GameObject* g = now.owners[i]->gameObject(); g; g = g->parent()) out.push_back(g);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// The entries' world maps read again where their transforms may have moved since they were read.
void RefreshWorldMaps(OrderCache& c) {
    auto read = [](GraphicEntry& g) { g.world = g.transform->WorldPlane(); };
    size_t graphics = 0;
    for (const OrderEntry& e : c.entries) graphics += e.graphics.size();
    auto index = [&](auto&& add) {
        c.movedItems.clear();
        for (OrderEntry& e : c.entries)
            for (GraphicEntry& g : e.graphics) {
                add(g.transform, uint32_t(c.movedItems.size()));
                c.movedItems.push_back(&g);
            }
    };
    if (c.moved.Follow(c.orders, graphics, index, [&](uint32_t i) { read(*c.movedItems[i]); })) return;
    for (OrderEntry& e : c.entries)
        for (GraphicEntry& g : e.graphics) read(g);
}

}  // namespace

const std::vector<OrderEntry>& DrawOrder::Current() {
    OrderCache& c = Cache();
    ReadValues(c.scratch);
    const bool values = c.scratch == c.read;
    if (c.placement == SceneVersion::Placement() && values) return c.entries;
    ++c.walks;
    // The trees to walk, found once for this call (nothing changes the scene before the walk).
    const std::vector<GameObject*>* roots = nullptr;
    auto wanted = [&]() -> const std::vector<GameObject*>& { return *(roots ? roots : (roots = &WantedRoots())); };
    if (values && c.placement && !c.walk.clips &&
        (c.walk.structure == SceneVersion::Structure() || SameTrees(c.walk, wanted()))) {
        // Only placements changed in the trees walked, and no clip depends on one: the walk stands
        // but for the world maps, read again in place from the ones the transforms keep (those of
        // the transforms that dropped theirs since the last read, when the journal tells them).
        RefreshWorldMaps(c);
        if (c.walk.structure != SceneVersion::Structure()) {
            c.walk.structure = SceneVersion::Structure();
            c.walk.epoch = SceneVersion::StartEpoch();
        }
        c.placement = SceneVersion::Placement();
        return c.entries;
    }
    // The subtrees of the components whose values changed are walked again; when the change
    // cannot be placed (the camera's, or the components read differ), nothing is reused.
    ++c.orders;
    if (values) c.dirty.clear();
    const bool reuse = c.placement && (values || DirtyObjects(c.read, c.scratch, c.dirty));
    WalkScenes(c.spare, reuse ? &c.walk : nullptr, wanted(), c.dirty);
    std::swap(c.walk, c.spare);
    Sorted(c.walk, c.entries);
    // Reading values walks no hierarchy, so the counter after the walk is the one it saw.
    c.placement = SceneVersion::Placement();
    std::swap(c.read, c.scratch);
    return c.entries;
}

uint64_t DrawOrder::Walks() { return Cache().walks; }

uint64_t DrawOrder::Orders() { return Cache().orders; }

}  // namespace engine
