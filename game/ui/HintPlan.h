// What a bought hint shows on the board as it is: the stored solution's
// next rope that is not pinned yet and the way its knob takes, or, when a
// rope already lies where the stored way cannot start from, that the
// board must be retried first.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tanglo {

class Level;
struct LevelData;

struct HintPlan {
    enum class Kind {
        None,   // nothing to show: no stored solution, or every rope pinned
        Retry,  // a rope is wrapped wrongly; the stored way no longer applies
        Rope,   // the next rope's way
    };

    Kind kind = Kind::None;
    // For Rope: the solution entry and its hole.
    int move = -1;
    int hole = -1;
    // For Rope: world points, the knob where it lies now first, then every
    // stored waypoint as the board (turned or not) places it.
    std::vector<Vector3> path;

    // `data` must be the record the level was built from.
    static HintPlan For(const LevelData& data, const Level& level);
};

}  // namespace tanglo
