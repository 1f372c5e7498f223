// Grid cells for the shop pages and other grids: positions by column count,
// spacing, padding, start corner and alignment; hidden children take no cell.
#include "platform/ui/GridLayoutGroup.h"

#include "UIFixture.h"
#include "platform/ui/UILayout.h"

namespace tanglo::uitest {
namespace {

// Puts six 10 x 10 boxes under an area spanning x 100 to 700 and y 200 to 600. Tests set up the
// layout and then compare the corners it gives, with y growing upward, so later rows have smaller
// y values.
class GridLayoutTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = &MakeCanvas();
        // A 600 x 400 area whose lower-left corner is at (100, 200) on screen.
        grid = &MakeRect(*canvas, "Page", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {600, 400});
        layout = &grid->AddComponent<GridLayoutGroup>();
        for (int i = 0; i < 6; ++i)
            items.push_back(&MakeBox(*grid, "Item" + std::to_string(i), {0, 0}, {10, 10}));
    }
    // Lower-left corners on screen, after a layout pass.
    std::vector<Vector2> Corners() {
        // The layout places the children, so their rectangles are only worth reading after a pass
        // with the current settings.
        UILayout::Rebuild(world);
        std::vector<Vector2> out;
        // Keeps child order and leaves out hidden items, so an index in the result counts visible
        // items only.
        for (Node* n : items)
            if (n->activeSelf()) out.push_back(RectTransform::Of(*n)->screenRect().min());
        return out;
    }
    // Borrowed pointers, set again in SetUp for each test; the fixture never deletes what they
    // point to.
    Node* canvas = nullptr;
    Node* grid = nullptr;
    GridLayoutGroup* layout = nullptr;
    std::vector<Node*> items;
};

void ExpectCorners(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    // The size check guards the indexing below. A failure leaves only this helper, and the calling
    // test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "item " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "item " << i;
    }
}

TEST_F(GridLayoutTest, ThreeColumnsFillRowsFromTheUpperLeft) {
    layout->SetConstraint(GridConstraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    layout->SetCellSize({150, 150});
    layout->SetSpacing({20, 30});
    // The first number moves the cells 10 from the left edge and the third 5 down from the top.
    // Columns then step by 150 + 20 = 170, from 110 to 280 and 450, and rows by 150 + 30 = 180,
    // from 445 to 265.
    layout->SetPadding({10, 0, 5, 0});
    // Top edge at 600; first row's cells span 445..595, second 265..415.
    ExpectCorners(Corners(),
                  {{110, 445}, {280, 445}, {450, 445}, {110, 265}, {280, 265}, {450, 265}});
    // Each cell has the cell size whatever the child's own pivot.
    RectTransform::Of(*items[4])->SetPivot({0, 0});
    // Unchanged corners show that the layout allows for the pivot when it places the child.
    ExpectCorners(Corners(),
                  {{110, 445}, {280, 445}, {450, 445}, {110, 265}, {280, 265}, {450, 265}});
    EXPECT_EQ(RectTransform::Of(*items[4])->rect().size(), Vector2(150, 150));
}

TEST_F(GridLayoutTest, HiddenChildrenLeaveNoGap) {
    layout->SetConstraint(GridConstraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    layout->SetCellSize({100, 100});
    items[1]->SetActive(false);
    items[5]->SetActive(false);
    // Items 0, 2 and 3 close up into the first row and item 4 opens the second. With no spacing
    // set, cells step by exactly their 100 units.
    ExpectCorners(Corners(), {{100, 500}, {200, 500}, {300, 500}, {100, 400}});
}

TEST_F(GridLayoutTest, CornerAxisAndAlignmentVariants) {
    layout->SetCellSize({100, 100});
    struct Case {
        const char* what;
        GridConstraint constraint;
        int count;
        GridCorner corner;
        GridAxis axis;
        TextAnchor align;
        std::vector<Vector2> corners;
    };
    // In the flexible case the width of 600 holds six cells of 100, whatever the count says. From
    // the lower right, the 300 x 200 block still sits at the area's upper left; only the filling
    // order turns round, starting at (300, 400) and going left, then up. Centring halves the spare
    // 300 x 200, moving the block 150 right and 100 down, so the first cell is at (250, 400).
    const Case cases[] = {
        {"flexible: six fit in one row",
         GridConstraint::Flexible,
         1,
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         TextAnchor::UpperLeft,
         {{100, 500}, {200, 500}, {300, 500}, {400, 500}, {500, 500}, {600, 500}}},
        {"two rows, filled column by column",
         GridConstraint::FixedRowCount,
         2,
         GridCorner::UpperLeft,
         GridAxis::Vertical,
         TextAnchor::UpperLeft,
         {{100, 500}, {100, 400}, {200, 500}, {200, 400}, {300, 500}, {300, 400}}},
        {"from the lower right",
         GridConstraint::FixedColumnCount,
         3,
         GridCorner::LowerRight,
         GridAxis::Horizontal,
         TextAnchor::UpperLeft,
         {{300, 400}, {200, 400}, {100, 400}, {300, 500}, {200, 500}, {100, 500}}},
        {"block centred in the area",
         GridConstraint::FixedColumnCount,
         3,
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         TextAnchor::MiddleCenter,
         {{250, 400}, {350, 400}, {450, 400}, {250, 300}, {350, 300}, {450, 300}}},
    };
    // Each case sets all five options, so nothing carries over from the one before; the cell size
    // set above holds for all of them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layout->SetConstraint(c.constraint);
        layout->SetConstraintCount(c.count);
        layout->SetStartCorner(c.corner);
        layout->SetStartAxis(c.axis);
        layout->SetChildAlignment(c.align);
        ExpectCorners(Corners(), c.corners);
    }
}

TEST_F(GridLayoutTest, CellsFollowASizeSetByCode) {
    // The shop sizes its cells from the page height at start-up.
    layout->SetConstraint(GridConstraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    // Spacing is still zero here, so the side is (400 - 3 * 0) * 0.5 = 200.
    float side = (RectTransform::Of(*grid)->rect().height - 3 * layout->spacing().y) * 0.5f;
    layout->SetCellSize({side, side});
    // Called for its layout pass alone; without it the item would keep its original 10 x 10 size.
    Corners();
    EXPECT_EQ(RectTransform::Of(*items[0])->rect().size(), Vector2(200, 200));
}

}  // namespace
}  // namespace tanglo::uitest
