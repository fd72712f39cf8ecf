/*
 * Lays children out in one row or column, with vertical_ choosing the main axis. PreferredAxis
 * adds up preferred sizes along that axis and takes the largest across it. SetLayout indexes its
 * arrays by axis, 0 for x and 1 for y, so one body serves both directions: it measures the
 * children, shares leftover space out as slots, places each child in its slot, then handles the
 * cross axis.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

float HorizontalOrVerticalLayoutGroup::PreferredAxis(int axis) const {
    int main = vertical_ ? 1 : 0;
    auto children = Children();
    float total = 0;
    for (auto* c : children) {
        float s = LayoutSize::Preferred(*c, axis);
        total = axis == main ? total + s : std::max(total, s);
    }
    // Gaps lie only between children: three of 50 with spacing 10 prefer 150 + 20 = 170 before
    // padding.
    if (axis == main && children.size() > 1) total += spacing * float(children.size() - 1);
    return total + float(axis ? padding.vertical() : padding.horizontal());
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = Children();
    if (children.empty()) return;
    int main = vertical_ ? 1 : 0, cross = 1 - main;
    Rect r = rt->rect();
    float inner[2] = {r.width - float(padding.horizontal()), r.height - float(padding.vertical())};
    float start[2] = {float(padding.left), float(padding.top)};
    bool control[2] = {childControlWidth, childControlHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    size_t n = children.size();

    // Along the row.
    std::vector<float> sizes(n), slots(n);
    float total = spacing * float(n - 1), flexTotal = 0;
    for (size_t i = 0; i < n; ++i) {
        sizes[i] = control[main] ? LayoutSize::Preferred(*children[i], main)
                                 : (main ? children[i]->height() : children[i]->width());
        total += sizes[i];
        flexTotal += LayoutSize::Flexible(*children[i], main);
    }
    float leftover = inner[main] - total;
    for (size_t i = 0; i < n; ++i) {
        float extra = 0;
        // Children that do not fit are not shrunk. With 400 inside, two controlled children of 100
        // and spacing 20, 180 is left: flexible weights 1 and 2 split it into 60 and 120, while
        // force expand without weights gives each 90.
        if (leftover > 0) {
            if (control[main] && flexTotal > 0) extra = leftover * LayoutSize::Flexible(*children[i], main) / flexTotal;
            else if (expand[main]) extra = leftover / float(n);
        }
        slots[i] = sizes[i] + extra;
        // A controlled child fills its slot; otherwise only the slot grows and the child is
        // aligned within it.
        if (control[main]) sizes[i] = slots[i];
    }
    float used = spacing * float(n - 1);
    for (float s : slots) used += s;
    // Alignment shifts the row only while leftover space is not taken by the slots; max keeps an
    // overfull row starting at the padding edge.
    float pos = start[main] + std::max(0.f, inner[main] - used) * AlignFraction(main);
    for (size_t i = 0; i < n; ++i) {
        float inSlot = (slots[i] - sizes[i]) * AlignFraction(main);
        SetChildAlongAxis(*children[i], main, pos + inSlot, control[main] ? sizes[i] : -1);
        pos += slots[i] + spacing;
    }

    // Across the row.
    for (auto* c : children) {
        // Across the row, force expand counts only on a controlled axis, where the child takes the
        // whole inner size.
        float size = control[cross] ? (expand[cross] ? inner[cross] : LayoutSize::Preferred(*c, cross))
                                    : (cross ? c->height() : c->width());
        float p = start[cross] + (inner[cross] - size) * AlignFraction(cross);
        SetChildAlongAxis(*c, cross, p, control[cross] ? size : -1);
    }
}

ENGINE_REGISTER(HorizontalOrVerticalLayoutGroup, LayoutGroup) {
    type.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    type.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    type.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    type.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    type.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}
// Both types share the fields registered above; vertical_ is not one of them.
ENGINE_REGISTER(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
ENGINE_REGISTER(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}

}  // namespace engine
