// The navigation map as a component on a level's root node, so the level
// and its ropes find it in the scene like any other piece.
#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavMap.h"

namespace tanglo {

class NavMapComponent : public Component {
public:
    NavMap& map() { return _map; }
    const NavMap& map() const { return _map; }
    std::optional<std::vector<Vector2>> FindPath(Vector2 start, Vector2 end) const {
        return _map.FindPath(start, end);
    }

private:
    NavMap _map;
};

}  // namespace tanglo
