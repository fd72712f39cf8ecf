#pragma once
// EventSystem: turns pointer input into pointer events, once per frame in the Input phase.
//
// Hit test: the topmost pointer target in drawing order (see DrawOrder): a graphic with
// raycastTarget, under canvas groups that block raycasts, on a canvas with an enabled
// GraphicRaycaster, with the point inside its rect and inside the clip of the masks above it.
// A full-screen raycast-target image above a panel (a popup's blocker) therefore takes every
// tap meant for the panel.
//
// Per pointer (the mouse, or each touch when there are touches):
//   press    pointer down goes to the nearest down handler from the hit (or, with none, the
//            nearest click handler): that object is the press target; the nearest drag handler
//            becomes the drag target and gets initialize-potential-drag;
//   move     once the pointer is pixelDragThreshold (reference units) from the press point, the
//            drag target gets begin drag, and a press target other than it gets pointer up and
//            loses its click (a drag that starts on a button in a scroll view scrolls and does not
//            click); then drag events follow;
//   release  pointer up to the press target; a click when the nearest click handler under the
//            release point is the press target and the click is still eligible; end drag.
// Enter and exit go to the nearest handlers when the object under a pointer changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MovedTransforms.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;
struct GraphicEntry;
struct OrderEntry;
class Transform;

class EventSystem {
public:
    static EventSystem& current();

    // A disabled event system sends nothing (and drops the pointers it was tracking).
    bool enabled = true;
    float pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Sends deselect to the old and select to the new object.
    void SetSelectedGameObject(GameObject* go);

    // The topmost pointer target at a reference point, and all of them from the top.
    GameObject* Raycast(Vector2 reference);
    std::vector<GameObject*> RaycastAll(Vector2 reference);
    // Whether the pointer (the mouse: -1) was over a pointer target at the last pointer pass.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Called for every click just before it is sent (a handler may hide or destroy its receiver):
    // the target hit at the press and the object that gets the click.
    using ClickObserver = std::function<void(GameObject* pressHit, GameObject* receiver)>;
    int AddClickObserver(ClickObserver fn);
    void RemoveClickObserver(int id);

    // The Input-phase step.
    void Process();
    void Reset();

private:
    struct Pointer {
        int id = -1;
        bool down = false;
        Vector2 position, pressPosition;
        Ref<GameObject> pressHit, press, drag, enter;
        bool dragging = false;
        bool eligibleForClick = false;
        bool over = false;
    };
    Pointer mouse_;  // id -1, also a touch's of that id; beside `enabled`: a frame with no touch reads one line

    // fn: any callable taking I&. knownActive: go was found active with nothing run since.
    template <class I, class F> bool Send(GameObject* go, const F& fn, bool knownActive = false);
    template <class I, class F> GameObject* SendUp(GameObject* go, const F& fn);
    [[gnu::noinline]] void ProcessPointers();  // kept whole: the pointer pass as one function in a profile
    [[gnu::noinline]] void ProcessTouches(int touches);
    [[gnu::noinline, gnu::cold]] void DropPointers();
    void Press(Pointer& p, Vector2 pos);
    void Move(Pointer& p, Vector2 pos);
    void Release(Pointer& p, Vector2 pos, bool canceled);
    void Hover(Pointer& p, GameObject* hit);
    PointerEventData DataOf(const Pointer& p, Vector2 delta, GameObject* current) const;
    void Drop(Pointer& p);

