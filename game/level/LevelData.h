// The plain, validated record of one authored board, as read from its level
// file. The level builder turns it into nodes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/level/WallKind.h"
#include "game/rope/RopeColor.h"
#include "platform/core/Math.h"

namespace tanglo {

struct HoleData {
    RopeColor color = RopeColor::Red;
    Vector2 position{0.f};
    float ropeDepth = 0;     // z of the rope's node
    float knobOffset = 0.3f;
    float knobRadius = 0.35f;  // pick-up radius of the knob's circle collider
};

struct SocketData {
    RopeColor color = RopeColor::Red;
    Vector2 position{0.f};
    Vector3 pinPoint{0.f};     // relative to the socket
    Vector3 snapCenter{0.f};   // snap area box, relative to the socket
    Vector3 snapSize{1.f, 1.f, 4.f};
    int rings = 3;
};

struct WallPinData {
    RopeColor color = RopeColor::Red;
    Vector2 position{0.f};
    std::vector<Vector2> polygon;  // relative to the pin
};

struct ObstacleData {
    Vector2 position{0.f};
    std::vector<std::vector<Vector2>> polygons;  // relative to the obstacle
};

// The decorative walls of a board. Their pieces are laid out when the board
// is authored (tools/levelwalls) and stored with the wall, so the game only
// places what was stored.
// One node under a wall, by its path below the wall's node ("Main/TopLeft").
struct WallPieceData {
    std::string node;
    Vector3 position{0.f};  // local
    Vector3 scale{1.f};     // local
    bool active = true;
};

struct WallData {
    WallKind kind = WallKind::FlexWallGroup;
    // SizeX and SizeY of the rectangular kinds; SizeX alone for the
    // horizontal wall; Size (in reference units) in x for the circle.
    Vector2 size{0.6f};
    Vector2 position{0.f};
    bool IsSolid = false;
    bool BgEnabled = true;
    float SecondaryOffset = 0.2f;  // the group's only
    std::vector<WallPieceData> pieces;
};

struct TutorialData {
    bool Active = false;
    std::vector<Vector2> path;
};

struct SolutionMove {
    int hole = 0;                   // index into holes
    std::vector<Vector2> waypoints; // the knob's way into its socket
};

struct LevelData {
    std::string file;  // where it was read from, for messages
    std::string name;
    float RotatedOffsetY = 0;
    float navStandOff = 0.05f;
    std::vector<HoleData> holes;
    std::vector<SocketData> sockets;
    std::vector<WallPinData> wallPins;
    std::vector<ObstacleData> obstacles;
    std::vector<WallData> walls;
    std::optional<TutorialData> tutorial;
    std::vector<SolutionMove> solution;
};

}  // namespace tanglo
