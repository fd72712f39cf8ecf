#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine {
namespace {

constexpr int kMouse = -1;

// Where id's pointer is or would go in a list sorted by id.
template <class Pointers>
auto ById(Pointers& pointers, int id) {
    return std::lower_bound(pointers.begin(), pointers.end(), id, [](const auto& p, int key) { return p.id < key; });
}

ENGINE_ON_RESET(EngineEventSystem) { EventSystem::current().Reset(); }

[[maybe_unused]] const bool kRegistered =
    (Engine::AddSystem(FramePhase::Input, [] { EventSystem::current().Process(); }, 0), true);

}  // namespace

template <class I, class F>
bool EventSystem::Send(GameObject* go, const F& fn, bool knownActive) {
    bool any = ExecuteEvents::ExecuteKind(go, ExecuteEvents::DispatchOf<I>(fn), knownActive);
    if (any) hitCacheValid_ = false;  // a handler may have changed what is under the pointer
    return any;
}

template <class I, class F>
GameObject* EventSystem::SendUp(GameObject* go, const F& fn) {
    GameObject* target = ExecuteEvents::GetEventHandler<I>(go);
    if (target) Send<I>(target, fn, true);
    return target;
}

EventSystem& EventSystem::current() {
    static EventSystem system;
    return system;
}

void EventSystem::Reset() {
    mouse_ = Pointer();
    touches_.clear();
    selected_ = nullptr;
    observers_.clear();
    enabled = true;
    pixelDragThreshold = 10;
    hitCacheValid_ = false;
    inPass_ = false;
    candidates_.Clear();
    movedBit_.clear();
    newestId_ = 0;
    previous_.Clear();
    placed_.clear();
    markedAt_ = 0;
    candidatesWalk_ = 0;
    candidatesOrder_ = 0;
    moved_.Clear();
    grid_.Drop();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    selected_ = go;
    if (old) Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) Send<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

template <class F>
void EventSystem::ForEachHit(Vector2 point, F&& onHit) {
    // Within the pass, while no handler ran since the last hit test, nothing the hit test reads
    // can have changed; every call from outside the pass looks again. The layout is refreshed
    // first, and the drawing order of the last frame serves as long as nothing it depends on
    // changed.
    if (!hitCacheValid_ || !inPass_) {
        Drawing::RefreshLayout();
        const auto& entries = DrawOrder::Current();
        if (candidatesWalk_ != DrawOrder::Walks()) UpdateCandidates(entries);
        hitCacheValid_ = inPass_;
    }
    // The main camera's view only for a world-space canvas's graphic under the point.
    std::optional<Camera::View> view;
    // Only a point outside the box for sure skips the graphic (a NaN goes on to the full test).
    auto outside = [&](const HitBox& box) {
        return point.x < box.xMin || point.x > box.xMax || point.y < box.yMin || point.y > box.yMax;
    };
    HitBox* const boxes = candidates_.boxes.data();
    HitCandidate* const rest = candidates_.rest.data();
    auto test = [&](HitBox& box, HitCandidate& c) {
        if (!c.placed) {
            // Not a target, as the full test below would find. Placing costs some hundred times a
            // look at the graphic, so only one that stays unmoved that long is placed, so that its
            // box skips it from now on without the look.
            constexpr uint8_t kReachesBeforePlacing = 24;
            if (!c.graphic->raycastTarget) {
                if (++c.unplacedReaches == kReachesBeforePlacing) Place(box, c);
                return true;
            }
            Place(box, c);
        }
        if (outside(box)) return true;
        if (c.clipped && !c.clip.Contains(point)) return true;
        if (c.worldSpace && !view) view = Camera::MainView();
        Vector2 world = c.worldSpace ? Vector2(view->ReferenceToWorld(point)) : point;
        if (!c.ownGraphic && !Near(c, world)) return true;
        Graphic* g = c.graphic;
        if (!g->raycastTarget || !IsAlive(g) || !g->isActiveAndEnabled()) return true;
        const bool inside = point.x > c.inXMin && point.x < c.inXMax && point.y > c.inYMin && point.y < c.inYMax;
        return !(inside || g->Raycast(world)) || onHit(g->gameObject());
    };
    // A box with a finite left edge is placed: the point outside it skips the candidate unread (an
    // unplaced one's box, and a few placed ones', reach to minus infinity).
    auto scan = [&](HitBox& box, HitCandidate& c) {
        return (box.xMin > -std::numeric_limits<float>::infinity() && outside(box)) || test(box, c);
    };
    if (const uint32_t* cell = grid_.Cell(point, candidates_)) {
        for (const uint32_t* i = cell; *i != HitGrid::kEnd; ++i)
            if (!scan(boxes[*i], rest[*i])) return;
        return;
    }
    HitCandidate* c = rest;
    for (HitBox *box = boxes, *end = boxes + candidates_.size(); box != end; ++box, ++c)
        if (!scan(*box, *c)) return;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 point) {
    std::vector<GameObject*> out;
    ForEachHit(point, [&](GameObject* go) {
        out.push_back(go);
        return true;
    });
    return out;
}

