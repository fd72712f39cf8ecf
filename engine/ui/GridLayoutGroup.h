#pragma once
// GridLayoutGroup: children in cells of cellSize with spacing, filled row by row (startAxis
// Horizontal) or column by column, from startCorner. The column count comes from the
// constraint: FixedColumnCount, FixedRowCount (columns = ceil(children / rows)), or Flexible
// (as many as fit the inner width). Children are sized to the cell.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;

protected:
    float PreferredAxis(int axis) const override;
    bool LayoutInputs(std::vector<uint32_t>& out, bool withChildren) const override;

private:
    // Columns and rows for n children.
    void Counts(int n, int& cols, int& rows) const;
};

ENGINE_ENUM_FIELD(GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight");
ENGINE_ENUM_FIELD(GridLayoutGroup::Axis, "Horizontal", "Vertical");
ENGINE_ENUM_FIELD(GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount");

}  // namespace engine
