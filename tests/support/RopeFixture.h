// Small boards for the rope tests: a main camera over the board, the ground
// touches are projected onto, square wall pins on "Wall" that the navigation
// map knows, obstacles, and ropes with knob, tube and tracker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/Obstacle.h"
#include "game/level/WallPin.h"
#include "game/rope/Rope3D.h"
#include "game/rope/Rope3DColliders.h"
#include "game/rope/Rope3DKnob.h"
#include "game/rope/Rope3DVisual.h"
#include "game/rope/RopeColor.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/nav/NavMapComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"

namespace tanglo::testing {

struct RopeParts {
    Rope3D* rope = nullptr;
    Rope3DKnob* knob = nullptr;
    Rope3DVisual* visual = nullptr;
    Rope3DColliders* colliders = nullptr;
};

// Builders that work in any world: the bare one of RopeFixture or a full
// game world.
class RopeBoard {
public:
    // Half height of the view; with the 1080x1920 screen the view is
    // 5.625 x 10 world units, so the input area is +-2.7 by +-4.8.
    static constexpr float OrthoSize = 5.f;

    explicit RopeBoard(World& w) : world(w) {}

    World& world;
    Camera* camera = nullptr;
    BoxCollider* ground = nullptr;
    NavMapComponent* nav = nullptr;
    Node* root = nullptr;
    std::shared_ptr<ScriptedInputSource> input;

    Camera& AddCamera();
    // A box on "Ground" whose face lies in the board plane.
    BoxCollider& AddGround();
    // The board root holding the navigation map.
    NavMapComponent& AddRoot(Node* parent = nullptr);
    ScriptedInputSource& AddInput();

    // A square wall pin of half size `half` at `center`; its outline also
    // goes into the navigation map.
    WallPin& AddSquarePin(Vector2 center, float half, RopeColor c = RopeColor::Red,
                          Node* parent = nullptr);
    // An obstacle with one square collider per centre, each on its own node.
    Obstacle& AddObstacle(const std::vector<Vector2>& squareCenters, float half,
                          Node* parent = nullptr);
    // A rope at a hole at `hole`, knob, tube and tracker wired, reset.
    RopeParts AddRope(Vector3 hole, RopeColor c = RopeColor::Red, float knobOffset = 0.3f,
                      float knobRadius = 0.35f, Node* parent = nullptr);

    // The screen pixel over a board point.
    Vector2 ScreenOf(Vector2 boardPoint) const;
};

class RopeFixture : public ::testing::Test {
protected:
    RopeFixture();
    ~RopeFixture() override;

    World world;
    RopeBoard board{world};
    std::vector<std::string> errors;

    // Runs the first frame (the ropes' first activation) without a physics step.
    void Activate() { world.StepFrame(0.0); }
    // One frame with exactly one physics step.
    void PhysicsFrame() { world.StepFrame(0.02); }

private:
    Debug::Sink _oldSink;
};

// The colour the rope's tube shows.
Color TubeColorOf(const Rope3D& rope);
// The colour the knob's body shows.
Color KnobColorOf(const Rope3D& rope);

}  // namespace tanglo::testing