    // The graphics the hit test may reach, top first, with a box outside which the full test of
    // the graphic cannot pass (its clip and, on a screen-space canvas, its world bounds), so a
    // hit test scans a short array instead of the whole drawing order. Each new walk of the
    // drawing order makes the list again from the one it holds, in place while the walk keeps its
    // order: a graphic the last list held, with the same values of the walk, under a transform
    // that kept its placement mark (see Transform), keeps its boxes; the others are placed from
    // the world rects each transform keeps when a hit test first reaches them as raycast targets
    // (or for the grid).
    // A graphic the walk copied from one the list was made from (GraphicEntry::visitedAt) has the
    // same values, so its boxes stand while its transform kept its mark, which the drop journal
    // tells without reading the transform while it holds every drop since the marks were set.
    // When the walk stands and only its world maps were read again (DrawOrder::Orders),
    // the list stands too but for the candidates under a transform that lost its mark, placed
    // again. The grid below stays while the list does and only a few candidates move.
    // A point outside the box misses for sure; a candidate's box lets every point through while
    // it is not placed. Kept apart from the rest, so a scan reads four boxes a cache line.
    struct HitBox {
        float xMin, xMax, yMin, yMax;
    };
    struct HitCandidate {
        // A point inside hits the graphic's rect for sure (empty unless no transform up from the
        // graphic rotates, so its world bounds are its rect; the margin outweighs rounding).
        float inXMin, inXMax, inYMin, inYMax;
        Graphic* graphic;
        const Transform* transform;  // the graphic's, as the walk found it
        uint64_t graphicId;  // its instance id: a graphic made where one was is another
        bool worldSpace, ownGraphic, clipped;
        bool placed;               // its box was found (else it lets every point through)
        uint8_t unplacedReaches;   // the hit tests that reached it unplaced and not a target
        mutable bool boundsKnown;  // bounds: the world bounds of the graphic's rect
        Rect clip;
        mutable Rect bounds;
    };
    // The candidates top first, as parallel arrays.
    struct HitList {
        std::vector<HitBox> boxes;
        std::vector<HitCandidate> rest;
        size_t size() const { return rest.size(); }
        void Resize(size_t n) { boxes.resize(n), rest.resize(n); }
        void Clear() { boxes.clear(), rest.clear(); }
        void Append(const HitList& from, size_t i) { boxes.push_back(from.boxes[i]), rest.push_back(from.rest[i]); }
        void Assign(const HitList& from, size_t begin, size_t end);
        void Swap(HitList& other) { boxes.swap(other.boxes), rest.swap(other.rest); }
    };
    void UpdateCandidates(const std::vector<OrderEntry>& entries);
    void PlaceMoved(bool journal);
    // Notes the transforms dropped since markedAt_ in movedBits_; false (and MayHaveMoved must not
    // be asked) when the journal no longer holds them all or they are too many to be worth it.
    bool FindMoved();
    // False only for a transform (by its MovedBit) not dropped since markedAt_ (true may be wrong:
    // the bit is shared).
    bool MayHaveMovedAt(size_t bit) const { return (movedBits_[bit / 64] >> (bit % 64)) & 1; }
    static size_t MovedBit(const Transform* t) { return size_t(MixAddress(t) >> 54); }
    // An object's address mixed into 64 bits, the high ones the best spread.
    static uint64_t MixAddress(const void* p) { return uint64_t(reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull; }
    static void Place(HitBox& box, HitCandidate& c);
    static void Unplace(HitBox& box, HitCandidate& c);
    static bool Near(const HitCandidate& c, Vector2 world);
    // Calls onHit(object) for each graphic under the point, top first, while it returns true.
    template <class F> void ForEachHit(Vector2 point, F&& onHit);
    size_t PreviousOf(const Graphic* graphic, size_t& next, int& misses);
    size_t SlotOf(const Graphic* graphic) const;
    HitList candidates_;
    std::vector<uint16_t> movedBit_;  // per candidate, its transform's MovedBit: PlaceMoved need not touch the rest
    uint64_t newestId_ = 0;           // the greatest graphic id among the candidates
    HitList previous_;  // the last list, or its rest from where a new walk parted from it
    std::vector<uint32_t> previousSlots_;  // previous_'s indices by graphic (open addressing), once needed
    std::vector<const Transform*> placed_;  // the transforms of the candidates placed in the pass
    uint64_t candidatesWalk_ = 0;
    uint64_t candidatesOrder_ = 0;  // DrawOrder::Orders() of the walk the list was made from
    MovedTransforms moved_;         // the candidates whose transforms moved, by candidatesOrder_ (a long list)
    uint64_t markedAt_ = 0;         // Transform::DropCount() when every candidate's transform last held its mark
    uint64_t movedBits_[16] = {};  // FindMoved's filter: a bit per hash of a transform dropped
    bool movedAny_ = false;

    // A grid over the candidates' boxes: the cell of a point lists, top first, every candidate
    // whose box may hold it, so a hit test reads a few boxes at any panel size. Made when the
    // same candidates meet their second hit test (a finger held or moving over a still screen),
    // if they are many.
    class HitGrid {
    public:
        static constexpr uint32_t kEnd = UINT32_MAX;
        // Fewer candidates get no grid. Making one costs about 25 ns a candidate (placing them
        // all), a look-up saves about 1.5 ns a candidate over a scan, so a grid pays only after
        // some 20 hit tests of the same list; below this a scan costs under 0.3 us and a grid
        // made and dropped at the next new walk (as a level's taps do, 90 candidates) 3-4 us.
        static constexpr size_t kMinCandidates = 128;
        void Drop();
        // Candidate `index` of `count` has other boxes than the grid was made with: it is listed in
        // every cell from now on (its own cells are the old boxes'). False when so many have moved
        // that the caller had better drop the grid.
        bool Moved(uint32_t index, size_t count);
        // The point's cell (candidate indices up to kEnd, ascending), or null: test them all.
        // Made, every candidate placed first, at the second hit test of the same candidates.
        const uint32_t* Cell(Vector2 point, HitList& candidates);

    private:
        void Build(const std::vector<HitBox>& boxes);
        static int Slot(float v, bool low, float origin, float scale, int count);
        bool built_ = false;
        int tests_ = 0;
        int cols_ = 1, rows_ = 1;
        float x0_ = 0, y0_ = 0, sx_ = 0, sy_ = 0;
        std::vector<uint32_t> start_, cell_;
        std::vector<uint32_t> moved_, merged_;  // moved since the grid was made, ascending; a cell with them
    };
    HitGrid grid_;

    // The other pointers by id, ascending: a few at most, and a tap adds and drops its touch
    // without allocating once the list has had room for it.
    std::vector<Pointer> touches_;
    // id's entry, made when there is none (a touch's stays valid until the next one is made or
    // dropped); a dropped entry reads as one never made.
    Pointer& PointerOf(int id);
    void ErasePointer(int id);
    Ref<GameObject> selected_;
    // Shared, so a click holds the observers it calls (one may add or remove observers) without copying them.
    std::vector<std::pair<int, std::shared_ptr<const ClickObserver>>> observers_;
    int nextObserver_ = 1;
    bool hitCacheValid_ = false;  // the layout, the order and the candidates were looked at in this pass, no handler ran since
    bool inPass_ = false;
};

}  // namespace engine