GameObject* EventSystem::Raycast(Vector2 point) {
    GameObject* top = nullptr;
    ForEachHit(point, [&](GameObject* go) {
        top = go;
        return false;
    });
    return top;
}

// Whether a world point may hit the engine's own graphic: inside its rect's world bounds (with a
// margin for rounding). Outside them its exact test cannot hit, so it is skipped.
bool EventSystem::Near(const HitCandidate& c, Vector2 world) {
    if (!c.boundsKnown) {
        RectTransform* rt = c.graphic->rectTransform();
        if (!rt) return true;
        c.bounds = rt->WorldRect();
        c.boundsKnown = true;
    }
    constexpr float kMargin = 0.01f;
    const Rect& b = c.bounds;
    return world.x >= b.xMin() - kMargin && world.x <= b.xMax() + kMargin && world.y >= b.yMin() - kMargin &&
           world.y <= b.yMax() + kMargin;
}

// A candidate whose boxes are still to be found: they let every point through.
void EventSystem::Unplace(HitBox& box, HitCandidate& c) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    box.xMin = box.yMin = -kInf, box.xMax = box.yMax = kInf;
    c.inXMin = c.inYMin = kInf, c.inXMax = c.inYMax = -kInf;
    c.boundsKnown = false;
    c.placed = false;
    c.unplacedReaches = 0;
}

// The boxes of a candidate from its walk's values and its rect as it stands.
void EventSystem::Place(HitBox& box, HitCandidate& c) {
    Unplace(box, c);
    c.placed = true;
    if (c.clipped) {
        box.xMin = c.clip.xMin(), box.xMax = c.clip.xMax();
        box.yMin = c.clip.yMin(), box.yMax = c.clip.yMax();
    }
    // On a screen-space canvas the point is already in world units: the bounds apply too.
    if (c.ownGraphic || c.worldSpace) return;
    RectTransform* rt = c.graphic->rectTransform();
    if (!rt) return;
    Near(c, {0, 0});  // finds the bounds
    const Rect& b = c.bounds;
    constexpr float kMargin = 0.02f;  // wider than Near's: the box only ever lets more through
    box.xMin = std::max(box.xMin, b.xMin() - kMargin), box.xMax = std::min(box.xMax, b.xMax() + kMargin);
    box.yMin = std::max(box.yMin, b.yMin() - kMargin), box.yMax = std::min(box.yMax, b.yMax() + kMargin);
    if (rt->ChainUnrotated()) {  // its world bounds are its rect
        const float mx = kMargin + 1e-5f * (std::abs(b.xMin()) + std::abs(b.xMax()));
        const float my = kMargin + 1e-5f * (std::abs(b.yMin()) + std::abs(b.yMax()));
        c.inXMin = b.xMin() + mx, c.inXMax = b.xMax() - mx;
        c.inYMin = b.yMin() + my, c.inYMax = b.yMax() - my;
    }
}

