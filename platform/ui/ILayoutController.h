// Something that places the rectangles of its node's children (grids, the
// paged scroll view). The layout pass runs them parents first, so a grid
// inside a page sees the page's final size.
#pragma once

namespace tanglo {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace tanglo
