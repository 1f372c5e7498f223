// The live level: gathers and initialises the board's pieces, places the
// camera rig, and referees the puzzle (the win rule and the check whether
// a rope may be pinned at its socket).
#pragma once

#include <memory>
#include <vector>

#include "game/level/ILevelTutorial.h"
#include "game/level/LevelBoundary.h"
#include "game/rope/RopeColor.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"

namespace tanglo {

class NavMapComponent;
class Obstacle;
class Rope3D;
class RopeHole;
class RopeSocket;
class WallPin;

class Level : public Component {
public:
    float RotatedOffsetY = 0;
    Ref<NavMapComponent> Map;
    // The tutorial on the level's root node, found by Init; none without.
    InterfaceRef<ILevelTutorial> Tutorial;

    void Init(bool rotated);

    const std::vector<Ref<RopeHole>>& RopeHoles() const { return _ropeHoles; }
    const std::vector<Ref<RopeSocket>>& RopeSockets() const { return _ropeSockets; }
    const std::vector<Ref<Obstacle>>& Obstacles() const { return _obstacles; }
    const std::vector<Ref<WallPin>>& WallPins() const { return _wallPins; }
    const LevelBoundary* Boundary() const { return _boundary.get(); }

    bool IsLevelWon() const;
    std::vector<WallPin*> GetAllUntouchedPins(RopeColor ropeColor) const;
    bool CheckForSnappingRopePinConnections(Rope3D& rope, bool snapped);

    // The moments that end an active tutorial: the first drag and the win
    // (and the level's destruction).
    void OnRopeDragStarted() { EndActiveTutorial(); }
    void DisableLevelTutorial() { EndActiveTutorial(); }

protected:
    void OnDestroy() override { EndActiveTutorial(); }

private:
    void EndActiveTutorial();

    std::unique_ptr<LevelBoundary> _boundary;
    std::vector<Ref<RopeHole>> _ropeHoles;
    std::vector<Ref<RopeSocket>> _ropeSockets;
    std::vector<Ref<Obstacle>> _obstacles;
    std::vector<Ref<WallPin>> _wallPins;
};

}  // namespace tanglo
