// The kinds of decorative wall a level file may carry, by the names the
// files use. The walls themselves live in the decor room; the level file
// only needs to know which kind a stored entry is.
#pragma once

#include <optional>
#include <string_view>

namespace tanglo {

enum class WallKind { FlexWall, FlexWallGroup, FlexWallHorizontal, CircleWall3D };

const char* WallKindName(WallKind kind);
std::optional<WallKind> ParseWallKindName(std::string_view name);

}  // namespace tanglo