namespace {

bool SameBoxes(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

}  // namespace

// The index in previous_ of the candidate for a graphic not at `next`, or previous_.size(). The
// next few are looked at first (a graphic shown or hidden shifts the rest by a place or two); after
// a few misses in one pass, a table of previous_ (made once per pass) answers. One missed in the
// window but further on is made again as a new one, to the same boxes.
size_t EventSystem::PreviousOf(const Graphic* graphic, size_t& next, int& misses) {
    constexpr size_t kWindow = 8;
    constexpr int kMissesBeforeTable = 8;
    const std::vector<HitCandidate>& previous = previous_.rest;
    if (misses < kMissesBeforeTable) {
        for (size_t i = next + 1, end = std::min(previous.size(), next + kWindow); i < end; ++i)
            if (previous[i].graphic == graphic) {
                next = i + 1;
                return i;
            }
        ++misses;
        return previous.size();
    }
    if (previousSlots_.empty()) {
        size_t size = 16;
        while (size < 2 * previous.size()) size *= 2;
        previousSlots_.assign(size, HitGrid::kEnd);
        for (uint32_t i = 0; i < previous.size(); ++i) {
            size_t s = SlotOf(previous[i].graphic);
            while (previousSlots_[s] != HitGrid::kEnd) s = (s + 1) & (previousSlots_.size() - 1);
            previousSlots_[s] = i;
        }
    }
    for (size_t s = SlotOf(graphic); previousSlots_[s] != HitGrid::kEnd; s = (s + 1) & (previousSlots_.size() - 1))
        if (const uint32_t i = previousSlots_[s]; previous[i].graphic == graphic) {
            next = i + 1;
            return i;
        }
    return previous.size();
}

size_t EventSystem::SlotOf(const Graphic* graphic) const {
    return size_t(MixAddress(graphic) >> 32) & (previousSlots_.size() - 1);
}

bool EventSystem::FindMoved() {
    // Beyond this many the filter lets most through, and a look at each transform's mark serves.
    constexpr uint64_t kMost = 256;
    static_assert(sizeof movedBits_ * 8 == size_t(1) << (64 - 54));
    const uint64_t count = Transform::DropCount() - markedAt_;
    movedAny_ = count != 0;
    if (count > kMost) return false;
    std::memset(movedBits_, 0, sizeof movedBits_);
    return Transform::ForEachDroppedSince(markedAt_, [&](const Transform* t) {
        const size_t bit = MovedBit(t);
        movedBits_[bit / 64] |= uint64_t(1) << (bit % 64);
    });
}

// The candidates of the same walk as the list, under transforms that lost their placement mark,
// placed again (as a new list made from this one would place them). Every candidate's transform
// holds its mark after a placing pass, so the ones that lost it since are among those journalled:
// a short list looks them up in FindMoved's set (journal), a long one follows them through moved_.
void EventSystem::PlaceMoved(bool journal) {
    placed_.clear();
    bool changed = false;
    const bool gridded = candidates_.size() >= HitGrid::kMinCandidates;
    auto place = [&](size_t i) {
        HitBox& box = candidates_.boxes[i];
        HitCandidate& c = candidates_.rest[i];
        if (c.transform->HasPlacementMark()) return;
        const bool wasPlaced = c.placed;
        const HitBox was = box;
        float wasIn[4];  // the inner box
        static_assert(sizeof wasIn == offsetof(HitCandidate, graphic));
        std::memcpy(wasIn, &c, sizeof wasIn);
        if (c.graphic->raycastTarget) Place(box, c);
        else Unplace(box, c);
        placed_.push_back(c.transform);
        // A short list has no grid to keep. One unplaced before and after lets every point
        // through either way (and once a grid is made, one unplaced since is listed in every
        // cell); the grid lists the few that moved in every cell.
        if (gridded && (wasPlaced || c.placed) && !(SameBoxes(&was, &box, sizeof was) && SameBoxes(wasIn, &c, sizeof wasIn)))
            changed = changed || !grid_.Moved(uint32_t(i), candidates_.size());
    };
    auto index = [&](auto&& add) {
        for (uint32_t i = 0; i < candidates_.size(); ++i) add(candidates_.rest[i].transform, i);
    };
    if (journal && candidates_.size() < HitGrid::kMinCandidates) {
        if (movedAny_)
            for (size_t i = 0; i < movedBit_.size(); ++i)
                if (MayHaveMovedAt(movedBit_[i])) place(i);
    } else if (!moved_.Follow(candidatesOrder_, candidates_.size(), index, [&](uint32_t i) { place(i); })) {
        for (size_t i = 0; i < candidates_.size(); ++i) place(i);
    }
    for (const Transform* t : placed_) t->SetPlacementMark();
    markedAt_ = Transform::DropCount();
    if (changed) grid_.Drop();
}

namespace {

// The graphics of a walk the hit test may reach, top first (the entry's own values hold for the
// whole walk); null after the last.
class ReachableTopFirst {
public:
    explicit ReachableTopFirst(const std::vector<OrderEntry>& entries) : e_(entries.rbegin()), end_(entries.rend()) {}
    const GraphicEntry* Next() {
        for (;;) {
            while (g_ != first_)
                if (const GraphicEntry* g = --g_; g->hitTestable && g->blocksRaycasts) return g;
            if (e_ == end_) return nullptr;
            first_ = e_->graphics.data();
            g_ = first_ + e_->graphics.size();
            ++e_;
        }
    }

private:
    std::vector<OrderEntry>::const_reverse_iterator e_, end_;
    const GraphicEntry *g_ = nullptr, *first_ = nullptr;
};

}  // namespace

void EventSystem::UpdateCandidates(const std::vector<OrderEntry>& entries) {
    candidatesWalk_ = DrawOrder::Walks();
    const bool journal = FindMoved();
    if (candidatesOrder_ == DrawOrder::Orders()) return PlaceMoved(journal);
    const uint64_t listed = candidatesOrder_;  // the walk every candidate now stands for
    candidatesOrder_ = DrawOrder::Orders();
    previousSlots_.clear();
    placed_.clear();
    // The boxes stand while the walk's values for the graphic (the very one, not a new one made
    // where it was) and its transform's placement do: the transform kept its mark since (one made
    // since, replacing the graphic's, has none). ownGraphic goes with the graphic's type, so with
    // its id. A graphic copied since the list's walk has the very objects and values it had there.
    auto stays = [&](const HitCandidate& was, const GraphicEntry& g, size_t bit) {
        if (g.visitedAt <= listed) return (journal && !MayHaveMovedAt(bit)) || g.transform->HasPlacementMark();
        return was.graphicId == g.graphicId && g.transform->HasPlacementMark() && was.worldSpace == g.worldSpace &&
               was.clipped == g.clipped && (!g.clipped || SameBoxes(&was.clip, &g.clip, sizeof(Rect)));
    };
    auto make = [&](HitBox& box, HitCandidate& c, const GraphicEntry& g) {
        c.graphic = g.graphic;
        c.transform = g.transform;
        c.graphicId = g.graphicId;
        c.worldSpace = g.worldSpace;
        c.ownGraphic = g.ownGraphic;
        c.clipped = g.clipped;
        c.clip = g.clip;
        // Placed when a hit test first reaches it (or when the grid is made): most of what moves
        // on a screen is only shown, and a test stops at the topmost hit.
        Unplace(box, c);
        placed_.push_back(g.transform);
    };
    // While the walk's graphics come in the list's order, the list is brought up to date where it
    // stands. The grid holds while every candidate stays as it was.
    ReachableTopFirst walk(entries);
    const GraphicEntry* g = walk.Next();
    bool changed = false;
    HitCandidate* const held = candidates_.rest.data();
    const size_t heldCount = candidates_.size();
    const uint64_t newest = newestId_;  // a graphic made after the list's walk has a greater id
    uint64_t top = 0;                   // the new list's newestId_
    size_t at = 0;
    for (; g && at < heldCount && held[at].graphic == g->graphic; g = walk.Next(), ++at) {
        top = std::max(top, g->graphicId);
        const size_t bit = MovedBit(g->transform);
        if (!stays(held[at], *g, bit)) {
            make(candidates_.boxes[at], held[at], *g);
            movedBit_[at] = uint16_t(bit);
            changed = true;  // not placed: it may have moved anywhere
        }
    }
    if (g) {
        // From the first graphic that parts from the list (one new here, or one from another
        // place), the rest is made from the rest of the list, set aside in previous_ (or the whole
        // list there, the part done copied back, whichever copies less).
        changed = true;
        size_t next = 0;
        if (at < heldCount - at) {
            candidates_.Swap(previous_);
            candidates_.Assign(previous_, 0, at);
            next = at;
        } else {
            previous_.Assign(candidates_, at, heldCount);
            candidates_.Resize(at);
        }
        size_t most = at;  // the graphics of the walk, an upper bound on the candidates
        for (const OrderEntry& e : entries) most += e.graphics.size();
        movedBit_.resize(most);
        uint16_t* bit = movedBit_.data() + at;
        int misses = 0;
        const HitCandidate* const rest = previous_.rest.data();
        const size_t restCount = previous_.size();
        for (; g; g = walk.Next()) {
            // The rest mostly holds the same graphics in the same order: the one after the last
            // found comes first.
            const size_t was = next < restCount && rest[next].graphic == g->graphic ? next++
                               : g->graphicId > newest                               ? restCount
                                                                                     : PreviousOf(g->graphic, next, misses);
            const size_t moved = MovedBit(g->transform);
            if (was < restCount && stays(rest[was], *g, moved)) {
                candidates_.Append(previous_, was);
            } else {
                make(candidates_.boxes.emplace_back(), candidates_.rest.emplace_back(), *g);
            }
            *bit++ = uint16_t(moved);
            top = std::max(top, g->graphicId);
        }
        movedBit_.resize(candidates_.size());
    } else if (heldCount > at) {
        changed = true;
        candidates_.Resize(at);
        movedBit_.resize(at);
    }
    newestId_ = top;
    // Marked only now: another graphic of a transform placed above may still have had old boxes.
    for (const Transform* t : placed_) t->SetPlacementMark();
    markedAt_ = Transform::DropCount();
    if (changed) grid_.Drop();
}

void EventSystem::HitList::Assign(const HitList& from, size_t begin, size_t end) {
    boxes.assign(from.boxes.begin() + ptrdiff_t(begin), from.boxes.begin() + ptrdiff_t(end));
    rest.assign(from.rest.begin() + ptrdiff_t(begin), from.rest.begin() + ptrdiff_t(end));
}

// --- the grid over the candidates' boxes ---------------------------------------------------------

void EventSystem::HitGrid::Drop() {
    built_ = false;
    tests_ = 0;
    moved_.clear();
}

bool EventSystem::HitGrid::Moved(uint32_t index, size_t count) {
    // Counted before the grid is made too (which then takes the boxes as they are), so that a
    // screen where much moves keeps making none.
    auto at = std::lower_bound(moved_.begin(), moved_.end(), index);
    if (at == moved_.end() || *at != index) moved_.insert(at, index);
    // Each one listed everywhere costs every hit test a look: a few are cheaper than a new grid.
    return moved_.size() <= std::max<size_t>(16, count / 32);
}

// Monotonic in v, so a box's cells hold every point the box holds; a NaN edge spans the grid.
int EventSystem::HitGrid::Slot(float v, bool low, float origin, float scale, int count) {
    if (count == 1) return 0;
    if (!(v > origin)) return v != v && !low ? count - 1 : 0;
    float f = (v - origin) * scale;  // > 0 (scale may be infinite, never NaN here)
    return f < float(count - 1) ? int(f) : count - 1;
}

void EventSystem::HitGrid::Build(const std::vector<HitBox>& candidates) {
    built_ = true;
    moved_.clear();
    // The extent of the finite edges; a point beyond it falls in the border cells, which every
    // box reaching out there (so reaching to infinity) covers.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float lo[2] = {kInf, kInf}, hi[2] = {-kInf, -kInf};
    auto widen = [](float v, float& l, float& h) {
        if (std::isfinite(v)) l = std::min(l, v), h = std::max(h, v);
    };
    for (const HitBox& c : candidates) {
        widen(c.xMin, lo[0], hi[0]), widen(c.xMax, lo[0], hi[0]);
        widen(c.yMin, lo[1], hi[1]), widen(c.yMax, lo[1], hi[1]);
    }
    // About one cell per candidate, shaped like the extent.
    const float total = float(std::clamp<size_t>(candidates.size(), 1, 4096));
    const float w = hi[0] - lo[0], h = hi[1] - lo[1];
    cols_ = rows_ = 1;
    if (w > 0 && h > 0) {
        cols_ = int(std::clamp(std::sqrt(total * w / h), 1.f, 64.f));
        rows_ = int(std::clamp(total / float(cols_), 1.f, 64.f));
    } else if (w > 0) {
        cols_ = int(std::clamp(total, 1.f, 64.f));
    } else if (h > 0) {
        rows_ = int(std::clamp(total, 1.f, 64.f));
    }
    x0_ = cols_ > 1 ? lo[0] : 0, y0_ = rows_ > 1 ? lo[1] : 0;
    sx_ = cols_ > 1 ? float(cols_) / w : 0;
    sy_ = rows_ > 1 ? float(rows_) / h : 0;
    // Each cell: the candidates whose box meets it, top first, then kEnd.
    const size_t cells = size_t(cols_) * size_t(rows_);
    start_.assign(cells + 1, 0);
    auto span = [&](const HitBox& c, int& c0, int& c1, int& r0, int& r1) {
        c0 = Slot(c.xMin, true, x0_, sx_, cols_), c1 = Slot(c.xMax, false, x0_, sx_, cols_);
        r0 = Slot(c.yMin, true, y0_, sy_, rows_), r1 = Slot(c.yMax, false, y0_, sy_, rows_);
    };
    for (const HitBox& c : candidates) {
        int c0, c1, r0, r1;
        span(c, c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int col = c0; col <= c1; ++col) ++start_[size_t(r) * cols_ + col + 1];
    }
    for (size_t i = 0; i < cells; ++i) start_[i + 1] += start_[i] + 1;  // + 1: the cell's kEnd
    cell_.assign(start_[cells], kEnd);
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < candidates.size(); ++i) {
        int c0, c1, r0, r1;
        span(candidates[i], c0, c1, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int col = c0; col <= c1; ++col) cell_[fill[size_t(r) * cols_ + col]++] = i;
    }
}

