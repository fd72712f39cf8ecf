#pragma once
// A row (HorizontalLayoutGroup) or column (VerticalLayoutGroup) of children with spacing.
//
// Along the row: with childControlWidth (for a row) a child gets its layout size (LayoutSize)
// plus a share of the leftover space by its flexible size, or an equal share with
// childForceExpandWidth; without control a child keeps its size and force-expand only widens
// the slots it is aligned in. Across the row: with control a child gets the inner height when
// force-expanded, else its layout size; without control it keeps its size. childAlignment
// places children in their slot and the block in the leftover space.
// The preferred size is the padding plus the children's layout sizes and the spacing.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    float PreferredAxis(int axis) const override;

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
