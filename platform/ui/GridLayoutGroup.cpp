/*
 * Places a node's active children in equal cells. ApplyLayout collects the children, settles how
 * many columns and rows there may be, measures the block really used, aligns it inside the
 * padding, and then writes each child's rectangle. Child order decides the cell; a child's size is
 * overwritten while its pivot is kept.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace tanglo {

namespace {

// Cells that fit along one side, never fewer than one.
int CellsThatFit(float available, float cell, float spacing) {
    // Negative spacing can cancel the cell size, which would leave nothing to divide by below.
    if (cell + spacing <= 0.f) return 1;
    // The last cell needs no spacing after it, so one spacing is added to the room: 320 wide with
    // cells of 100 and spacing 10 gives floor(330.001 / 110) = 3. The 0.001 keeps rounding error
    // from losing a cell that fits exactly.
    return std::max(
        1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
}

// Rounds up for positive counts: 7 items in lines of 3 need (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

void GridLayoutGroup::ApplyLayout() {
    std::vector<RectTransform*>& children = _cells;
    children.clear();
    for (size_t i = 0, count = node().childCount(); i < count; ++i)
        if (Node* child = node().GetChild(i); !child->IsDestroyed() && child->activeSelf())
            if (auto* rt = RectTransform::Of(*child)) children.push_back(rt);
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    Rect area = RectTransform::Ensure(node()).rect();

    int cellsX, cellsY;
    if (_constraint == GridConstraint::FixedColumnCount) {
        cellsX = _constraintCount;
        cellsY = CeilDiv(n, cellsX);
    } else if (_constraint == GridConstraint::FixedRowCount) {
        cellsY = _constraintCount;
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = CellsThatFit(area.width - _padding.horizontal(), _cellSize.x, _spacing.x);
        cellsY = CellsThatFit(area.height - _padding.vertical(), _cellSize.y, _spacing.y);
    }

    const bool horizontalFirst = _startAxis == GridAxis::Horizontal;
    const int perLine = horizontalFirst ? cellsX : cellsY;
    int usedX, usedY;
    // Alignment measures only occupied lines: seven children with room for 3 columns and 5 rows
    // use 3 by 3.
    if (horizontalFirst) {
        usedX = std::clamp(cellsX, 1, n);
        usedY = std::clamp(cellsY, 1, CeilDiv(n, perLine));
    } else {
        usedY = std::clamp(cellsY, 1, n);
        usedX = std::clamp(cellsX, 1, CeilDiv(n, perLine));
    }

    Vector2 required(usedX * _cellSize.x + (usedX - 1) * _spacing.x,
                     usedY * _cellSize.y + (usedY - 1) * _spacing.y);
    // Offsets from the left and from the top edge.
    float startX = _padding.left + (area.width - _padding.horizontal() - required.x) *
                                       HorizontalShare(_childAlignment);
    float startY = _padding.top + (area.height - _padding.vertical() - required.y) *
                                      VerticalShareFromTop(_childAlignment);

    const bool fromRight =
        _startCorner == GridCorner::UpperRight || _startCorner == GridCorner::LowerRight;
    const bool fromBottom =
        _startCorner == GridCorner::LowerLeft || _startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With perLine 3, child 5 gets column 2, row 1 when lines run horizontally, and column 1,
        // row 2 when they run vertically.
        int col = horizontalFirst ? i % perLine : i / perLine;
        int row = horizontalFirst ? i / perLine : i % perLine;
        // Mirrors inside the used block, so with 3 columns in use column 0 becomes 2.
        if (fromRight) col = usedX - 1 - col;
        if (fromBottom) row = usedY - 1 - row;
        float left = startX + (_cellSize.x + _spacing.x) * col;
        float top = startY + (_cellSize.y + _spacing.y) * row;
        RectTransform* rt = children[i];
        // Anchored to the upper-left corner, so the cell stays put whatever
        // the child's pivot.
        Vector2 pivot = rt->pivot();
        // Anchored positions grow upwards from the top edge, hence the minus: top 20, cell height
        // 100 and pivot.y 0.5 give y = -(20 + 50) = -70.
        rt->Set({0.f, 1.f}, {0.f, 1.f}, pivot,
                {left + _cellSize.x * pivot.x, -(top + _cellSize.y * (1.f - pivot.y))}, _cellSize);
    }
}

}  // namespace tanglo
