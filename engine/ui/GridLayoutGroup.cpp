/*
 * Places children in equal cells and reports the size such a grid prefers. Counts turns the
 * constraint and the number of children into columns and rows. PreferredAxis makes a size of
 * these, while SetLayout first cuts them down to the cells in use, then aligns that block and
 * places the children in it. LayoutInputs lists the settings behind both results as raw words.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <iterator>
#include <typeinfo>

#include "engine/ui/RectTransform.h"

namespace engine {

// n and the count are raised to at least 1, so neither division meets zero. Seven children in 3
// fixed columns give 6 / 3 + 1 = 3 rows.
void GridLayoutGroup::Counts(int n, int& cols, int& rows) const {
    n = std::max(n, 1);
    int count = std::max(1, constraintCount);
    // Rounded up as (n - 1) / k + 1, which cannot overflow for a count as large as INT_MAX.
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
        rows = (n - 1) / cols + 1;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = (n - 1) / rows + 1;
    } else {
        RectTransform* rt = rectTransform();
        float inner = rt ? rt->width() - float(padding.horizontal()) : 0;
        // k cells need only k - 1 gaps, so one spacing is added before dividing: a width of 320
        // with cells of 100 and gaps of 10 gives 330.001 / 110, so 3. The small addend keeps an
        // exact fit from rounding down to a column less.
        const float fit = std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x));
        // The range is tested before the cast, as converting a float too large for int is
        // undefined; NaN fails both tests and gives 1 column.
        cols = fit >= 1 && fit < float(INT_MAX) ? int(fit) : fit >= float(INT_MAX) ? INT_MAX : 1;
        rows = (n - 1) / cols + 1;
    }
}

float GridLayoutGroup::PreferredAxis(int axis) const {
    int cols = 1, rows = 1;
    Counts(int(Children().size()), cols, rows);
    // Flexible columns follow from the current width, so that width is the answer.
    if (axis == 0 && constraint == Constraint::Flexible)
        if (RectTransform* rt = rectTransform()) return rt->width();
    int cells = axis ? rows : cols;
    float cell = axis ? cellSize.y : cellSize.x, space = axis ? spacing.y : spacing.x;
    return float(axis ? padding.vertical() : padding.horizontal()) + cells * cell + std::max(0, cells - 1) * space;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = Children();
    int n = int(children.size());
    if (n == 0) return;
    int cols = 1, rows = 1;
    Counts(n, cols, rows);
    // Cells actually used along each axis, for alignment.
    int cellsX, cellsY;
    // The clamp to n also keeps n + cellsX - 1 from overflowing when cols is INT_MAX. Filling by
    // columns can use fewer than Counts gave: 4 children with 3 fixed columns make 2 rows, so
    // cellsY is 2 and cellsX only 2.
    if (startAxis == Axis::Horizontal) {
        cellsX = std::clamp(cols, 1, n);
        cellsY = std::clamp(rows, 1, (n + cellsX - 1) / cellsX);
    } else {
        cellsY = std::clamp(rows, 1, n);
        cellsX = std::clamp(cols, 1, (n + cellsY - 1) / cellsY);
    }
    float needX = cellsX * cellSize.x + (cellsX - 1) * spacing.x;
    float needY = cellsY * cellSize.y + (cellsY - 1) * spacing.y;
    float innerX = rt->width() - float(padding.horizontal()), innerY = rt->height() - float(padding.vertical());
    float startX = float(padding.left) + (innerX - needX) * AlignFraction(0);
    float startY = float(padding.top) + (innerY - needY) * AlignFraction(1);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) { px = i % cellsX; py = i / cellsX; }
        else { py = i % cellsY; px = i / cellsY; }
        // Mirrors the index: filling by rows with cellsX 3, child 3 has px 0, which becomes 2 from
        // a right corner, so a part-filled last row sits at the right.
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) px = cellsX - 1 - px;
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) py = cellsY - 1 - py;
        SetChildAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

bool GridLayoutGroup::LayoutInputs(std::vector<uint32_t>& out, bool withChildren) const {
    // A subclass may read more than this class does.
    if (typeid(*this) != typeid(GridLayoutGroup)) return false;
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // One append: the pointer pass and the Draw phase both read these every frame.
    const uint32_t own[] = {std::bit_cast<uint32_t>(cellSize.x), std::bit_cast<uint32_t>(cellSize.y),
                            std::bit_cast<uint32_t>(spacing.x),  std::bit_cast<uint32_t>(spacing.y),
                            uint32_t(padding.left),  uint32_t(padding.right), uint32_t(padding.top),
                            uint32_t(padding.bottom), uint32_t(childAlignment), uint32_t(startCorner),
                            uint32_t(startAxis), uint32_t(constraint), uint32_t(constraintCount)};
    // A setting that Counts, PreferredAxis or SetLayout comes to read must join own, or a change
    // to it would not show in these words.
    out.insert(out.end(), std::begin(own), std::end(own));
    if (withChildren) {
        Rect r = rt->rect();
        PutInputs(out, {r.x, r.y, r.width, r.height});
        for (RectTransform* child : Children()) PutPlacement(out, *child);
    }
    return true;
}

ENGINE_REGISTER(GridLayoutGroup, LayoutGroup) {
    type.Field("cellSize", &GridLayoutGroup::cellSize);
    type.Field("spacing", &GridLayoutGroup::spacing);
    type.Field("startCorner", &GridLayoutGroup::startCorner);
    type.Field("startAxis", &GridLayoutGroup::startAxis);
    type.Field("constraint", &GridLayoutGroup::constraint);
    type.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine
