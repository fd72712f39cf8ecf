#include "engine/ui/DrawOrder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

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
    int inPlace = -1;  // its InPlace, if it keeps its list in place (see Walker)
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

// The transforms whose kept values were dropped since a moment (Transform's journal), as a
// filter: a world map read from a transform at that moment still holds unless the filter lets
// the transform through (one let through by mistake costs a read only). All of them go through
// when the journal no longer holds every drop, or holds too many for the filter to tell apart.
class DroppedSince {
public:
    void Read(uint64_t since) {
        constexpr uint64_t kMost = 256;
        const uint64_t count = Transform::DropCount() - since;
        any_ = count != 0;
        all_ = count > kMost;
        if (!any_ || all_) return;
        slots_.fill(0);
        all_ = !Transform::ForEachDroppedSince(since, [&](const Transform* t) { slots_[Slot(t)] = 1; });
    }
    // Reads the world map again of each graphic in [g, end) whose transform may have moved.
    void Refresh(GraphicEntry* g, GraphicEntry* const end) const {
        if (!any_) return;
        if (all_) {
            for (; g != end; ++g) g->world = g->transform->WorldPlane();
            return;
        }
        const uint8_t* const slots = slots_.data();
        for (; g != end; ++g)
            if (slots[Slot(g->transform)]) g->world = g->transform->WorldPlane();
    }

private:
    // Transforms are far apart in memory (each in an object of its own), so their addresses'
    // low bits above the allocation grain spread them well enough.
    static constexpr size_t kSlots = 1024;
    static size_t Slot(const Transform* t) { return size_t(reinterpret_cast<uintptr_t>(t) >> 5) & (kSlots - 1); }
    std::array<uint8_t, kSlots> slots_{};
    bool any_ = true, all_ = true;
};

// The walk states visits were made with, each kept once under a number that holds from one walk
// to the next, so that a visit names its state by that number and a copied subtree's visits stay
// as they were. Two states share a number when their bytes agree (which entry graphics go to
// counts only as whether there is one), so a subtree is copied only where a walk now would give
// its graphics the very same values.
class StatePool {
public:
    uint32_t Id(const WalkState& st) {
        const Key key = KeyOf(st);
        if (last_ == kNoId || !(keys_[last_] == key)) last_ = Intern(key);
        return last_;
    }
    size_t size() const { return keys_.size(); }
    void Clear() {
        keys_.clear();
        table_.clear();
        last_ = kNoId;
    }
    // Keeps only the states the visits name, renumbered.
    template <class Visits>
    void KeepOnly(Visits& visits) {
        std::vector<Key> was;
        was.swap(keys_);
        Clear();
        std::vector<uint32_t> renumbered(was.size(), kNoId);
        for (auto& v : visits) {
            uint32_t& to = renumbered[v.state];
            if (to == kNoId) to = Intern(was[v.state]);
            v.state = to;
        }
    }

private:
    static constexpr uint32_t kNoId = UINT32_MAX;
    struct Key {
        const Canvas* canvas;
        uint32_t alpha, clip[4];
        uint32_t flags;
        bool operator==(const Key&) const = default;
        size_t Hash() const {
            uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(canvas)) * 0x9E3779B97F4A7C15ull;
            for (uint32_t w : {alpha, clip[0], clip[1], clip[2], clip[3], flags}) h = (h ^ w) * 0x100000001B3ull;
            return size_t(h ^ h >> 29);
        }
    };
    static Key KeyOf(const WalkState& st) {
        return {st.canvas,
                std::bit_cast<uint32_t>(st.group.alpha),
                {std::bit_cast<uint32_t>(st.clip.x), std::bit_cast<uint32_t>(st.clip.y), std::bit_cast<uint32_t>(st.clip.width),
                 std::bit_cast<uint32_t>(st.clip.height)},
                uint32_t(st.entry >= 0) | uint32_t(st.group.interactable) << 1 | uint32_t(st.group.blocksRaycasts) << 2 |
                    uint32_t(st.hitTestable) << 3 | uint32_t(st.worldSpace) << 4 | uint32_t(st.clipped) << 5};
    }
    uint32_t Intern(const Key& key) {
        if (table_.size() < 2 * keys_.size() + 16) Grow();
        const size_t mask = table_.size() - 1;
        for (size_t at = key.Hash() & mask;; at = (at + 1) & mask) {
            if (table_[at] == kNoId) {
                table_[at] = uint32_t(keys_.size());
                keys_.push_back(key);
                return table_[at];
            }
            if (keys_[table_[at]] == key) return table_[at];
        }
    }
    void Grow() {
        table_.assign(std::bit_ceil(4 * keys_.size() + 32), kNoId);
        const size_t mask = table_.size() - 1;
        for (uint32_t id = 0; id < keys_.size(); ++id) {
            size_t at = keys_[id].Hash() & mask;
            while (table_[at] != kNoId) at = (at + 1) & mask;
            table_[at] = id;
        }
    }
    std::vector<Key> keys_;
    std::vector<uint32_t> table_;  // open addressing: a key's number, or kNoId
    uint32_t last_ = kNoId;        // the number given last (siblings mostly share their state)
};