const uint32_t* EventSystem::HitGrid::Cell(Vector2 point, HitList& candidates) {
    // A NaN point goes through every candidate's full test, as the boxes do not exclude it.
    if (point.x != point.x || point.y != point.y) return nullptr;
    if (!built_) {
        // Most walks meet one hit test (the scene moved since the last); the grid pays from the
        // second on, on a list long enough.
        if (candidates.size() < kMinCandidates || ++tests_ < 2) return nullptr;
        for (size_t i = 0; i < candidates.size(); ++i)
            if (!candidates.rest[i].placed) Place(candidates.boxes[i], candidates.rest[i]);
        Build(candidates.boxes);
    }
    const int col = Slot(point.x, true, x0_, sx_, cols_), row = Slot(point.y, true, y0_, sy_, rows_);
    const uint32_t* cell = cell_.data() + start_[size_t(row) * cols_ + col];
    if (moved_.empty()) return cell;
    // The cell and the moved ones, in one ascending list with no index twice.
    merged_.clear();
    auto m = moved_.begin();
    for (; *cell != kEnd; ++cell) {
        for (; m != moved_.end() && *m < *cell; ++m) merged_.push_back(*m);
        if (m != moved_.end() && *m == *cell) ++m;
        merged_.push_back(*cell);
    }
    merged_.insert(merged_.end(), m, moved_.end());
    merged_.push_back(kEnd);
    return merged_.data();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == kMouse) return mouse_.over;
    auto it = ById(touches_, pointerId);
    return it != touches_.end() && it->id == pointerId && it->over;
}

