// Lays the active children of its node out in a grid of equal cells, row by
// row from the upper left unless told otherwise, as the shop pages show
// their items.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/TextAnchor.h"

namespace tanglo {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public Component, public ILayoutController {
public:
    const Vector2& cellSize() const { return _cellSize; }
    // Negative sizes are raised to zero.
    void SetCellSize(const Vector2& s) { _cellSize = glm::max(s, Vector2(0.f)); }
    const Vector2& spacing() const { return _spacing; }
    void SetSpacing(const Vector2& s) { _spacing = s; }
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& p) { _padding = p; }
    GridCorner startCorner() const { return _startCorner; }
    void SetStartCorner(GridCorner c) { _startCorner = c; }
    GridAxis startAxis() const { return _startAxis; }
    void SetStartAxis(GridAxis a) { _startAxis = a; }
    // Where the block of cells sits when it is smaller than the rectangle.
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; }
    GridConstraint constraint() const { return _constraint; }
    void SetConstraint(GridConstraint c) { _constraint = c; }
    int constraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int n) { _constraintCount = n < 1 ? 1 : n; }

    // Places the children now (the layout pass also does it every frame).
    void ApplyLayout() override;

private:
    Vector2 _cellSize{100.f, 100.f};
    Vector2 _spacing{0.f, 0.f};
    RectOffset _padding;
    GridCorner _startCorner = GridCorner::UpperLeft;
    GridAxis _startAxis = GridAxis::Horizontal;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
    // The laid-out children, kept between layouts so one allocates nothing.
    std::vector<RectTransform*> _cells;
};

}  // namespace tanglo