// One active object of a walk, in walk order (its place is its hierarchy index), with what its
// subtree added, as counts: a subtree's visits are the same wherever in a walk it stands.
struct Visited {
    const GameObject* go;
    uint32_t size;      // visits in its subtree, itself included
    uint32_t entries;   // entries made in the subtree, the visit's own ones first
    uint32_t graphics;  // graphics the subtree added to the entry it was visited under
    uint32_t state : 31;  // the state it was visited with (StatePool)
    uint32_t clips : 1;   // a rect mask in the subtree cut a clip
};
static_assert(std::is_trivial_v<Visited>, "visits are copied as bytes");

constexpr uint32_t kNone = UINT32_MAX;

// Where a visit of the last walk stands in it: its place, where its entries start, and where its
// graphics start in the entry it was visited under (entry; -1: none).
struct LastPlace {
    const GameObject* go = nullptr;
    uint32_t visit = kNone;
    uint32_t firstEntry = 0, firstGraphic = 0;
    int entry = -1;
};

// A canvas entry made again at the visit that made the last walk's entry of the same canvas keeps
// its graphics in that entry's list, so that what stays where it was is neither copied nor moved:
// while the walk lasts, the entry is noted as pieces, ranges of the last walk's list (read as it
// was until the walk is done) and graphics added anew, and is put together once the walk is done.
struct InPlace {
    struct Piece {
        uint32_t at;     // where the piece starts in the last walk's list, or in added
        uint32_t count;
        bool kept;       // a range of the last walk's list
        uint32_t to;     // where it goes (set when put together)
    };
    uint32_t entry = 0;  // the entry made (in the walk's made)
    uint32_t from = 0;   // the last walk's entry whose list it takes
    uint32_t count = 0;  // graphics noted so far
    std::vector<Piece> pieces;
    std::vector<GraphicEntry> added;
    void Start(uint32_t made, uint32_t lastEntry) {
        entry = made, from = lastEntry, count = 0;
        pieces.clear();
        added.clear();
    }
    void Keep(uint32_t at, uint32_t n) {
        if (!pieces.empty() && pieces.back().kept && pieces.back().at + pieces.back().count == at) pieces.back().count += n;
        else pieces.push_back({at, n, true, 0});
        count += n;
    }
    // Room for n graphics added after the ones noted.
    GraphicEntry* Add(uint32_t n) {
        if (!pieces.empty() && !pieces.back().kept) pieces.back().count += n;
        else pieces.push_back({uint32_t(added.size()), n, false, 0});
        count += n;
        added.resize(added.size() + n);
        return added.data() + added.size() - n;
    }
};
static_assert(std::is_trivially_copyable_v<GraphicEntry>, "graphics are moved within a list as bytes");

