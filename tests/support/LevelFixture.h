// A small game world for level and manager tests: the game manager with its
// managers, a theme with eight colour entries and a ground, a main camera on
// a rig, and builders for board pieces and boards made of them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"
#include "game/level/Level.h"
#include "game/level/Obstacle.h"
#include "game/level/RopeDragController.h"
#include "game/level/RopeHole.h"
#include "game/level/RopeSocket.h"
#include "game/level/SnapVisual.h"
#include "game/level/ThemeManager.h"
#include "game/level/WallPin.h"
#include "game/rewards/SkinManager.h"
#include "game/rope/Rope3D.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace tanglo::testing {

// The body colour the fixture's theme gives each rope colour.
Color ThemeBody(RopeColor c);

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture();
    ~LevelFixture() override;

    World world;
    GameManager* gm = nullptr;
    tanglo::PlayerManager* players = nullptr;
    tanglo::LevelManager* levels = nullptr;
    tanglo::SkinManager* skins = nullptr;
    tanglo::RopeDragController* drag = nullptr;
    tanglo::ThemeManager* theme = nullptr;
    MeshRenderer* ground = nullptr;
    Camera* camera = nullptr;
    Node* cameraRig = nullptr;
    SkinPtr defaultSkin;
    MaterialPtr pinRed;  // the wall pins' authored red

    // Board pieces under `parent`, built the way a template builds them
    // (wake-up held back until the piece is complete).
    WallPin& AddWallPin(Node& parent, RopeColor c, Vector3 pos = Vector3(0.f));
    RopeSocket& AddSocket(Node& parent, RopeColor c, Vector3 pos = Vector3(0.f), int rings = 3);
    Obstacle& AddObstacle(Node& parent, Vector3 pos = Vector3(0.f));
    // A hole with its rope and knob; its tube and tracker come from templates.
    RopeHole& AddHole(Node& parent, RopeColor c, Vector3 pos = Vector3(0.f));

    // A rope of a colour with no hole, tube or tracker: enough for the
    // pieces that only ask a rope for its colour.
    Rope3D& AddLooseRope(Node& parent, RopeColor c);

    using Fill = std::function<void(Node& root)>;
    // A template whose root carries a Level and a navigation map.
    LevelTemplate BoardTemplate(std::string name, Fill fill, float rotatedOffsetY = 0);
    // Builds the board through the level manager as the current level.
    Level& CreateBoard(Fill fill, int userLevel = 0);

    // The colour the rope's tube shows.
    static Color TubeColor(const Rope3D& rope);
};

}  // namespace tanglo::testing
