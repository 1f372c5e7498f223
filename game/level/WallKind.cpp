// The names are the component names, so a file reads like the scene it
// builds.
#include "game/level/WallKind.h"

namespace tanglo {

namespace {
constexpr WallKind kKinds[] = {WallKind::FlexWall, WallKind::FlexWallGroup,
                               WallKind::FlexWallHorizontal, WallKind::CircleWall3D};
}

const char* WallKindName(WallKind kind) {
    switch (kind) {
        case WallKind::FlexWall:
            return "FlexWall";
        case WallKind::FlexWallGroup:
            return "FlexWallGroup";
        case WallKind::FlexWallHorizontal:
            return "FlexWallHorizontal";
        case WallKind::CircleWall3D:
            return "CircleWall3D";
    }
    return "FlexWall";
}

std::optional<WallKind> ParseWallKindName(std::string_view name) {
    for (WallKind k : kKinds)
        if (name == WallKindName(k)) return k;
    return std::nullopt;
}

}  // namespace tanglo