// A walk: entries in the order they were made (sorted afterwards), and its visits. Once sorted,
// the graphics of each entry live in the sorted list (see Sorted).
struct Walk {
    std::vector<OrderEntry> made;
    std::vector<Visited> visits;
    std::vector<OrderEntry>* sorted = nullptr;  // where the graphics went, if they did
    std::vector<uint32_t> sortedAt;             // per made entry, its place in sorted
    uint64_t epoch = 0;  // started before the walk (SceneVersion::StartEpoch)
    uint64_t placement = 0;
    uint64_t structure = 0;  // SceneVersion::Structure() of the walk
    uint64_t order = GraphicEntry::kNoOrder;  // DrawOrder::Orders() the walk is handed out as
    bool clips = false;      // a rect mask cut a clip
    std::vector<std::vector<GraphicEntry>> storage;  // graphics lists of cleared entries, for new ones
    std::vector<LastPlace> places;                   // the Walker's, kept for its storage
    std::vector<InPlace> inPlace;                    // the Walker's, kept for their storage
    void Clear() {
        for (OrderEntry& e : made)
            if (e.graphics.capacity()) {
                e.graphics.clear();
                storage.push_back(std::move(e.graphics));
            }
        made.clear();
        visits.clear();
        sorted = nullptr;
        clips = false;
    }
    // A new entry made; one that graphics will be added to takes the roomiest list of the storage
    // (a walk's first canvas holds most graphics, so its list seldom grows).
    OrderEntry& Make(bool graphics) {
        OrderEntry& e = made.emplace_back();
        if (graphics && !storage.empty()) {
            auto roomiest = std::max_element(storage.begin(), storage.end(),
                                             [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
            std::swap(*roomiest, storage.back());
            e.graphics = std::move(storage.back());
            storage.pop_back();
        }
        return e;
    }
    std::vector<GraphicEntry>& GraphicsOf(uint32_t madeEntry) {
        return sorted ? (*sorted)[sortedAt[madeEntry]].graphics : made[madeEntry].graphics;
    }
};

// Walks the scene into a Walk. Given the last walk, a subtree that did not change since (no
// structure change below it, visited with the same state, and no rect mask in it whose place may
// have moved) is copied from it with its graphics' world maps read again, instead of walked: its
// visits as they are, the entries made in it with the graphics lists they had.
class Walker {
public:
    // dirty: objects whose subtrees are walked again although unchanged by structure, sorted;
    // moved: the transforms that may have moved since the last walk's world maps were read.
    // The last walk's entries give up the graphics lists of the ones copied.
    Walker(Walk& out, Walk* last, StatePool& states, const std::vector<const GameObject*>& dirty, const DroppedSince& moved)
        : out_(out), last_(last), states_(states), dirty_(dirty), moved_(moved), view_(Camera::MainView()),
          lastChildren_(out.places), inPlace_(out.inPlace) {
        lastChildren_.clear();
        placementMoved_ = !last || last->placement != SceneVersion::Placement();
        rootState_ = states_.Id({});
        if (last_) PlaceChildren(0, uint32_t(last_->visits.size()));  // the last walk's roots
        rootsEnd_ = uint32_t(lastChildren_.size());
    }

    // Returns whether a rect mask in the root's tree cut a clip.
    bool Root(GameObject* root) {
        if (!root->activeSelf()) return false;
        const LastPlace was = rootsEnd_ ? Find(rootCursor_, 0, rootsEnd_, root, {}) : LastPlace{};
        if (Reusable(was, root, rootState_)) {
            const Visited& r = last_->visits[was.visit];
            Reuse(was, r.size, r.entries, r.graphics, {});
            return r.clips;
        }
        return Visit(root, {}, rootState_, was);
    }

    // Puts together the entries noted in place, once every root is walked.
    void Finish() {
        for (uint32_t i = 0; i < inPlaceUsed_; ++i) PutTogether(inPlace_[i]);
        inPlaceUsed_ = 0;
    }

private:
    void PutTogether(InPlace& in) {
        std::vector<GraphicEntry>& list = out_.made[in.entry].graphics;
        list.swap(last_->GraphicsOf(in.from));
        auto& pieces = in.pieces;
        const GraphicEntry* const added = in.added.data();
        uint32_t to = 0, end = 0;
        bool ascending = true;
        for (InPlace::Piece& p : pieces) {
            p.to = to, to += p.count;
            if (p.kept) ascending = ascending && p.at >= end, end = p.at + p.count;
        }
        if (!ascending) {  // siblings reordered: put together in a list of its own
            std::vector<GraphicEntry> built;
            built.reserve(in.count);
            for (const InPlace::Piece& p : pieces) {
                const GraphicEntry* from = (p.kept ? list.data() : added) + p.at;
                built.insert(built.end(), from, from + p.count);
            }
            list.swap(built);
            built.clear();
            if (built.capacity()) out_.storage.push_back(std::move(built));
        } else {
            // Kept pieces move to their places, those moving down in order and those moving up
            // from the last, so that none is written over before it moved; added ones go in last.
            if (to > list.size()) list.resize(to);
            GraphicEntry* const data = list.data();
            for (const InPlace::Piece& p : pieces)
                if (p.kept && p.to < p.at) std::memmove(data + p.to, data + p.at, p.count * sizeof(GraphicEntry));
            for (auto p = pieces.rbegin(); p != pieces.rend(); ++p)
                if (p->kept && p->to > p->at) std::memmove(data + p->to, data + p->at, p->count * sizeof(GraphicEntry));
            for (const InPlace::Piece& p : pieces)
                if (!p.kept) std::memcpy(data + p.to, added + p.at, p.count * sizeof(GraphicEntry));
            list.resize(to);
        }
        for (const InPlace::Piece& p : pieces)
            if (p.kept) RefreshWorld(list.data() + p.to, list.data() + p.to + p.count);
    }

    // The visit of go in the last walk among lastChildren_[first, end) (siblings), looking on from
    // the last match first (siblings keep their order, mostly), placed from where they start.
    LastPlace Find(uint32_t& cursor, uint32_t first, uint32_t end, const GameObject* go, const LastPlace& start) const {
        if (cursor < first || cursor > end) cursor = first;
        uint32_t k = cursor;
        while (k < end && lastChildren_[k].go != go) ++k;
        if (k == end) {
            k = first;
            while (k < cursor && lastChildren_[k].go != go) ++k;
            if (k == cursor) return {};
        }
        cursor = k + 1;
        LastPlace p = lastChildren_[k];
        p.firstEntry += start.firstEntry;
        p.firstGraphic += start.firstGraphic;
        p.entry = start.entry;
        return p;
    }

    bool Reusable(const LastPlace& was, const GameObject* go, uint32_t state) const {
        if (was.visit == kNone) return false;
        const Visited& v = last_->visits[was.visit];
        return v.go == go && go->SubtreeChangedAt() <= last_->epoch && (!v.clips || !placementMoved_) && v.state == state &&
               (dirty_.empty() || !std::binary_search(dirty_.begin(), dirty_.end(), go));
    }

    // The world maps of graphics copied from the last walk, read again where they may have moved.
    void RefreshWorld(GraphicEntry* g, GraphicEntry* end) const { moved_.Refresh(g, end); }

    // Appends [first, last) with their world maps read again.
    void AppendRefreshed(std::vector<GraphicEntry>& into, const GraphicEntry* first, const GraphicEntry* last) {
        const size_t from = into.size();
        into.insert(into.end(), first, last);
        RefreshWorld(into.data() + from, into.data() + into.size());
    }

    // Copies the last walk's visits [was, was + visits) (whole subtrees of siblings, which made
    // the entries and the graphics counted from was on), visited now with st.
    void Reuse(const LastPlace& was, uint32_t visits, uint32_t entries, uint32_t graphics, const WalkState& st) {
        const uint32_t at = uint32_t(out_.visits.size());
        if (st.entry >= 0 && graphics) {
            const GraphicEntry* copied = last_->GraphicsOf(uint32_t(was.entry)).data() + was.firstGraphic;
            InPlace* in = InPlaceOf(st);
            if (!in) {
                AppendRefreshed(out_.made[size_t(st.entry)].graphics, copied, copied + graphics);
            } else if (uint32_t(was.entry) == in->from) {
                in->Keep(was.firstGraphic, graphics);
            } else {
                GraphicEntry* into = in->Add(graphics);
                std::copy(copied, copied + graphics, into);
                RefreshWorld(into, into + graphics);
            }
        }
        // The entries made in the subtrees hold only their graphics: their lists move over whole.
        for (uint32_t e = was.firstEntry; e < was.firstEntry + entries; ++e) {
            const OrderEntry& from = last_->made[e];
            OrderEntry& copy = out_.Make(false);
            copy.layer = from.layer;
            copy.order = from.order;
            copy.hierarchy = from.hierarchy - was.visit + at;
            copy.canvas = from.canvas;
            copy.renderer = from.renderer;
            copy.graphics.swap(last_->GraphicsOf(e));
            RefreshWorld(copy.graphics.data(), copy.graphics.data() + copy.graphics.size());
        }
        out_.visits.insert(out_.visits.end(), last_->visits.begin() + was.visit, last_->visits.begin() + was.visit + visits);
    }

    // Walks go, active and not reusable. Returns whether a rect mask in go's subtree cut a clip.
    bool Visit(GameObject* go, const WalkState& st, uint32_t state, const LastPlace& was) {
        const uint32_t index = uint32_t(out_.visits.size());
        const uint32_t firstEntry = uint32_t(out_.made.size());
        const size_t firstGraphic = st.entry >= 0 ? GraphicsIn(st) : 0;
        out_.visits.push_back({go, 0, 0, 0, state, 0});
        const bool clips = VisitOwn(go, st, state, was);
        Visited& v = out_.visits[index];
        v.size = uint32_t(out_.visits.size()) - index;
        v.entries = uint32_t(out_.made.size()) - firstEntry;
        v.graphics = st.entry >= 0 ? uint32_t(GraphicsIn(st) - firstGraphic) : 0;
        v.clips = clips;
        return clips;
    }

    // Appends to lastChildren_ the last walk's sibling visits from first to end, placed from where
    // the first one's entries and graphics start. Returns what they made, in the same terms.
    LastPlace PlaceChildren(uint32_t first, uint32_t end) {
        LastPlace p;
        for (p.visit = first; p.visit < end; p.visit += last_->visits[p.visit].size) {
            const Visited& v = last_->visits[p.visit];
            p.go = v.go;
            lastChildren_.push_back(p);
            p.firstEntry += v.entries;
            p.firstGraphic += v.graphics;
        }
        return p;
    }

    // Appends to lastChildren_ where the children of the last walk's visit `was` stand in it, and
    // returns where their entries and graphics start (and the entry their graphics went to).
    LastPlace PlaceLastChildren(const LastPlace& was) {
        const Visited& v = last_->visits[was.visit];
        const LastPlace made = PlaceChildren(was.visit + 1, was.visit + v.size);
        // The visit's own entries come before its children's; theirs go to its last canvas entry,
        // or to the one it was visited under, after its own graphics.
        LastPlace start;
        start.firstEntry = was.firstEntry + v.entries - made.firstEntry;
        start.entry = was.entry;
        start.firstGraphic = was.firstGraphic + v.graphics - made.firstGraphic;
        for (uint32_t e = was.firstEntry; e < start.firstEntry; ++e)
            if (last_->made[e].canvas) {
                start.entry = int(e);
                start.firstGraphic = uint32_t(last_->GraphicsOf(e).size()) - made.firstGraphic;
            }
        return start;
    }

    // Returns the InPlace of the entry, for its walk state.
    int StartInPlace(uint32_t entry, uint32_t lastEntry) {
        if (inPlaceUsed_ == inPlace_.size()) inPlace_.emplace_back();
        inPlace_[inPlaceUsed_].Start(entry, lastEntry);
        return int(inPlaceUsed_++);
    }

    // The graphics the walk gave st's entry so far.
    size_t GraphicsIn(const WalkState& st) const {
        return st.inPlace >= 0 ? inPlace_[size_t(st.inPlace)].count : out_.made[size_t(st.entry)].graphics.size();
    }
    InPlace* InPlaceOf(const WalkState& st) { return st.inPlace >= 0 ? &inPlace_[size_t(st.inPlace)] : nullptr; }

    // A canvas's or a renderer's entry, made at the visit `index`.
    OrderEntry& AddEntry(const std::string& layer, int order, uint32_t index, bool canvas) {
        OrderEntry& e = out_.Make(canvas);
        e.layer = SortingLayerValue(layer);
        e.order = order;
        e.hierarchy = index;
        return e;
    }

    // from: what the walk carries down to go, and state its number. The children get them as
    // they are unless go's own components change them (a canvas, a canvas group, a cut clip).
    bool VisitOwn(GameObject* go, const WalkState& from, uint32_t state, const LastPlace& was) {
        const uint32_t index = uint32_t(out_.visits.size()) - 1;
        // An object that never had a component of a kind read here (as most inner nodes) adds nothing.
        constexpr uint32_t kRead = kUiCanvas | kUiCanvasGroup | kUiMask | kUiGraphic | kUiRenderer | kUiRectMask;
        using Components = std::span<const std::unique_ptr<Component>>;
        const Components comps = go->MayHaveKinds(kRead) ? Components(go->components()) : Components();
        std::optional<WalkState> own;  // from as go's components change it, once one does
        auto change = [&]() -> WalkState& { return own ? *own : own.emplace(from); };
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
                WalkState& st = change();
                if (g->ignoreParentGroups) st.group = {};
                st.group.alpha *= g->alpha;
                st.group.interactable = st.group.interactable && g->interactable;
                st.group.blocksRaycasts = st.group.blocksRaycasts && g->blocksRaycasts;
            } else if (k & kUiCanvas) {
                auto* canvas = static_cast<Canvas*>(c.get());
                WalkState& st = change();
                bool root = st.canvas == nullptr;
                if (root || canvas->overrideSorting) {
                    // An entry whose visit made one for this canvas last time takes over its list.
                    const bool takes = was.visit != kNone && last_->visits[was.visit].entries &&
                                       last_->made[was.firstEntry].canvas == canvas;
                    AddEntry(canvas->sortingLayerName, canvas->sortingOrder, index, !takes).canvas = canvas;
                    st.entry = int(out_.made.size()) - 1;
                    st.inPlace = takes ? StartInPlace(uint32_t(st.entry), was.firstEntry) : -1;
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
            const WalkState& st = own ? *own : from;
            for (auto& c : comps) {
                uint32_t k = UiKindOf(*c);
                if (!(k & (kUiRenderer | kUiGraphic)) || !c->enabled()) continue;
                if (k & kUiRenderer) {
                    auto* r = static_cast<Renderer*>(c.get());
                    AddEntry(r->sortingLayerName, r->sortingOrder, index, false).renderer = r;
                } else if (st.entry >= 0) {
                    auto* g = static_cast<Graphic*>(c.get());
                    GraphicEntry ge;
                    ge.graphic = g;
                    ge.graphicId = g->InstanceId();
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
                    ge.visitedAt = out_.order;
                    if (InPlace* in = InPlaceOf(st)) *in->Add(1) = ge;
                    else out_.made[size_t(st.entry)].graphics.push_back(ge);
                }
            }
            if (kinds & kUiRectMask)
                for (auto& c : comps) {
                    if (!c->enabled() || !(UiKindOf(*c) & kUiRectMask)) continue;
                    if (auto* rt = RectTransform::Of(go)) {
                        WalkState& cut = change();
                        Rect r = ReferenceRect(*rt, cut.worldSpace, view_);
                        cut.clip = cut.clipped ? Intersect(cut.clip, r) : r;
                        cut.clipped = true;
                        clips = true;
                    }
                }
        }
        const auto& children = go->children();
        if (children.empty()) return clips;
        const WalkState& st = own ? *own : from;
        if (own) state = states_.Id(st);
        const uint32_t first = uint32_t(lastChildren_.size());
        const LastPlace start = was.visit != kNone ? PlaceLastChildren(was) : LastPlace{};
        const uint32_t end = uint32_t(lastChildren_.size());
        uint32_t cursor = first;
        // Reusable children that stood side by side in the last walk are copied together.
        LastPlace run;
        uint32_t runVisits = 0, runEntries = 0, runGraphics = 0;
        auto flush = [&] {
            if (runVisits) Reuse(run, runVisits, runEntries, runGraphics, st);
            runVisits = 0;
        };
        for (size_t i = 0; i < children.size(); ++i) {
            GameObject* child = children[i].get();
            if (!child->activeSelf()) continue;
            const LastPlace was = first < end ? Find(cursor, first, end, child, start) : LastPlace{};
            if (Reusable(was, child, state)) {
                const Visited& r = last_->visits[was.visit];
                if (runVisits && was.visit != run.visit + runVisits) flush();
                if (!runVisits) run = was, runEntries = runGraphics = 0;
                runVisits += r.size;
                runEntries += r.entries;
                runGraphics += r.graphics;
                clips |= r.clips;
                continue;
            }
            flush();
            clips |= Visit(child, st, state, was);
        }
        flush();
        lastChildren_.resize(first);
        return clips;
    }

    Walk& out_;
    Walk* last_;
    StatePool& states_;
    const std::vector<const GameObject*>& dirty_;
    const DroppedSince& moved_;
    Camera::View view_;
    bool placementMoved_ = true;
    uint32_t rootState_ = 0;
    std::vector<LastPlace>& lastChildren_;  // the last walk's children of the visits being walked, a stack
    std::vector<InPlace>& inPlace_;
    uint32_t inPlaceUsed_ = 0;
    uint32_t rootsEnd_ = 0;                // lastChildren_ begins with the last walk's roots
    uint32_t rootCursor_ = 0;
};

// The trees a walk visits, in walking order: the roots of the live scenes that hold a canvas or a
// renderer (the other trees cannot add entries, so they are not walked). The order of what is
// walked does not change, so neither do ties between entries.
void FindWantedRoots(std::vector<GameObject*>& roots) {
    auto& world = World::Get();
    thread_local std::vector<const GameObject*> holding;
    holding.clear();
    roots.clear();
    // Components listed side by side are mostly siblings': a parent's root is climbed to once.
    const GameObject *lastUp = nullptr, *lastRoot = nullptr;
    for (uint32_t kind : {uint32_t(kUiCanvas), uint32_t(kUiRenderer)})
        for (uint32_t place : world.ComponentsOfKind(kind))
            if (Component* c = world.components()[place]) {
                const GameObject* root = c->gameObject();
                if (const GameObject* up = root->parent()) {
                    if (up != lastUp) {
                        lastUp = lastRoot = up;
                        while (lastRoot->parent()) lastRoot = lastRoot->parent();
                    }
                    root = lastRoot;
                }
                if (holding.empty() || holding.back() != root) holding.push_back(root);
            }
    if (holding.empty()) return;
    std::sort(holding.begin(), holding.end());
    holding.erase(std::unique(holding.begin(), holding.end()), holding.end());
    for (Scene* scene : world.LiveScenes()) {
        if (!scene) continue;
        for (auto& root : scene->roots())
            if (std::binary_search(holding.begin(), holding.end(), root.get())) roots.push_back(root.get());
    }
}

// FindWantedRoots' list, found again only after a canvas or renderer came or went, a parent link
// or the order of a scene's roots changed (SceneVersion::Links), or the live scenes changed:
// nothing else changes which roots hold one, nor their order. Holds until the next call.
const std::vector<GameObject*>& WantedRoots() {
    thread_local std::vector<GameObject*> roots;
    thread_local uint64_t links = 0, canvases = 0, renderers = 0;
    thread_local std::array<Scene*, 2> scenes{};
    const World& world = World::Get();
    const auto live = world.LiveScenes();
    if (links != SceneVersion::Links() || canvases != world.KindChanges(kUiCanvas) ||
        renderers != world.KindChanges(kUiRenderer) || scenes != live) {
        FindWantedRoots(roots);
        links = SceneVersion::Links();
        canvases = world.KindChanges(kUiCanvas);
        renderers = world.KindChanges(kUiRenderer);
        scenes = live;
    }
    return roots;
}

// Walks the live scenes into out, reusing what it can of last (null: nothing) but the subtrees
// of the dirty objects (sorted); states numbers the states of out's visits, and moved tells the
// transforms that may have moved since last's world maps were read.
void WalkScenes(Walk& out, Walk* last, StatePool& states, const std::vector<GameObject*>& roots, uint64_t order,
                const std::vector<const GameObject*>& dirty = {}, const DroppedSince& moved = {}) {
    out.Clear();
    out.order = order;
    out.epoch = SceneVersion::StartEpoch();
    out.placement = SceneVersion::Placement();
    out.structure = SceneVersion::Structure();
    Walker walker(out, last, states, dirty, moved);
    for (GameObject* root : roots) out.clips |= walker.Root(root);
    walker.Finish();
}

// Whether a walk visits the same trees a walk now would, none of them changed by structure since:
// the structure changed only in trees that hold no canvas and no renderer.
bool SameTrees(const Walk& walk, const std::vector<GameObject*>& roots) {
    uint32_t at = 0;
    for (GameObject* root : roots) {
        if (!root->activeSelf()) continue;  // not visited
        if (at == walk.visits.size() || walk.visits[at].go != root || root->SubtreeChangedAt() > walk.epoch) return false;
        at += walk.visits[at].size;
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
    auto before = [&](uint32_t a, uint32_t b) {
        if (made[a].layer != made[b].layer) return made[a].layer < made[b].layer;
        return made[a].order < made[b].order;
    };
    if (order.size() <= 16) {  // the usual few: inserted one by one, after their equals
        for (size_t i = 1; i < order.size(); ++i) {
            size_t j = i;
            for (; j > 0 && before(uint32_t(i), order[j - 1]); --j) order[j] = order[j - 1];
            order[j] = uint32_t(i);
        }
    } else {
        std::stable_sort(order.begin(), order.end(), before);
    }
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
    StatePool states;
    std::vector<GameObject*> roots;
    FindWantedRoots(roots);
    WalkScenes(walk, nullptr, states, roots, GraphicEntry::kNoOrder);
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
};

struct OrderCache {
    std::vector<OrderEntry> entries;
    Walk walk, spare;  // the last walk, and the one before it (storage for the next)
    StatePool states;  // of the last walk's visits (and of ones no longer visited)
    uint64_t placement = 0;  // SceneVersion::Placement() of the walk; 0: none yet
    uint64_t worldsAt = 0;   // Transform::DropCount() when the entries' world maps were last read
    DroppedSince dropped;    // the transforms dropped since worldsAt, when a call reads them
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
    Cache().states.Clear();
    Cache().placement = 0;
    ++Cache().walks;
    ++Cache().orders;
}

void ReadValues(Values& out) {
    auto& world = World::Get();
    const auto& all = world.components();
    const auto &canvases = world.ComponentsOfKind(kUiCanvas), &groups = world.ComponentsOfKind(kUiCanvasGroup),
               &masks = world.ComponentsOfKind(kUiMask), &renderers = world.ComponentsOfKind(kUiRenderer);
    // Written in place, room made first for every component listed (a place may read null).
    out.values.resize(4 * canvases.size() + 2 * groups.size() + masks.size() + 2 * renderers.size() + 7);
    out.owners.resize(canvases.size() + groups.size() + masks.size() + renderers.size() + 1);
    out.ends.resize(out.owners.size());
    uint32_t* const values = out.values.data();
    uint32_t* v = values;
    size_t read = 0;
    auto close = [&](const Component* owner) {
        out.owners[read] = owner;
        out.ends[read++] = uint32_t(v - values);
    };
    for (uint32_t place : canvases)
        if (auto* c = static_cast<const Canvas*>(all[place])) {
            *v++ = uint32_t(c->renderMode);
            *v++ = uint32_t(c->sortingOrder);
            *v++ = uint32_t(c->overrideSorting);
            *v++ = uint32_t(SortingLayerValue(c->sortingLayerName));
            close(c);
        }
    for (uint32_t place : groups)
        if (auto* g = static_cast<const CanvasGroup*>(all[place])) {
            *v++ = std::bit_cast<uint32_t>(g->alpha);
            *v++ = uint32_t(g->interactable) | uint32_t(g->blocksRaycasts) << 1 | uint32_t(g->ignoreParentGroups) << 2;
            close(g);
        }
    for (uint32_t place : masks)
        if (auto* m = dynamic_cast<const Mask*>(all[place])) {
            *v++ = uint32_t(m->showMaskGraphic);
            close(m);
        }
    for (uint32_t place : renderers)
        if (auto* r = static_cast<const Renderer*>(all[place])) {
            *v++ = uint32_t(r->sortingOrder);
            *v++ = uint32_t(SortingLayerValue(r->sortingLayerName));
            close(r);
        }
    Camera::View view = Camera::MainView();
    for (float f : {view.position.x, view.position.y, view.orthographicSize, view.background.r, view.background.g,
                    view.background.b, view.background.a})
        *v++ = std::bit_cast<uint32_t>(f);
    close(nullptr);
    out.values.resize(size_t(v - values));
    out.owners.resize(read);
    out.ends.resize(read);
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
    c.dropped.Read(c.worldsAt);
    for (OrderEntry& e : c.entries) c.dropped.Refresh(e.graphics.data(), e.graphics.data() + e.graphics.size());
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
        c.worldsAt = Transform::DropCount();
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
    if (reuse) c.dropped.Read(c.worldsAt);
    WalkScenes(c.spare, reuse ? &c.walk : nullptr, c.states, wanted(), c.orders, c.dirty, c.dropped);
    c.worldsAt = Transform::DropCount();
    std::swap(c.walk, c.spare);
    // States of visits gone pile up (a clip that moves makes new ones): dropped once they outnumber the walk's.
    if (c.states.size() > 2 * c.walk.visits.size() + 64) c.states.KeepOnly(c.walk.visits);
    Sorted(c.walk, c.entries);
    // Reading values walks no hierarchy, so the counter after the walk is the one it saw.
    c.placement = SceneVersion::Placement();
    std::swap(c.read, c.scratch);
    return c.entries;
}

uint64_t DrawOrder::Walks() { return Cache().walks; }

uint64_t DrawOrder::Orders() { return Cache().orders; }

}  // namespace engine