int EventSystem::AddClickObserver(ClickObserver fn) {
    int id = nextObserver_++;
    observers_.emplace_back(id, std::make_shared<const ClickObserver>(std::move(fn)));
    return id;
}

void EventSystem::RemoveClickObserver(int id) {
    std::erase_if(observers_, [id](auto& o) { return o.first == id; });
}

PointerEventData EventSystem::DataOf(const Pointer& p, Vector2 delta, GameObject* current) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = p.position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.pointerCurrentRaycast = current;
    d.pointerPressRaycast = p.pressHit.get();
    d.pointerPress = p.press.get();
    d.pointerDrag = p.drag.get();
    d.dragging = p.dragging;
    d.eligibleForClick = p.eligibleForClick;
    return d;
}

void EventSystem::Hover(Pointer& p, GameObject* hit) {
    p.over = hit != nullptr;
    GameObject* oldEnter = p.enter.get();
    if (oldEnter == hit) return;
    p.enter = hit;
    PointerEventData d = DataOf(p, {}, hit);
    GameObject* oldHandler = ExecuteEvents::GetEventHandler<IPointerExitHandler>(oldEnter);
    GameObject* newHandler = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(hit);
    if (oldHandler && oldHandler != newHandler)
        Send<IPointerExitHandler>(oldHandler, [&](IPointerExitHandler& h) { h.OnPointerExit(d); }, true);
    if (newHandler && newHandler != ExecuteEvents::GetEventHandler<IPointerEnterHandler>(oldEnter))
        Send<IPointerEnterHandler>(newHandler, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::Press(Pointer& p, Vector2 pos) {
    p.down = true;
    p.position = p.pressPosition = pos;
    GameObject* hit = Raycast(pos);
    Hover(p, hit);
    p.pressHit = hit;
    p.dragging = false;
    p.eligibleForClick = true;
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));

    // Handlers may remove objects at once: what is used after one runs is held by handle.
    Ref<GameObject> hitRef(hit);
    PointerEventData d = DataOf(p, {}, hit);
    GameObject* press = SendUp<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    p.press = press;
    if (!press) p.press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hitRef.get());
    p.drag = ExecuteEvents::GetEventHandler<IDragHandler>(hitRef.get());
    if (GameObject* drag = p.drag.get()) {
        d = DataOf(p, {}, hitRef.get());
        Send<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    }
}

