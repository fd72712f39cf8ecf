/*
 * Holds what layout groups share: choosing children, placing them, and skipping work when nothing
 * has changed. Apply compares the words from LayoutInputs with those saved after the last layout
 * and calls SetLayout only when they differ. A cheaper test on counters and the group's own
 * settings comes first, so an idle group does not read its children. Derived groups supply
 * SetLayout and may supply LayoutInputs.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/SceneVersion.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        auto* rt = RectTransform::Of(child.get());
        if (rt && !LayoutSize::Ignored(*rt)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Apply(uint64_t ignoreDigest) {
    // Shared by the groups on a thread to reuse its memory. It is not read after SetLayout, so a
    // nested Apply may overwrite it.
    thread_local std::vector<uint32_t> now;
    now.clear();
    if (!LayoutInputs(now, false)) {
        inputsKnown_ = false;
        SetLayout();
        return;
    }
    const size_t head = now.size();
    // Settings come first in the list, so they can be compared with the start of the saved words
    // without reading children.
    const bool untouched = inputsKnown_ && placementSeen_ == SceneVersion::Placement() && ignoreSeen_ == ignoreDigest &&
                           inputs_.size() >= head && std::equal(now.begin(), now.end(), inputs_.begin());
    if (!untouched) {
        now.clear();
        LayoutInputs(now, true);
        if (!inputsKnown_ || now != inputs_) {
            SetLayout();
            // Read again after the layout, because SetLayout moves the children; words taken
            // earlier would differ on the next pass and force another layout.
            inputs_.clear();
            inputsKnown_ = LayoutInputs(inputs_, true);
        }
    }
    // The layout's own moves can raise this counter, so it is taken last; an earlier value would
    // defeat the quick test next time.
    placementSeen_ = SceneVersion::Placement();
    ignoreSeen_ = ignoreDigest;
}

bool LayoutGroup::LayoutInputs(std::vector<uint32_t>&, bool) const { return false; }

void LayoutGroup::PutInputs(std::vector<uint32_t>& out, std::initializer_list<float> values) {
    size_t at = out.size();
    out.resize(at + values.size());
    std::memcpy(out.data() + at, values.begin(), values.size() * sizeof(float));
}

void LayoutGroup::PutPlacement(std::vector<uint32_t>& out, const RectTransform& rt) {
    // The pointer makes a swapped or reordered child count as a change. The struct is copied
    // bytewise, so new members must leave no padding, whose bytes could differ at random.
    struct Words {
        const RectTransform* rt;
        Vector2 a, b, pv, ap, sd;
    } w{&rt, rt.anchorMin(), rt.anchorMax(), rt.pivot(), rt.anchoredPosition(), rt.sizeDelta()};
    static_assert(sizeof(Words) % sizeof(uint32_t) == 0);
    size_t at = out.size();
    out.resize(at + sizeof(Words) / sizeof(uint32_t));
    std::memcpy(out.data() + at, &w, sizeof(Words));
}

float LayoutGroup::AlignFraction(int axis) const {
    int a = int(childAlignment);
    // Relies on the anchors being numbered in three rows of three: value 5 gives 1 across and 0.5
    // down.
    return axis == 0 ? float(a % 3) / 2 : float(a / 3) / 2;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax();
    if (axis == 0) { amin.x = amax.x = 0; } else { amin.y = amax.y = 1; }
    child.SetAnchorMin(amin);
    child.SetAnchorMax(amax);
    // The size must be settled first, since the position below depends on it.
    if (size >= 0) child.SetSizeWithCurrentAnchors(axis ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, size);
    else size = axis ? child.height() : child.width();
    Vector2 p = child.anchoredPosition();
    Vector2 pv = child.pivot();
    // Converts an edge into a pivot position: pos 10, size 100, pivot 0.5 gives x 60. Vertically y
    // points up from the top anchor, so pos 10, size 40, pivot 0.5 gives -30.
    if (axis == 0) p.x = pos + size * pv.x;
    else p.y = -pos - size * (1 - pv.y);
    if (!(p == child.anchoredPosition())) child.SetAnchoredPosition(p);
}

bool FieldTraits<RectOffset>::Read(const Json& j, RectOffset& out, ReadContext& ctx) {
    if (j.is_array() && j.size() == 4) {
        // Read into a temporary so that one bad entry leaves the old padding whole.
        RectOffset r;
        if (!JsonAs(j[0], r.left) || !JsonAs(j[1], r.right) || !JsonAs(j[2], r.top) || !JsonAs(j[3], r.bottom))
            return false;
        out = r;
        return true;
    }
    if (j.is_object()) {
        // Each side alone: a side of another type keeps its value and is logged.
        out.left = JsonGet(j, "left", out.left, ctx.where);
        out.right = JsonGet(j, "right", out.right, ctx.where);
        out.top = JsonGet(j, "top", out.top, ctx.where);
        out.bottom = JsonGet(j, "bottom", out.bottom, ctx.where);
        return true;
    }
    return false;
}

ENGINE_REGISTER(LayoutGroup, Component) {
    type.Field("padding", &LayoutGroup::padding);
    type.Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace engine