void EventSystem::Move(Pointer& p, Vector2 pos) {
    Vector2 delta = pos - p.position;
    p.position = pos;
    if (!(delta == Vector2{0, 0}) || !p.down) Hover(p, Raycast(pos));
    GameObject* drag = p.drag.get();
    if (!p.down || !drag) return;
    if (!p.dragging && Vector2::Distance(pos, p.pressPosition) >= pixelDragThreshold) {
        PointerEventData d = DataOf(p, delta, p.enter.get());
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        p.dragging = true;
        if (GameObject* press = p.press.get(); press && press != drag) {
            d = DataOf(p, delta, p.enter.get());
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            p.press = nullptr;
        }
        if (p.press.get() != drag) p.eligibleForClick = false;
    }
    if (p.dragging && !(delta == Vector2{0, 0})) {
        PointerEventData d = DataOf(p, delta, p.enter.get());
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Release(Pointer& p, Vector2 pos, bool canceled) {
    Move(p, pos);
    Ref<GameObject> hit(Raycast(pos));
    PointerEventData d = DataOf(p, {}, hit.get());
    if (GameObject* press = p.press.get()) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get());
    if (GameObject* press = p.press.get(); press && press == clickHandler && p.eligibleForClick && !canceled) {
        // Observers judge the click as it is sent: a handler may hide or destroy its receiver.
        if (!observers_.empty()) {
            if (observers_.size() == 1) {
                const auto only = observers_.front().second;
                (*only)(p.pressHit.get(), press);
            } else {
                const auto observers = observers_;
                for (auto& [id, fn] : observers) (*fn)(p.pressHit.get(), press);
            }
            hitCacheValid_ = false;
        }
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (GameObject* drag = p.drag.get(); drag && p.dragging)
        Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    p.down = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.press = p.drag = p.pressHit = nullptr;
}

void EventSystem::Drop(Pointer& p) {
    if (GameObject* press = p.press.get()) {
        PointerEventData d = DataOf(p, {}, nullptr);
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
    int id = p.id;
    p = Pointer();
    p.id = id;
}

void EventSystem::Process() {
    // The hit list is built once for this pass; calls from outside the pass always rebuild it.
    hitCacheValid_ = false;
    inPass_ = true;
    ProcessPointers();
    inPass_ = false;
    hitCacheValid_ = false;
}

void EventSystem::DropPointers() {
    // In id order, the mouse's among the touches'.
    const auto mouseAt = ById(touches_, kMouse);
    for (auto it = touches_.begin(); it != mouseAt; ++it) Drop(*it);
    Drop(mouse_);
    for (auto it = mouseAt; it != touches_.end(); ++it) Drop(*it);
    touches_.clear();
}

EventSystem::Pointer& EventSystem::PointerOf(int id) {
    if (id == kMouse) return mouse_;
    auto it = ById(touches_, id);
    if (it == touches_.end() || it->id != id) {
        it = touches_.emplace(it);
        it->id = id;
    }
    return *it;
}

void EventSystem::ErasePointer(int id) {
    if (id == kMouse) {
        mouse_ = Pointer();
        return;
    }
    auto it = ById(touches_, id);
    if (it != touches_.end() && it->id == id) touches_.erase(it);
}

void EventSystem::ProcessPointers() {
    if (!enabled) [[unlikely]] return DropPointers();
    if (const int touches = Input::touchCount(); touches > 0) return ProcessTouches(touches);
    Pointer& m = mouse_;
    Vector2 pos = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) Press(m, pos);
    else if (!(pos == m.position) || m.down) Move(m, pos);
    if (Input::GetMouseButtonUp(0) && m.down) Release(m, pos, false);
}

void EventSystem::ProcessTouches(int touches) {
    for (int i = 0; i < touches; ++i) {
        Touch t = Input::GetTouch(i);
        Pointer& p = PointerOf(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began: Press(p, t.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: if (p.down) Move(p, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (p.down) Release(p, t.position, t.phase == TouchPhase::Canceled);
                Hover(p, nullptr);
                ErasePointer(t.fingerId);
                break;
        }
    }
}

}  // namespace engine
