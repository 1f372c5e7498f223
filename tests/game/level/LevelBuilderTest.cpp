/*
 * Builds boards from parsed level data and checks the node trees, components, layers and positions
 * that come out. The fixture loads the game scene into its own World, parses a small JSON board
 * and turns it into a LevelTemplate. From there the tests take one of two routes: instantiating
 * tmpl.build shows the tree as built, while LevelManager::CreateLevelFrom gives an initialised
 * Level whose ropes also have their tubes and collider trackers. Later tests cover knob skins, a
 * turned holder and the board files on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/LevelManager.h"
#include "game/level/Level.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelLoader.h"
#include "game/level/Obstacle.h"
#include "game/level/RopeHole.h"
#include "game/level/RopeSocket.h"
#include "game/level/SnapVisual.h"
#include "game/level/ThemeManager.h"
#include "game/level/WallPin.h"
#include "game/rewards/SkinManager.h"
#include "game/rope/KnobMesh.h"
#include "game/rope/Rope3D.h"
#include "game/rope/Rope3DColliders.h"
#include "game/rope/Rope3DKnob.h"
#include "game/rope/Rope3DVisual.h"
#include "platform/core/Assets.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/mesh/Mesh.h"
#include "platform/nav/NavMapComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace tanglo;

namespace {

// The first hole and first socket set their optional fields and the second ones leave them out, so
// one board covers both the values read and the defaults. The tests below repeat these numbers: a
// changed value or an added piece also changes the expected child list, the collider count and the
// centre of the turned pin.
constexpr const char* kBoard = R"({
    "name": "small",
    "RotatedOffsetY": -0.7,
    "navStandOff": 0.04,
    "holes": [
        {"color": "Blue", "position": [-1, -3], "ropeDepth": -0.2, "KnobOffset": 0.25, "knobRadius": 0.45},
        {"color": "Green", "position": [1, -3]}
    ],
    "sockets": [
        {"color": "Blue", "position": [1, 3], "PinPoint": [0, 0.1, -0.3],
         "snapArea": {"center": [0, 0, 0.5], "size": [1.2, 1.1, 3]}, "rings": 4},
        {"color": "Green", "position": [-1, 3]}
    ],
    "wallPins": [
        {"color": "Blue", "position": [1, 2], "polygon": [[-0.2, -0.2], [0.2, -0.2], [0.2, 0.2], [-0.2, 0.2]]}
    ],
    "obstacles": [
        {"position": [-2, 0], "polygons": [[[0, 0], [0.5, 0], [0.5, 0.5]], [[0, 1], [0.5, 1], [0, 1.5]]]}
    ]
})";

int Layer(const char* name) {
    return LayerMask::NameToLayer(name);
}

class LevelBuilderTest : public ::testing::Test {
protected:
    // Order matters here. The scene has to be registered before it can be loaded by its build
    // index, and GameManager::Instance is read after the load, so that gm is the manager of the
    // scene in this world.
    LevelBuilderTest() {
        PlayerPrefs::SetStore(nullptr);
        Assets::SetBuildRoot(TANGLO_ASSET_DIR);
        GameManager::GameState = State::WaitingToStart;
        GameScene::Register(world);
        world.LoadScene(GameScene::BuildIndex);
        gm = GameManager::Instance();
        gm->SkinManager->Init(false);
        // The board goes through the real loader, so it must also pass the loader's checks, such
        // as a socket for every hole colour. The path is a label for the data; the JSON itself
        // comes from kBoard.
        data = std::make_shared<const LevelData>(
            ParseLevel(nlohmann::json::parse(kBoard), "tests/small.json"));
        tmpl = MakeLevelTemplate(data);
    }
    ~LevelBuilderTest() override {
        // GameState and the PlayerPrefs store are static and outlive the fixture, so both are
        // reset for the next test in the same process.
        GameManager::GameState = State::WaitingToStart;
        PlayerPrefs::SetStore(nullptr);
    }

    // Returns a reference, so a missing node cannot be passed back. The failed expectation records
    // which path was looked for, and the throw ends the test before anything uses the node.
    Node& Child(Node& parent, const std::string& path) {
        Node* n = parent.Find(path);
        EXPECT_NE(n, nullptr) << parent.name() << "/" << path;
        if (!n) throw std::runtime_error("missing node " + path);
        return *n;
    }

    // Declared first and therefore destroyed last, after the template and the data its nodes were
    // built from.
    World world;
    // Taken from GameManager::Instance once the scene is loaded; the fixture does not own or free
    // it.
    GameManager* gm = nullptr;
    std::shared_ptr<const LevelData> data;
    LevelTemplate tmpl;
};

TEST_F(LevelBuilderTest, TemplateIsNamedAfterItsFile) {
    EXPECT_EQ(tmpl.name, "small");
    // Comparing shared pointers compares addresses: the template holds this very object, not a
    // copy.
    EXPECT_EQ(tmpl.data, data);
    ASSERT_TRUE(static_cast<bool>(tmpl.build));
    // No file path is set on this data, so the template has to fall back on the name field.
    auto unnamed = std::make_shared<LevelData>();
    unnamed->name = "from the sim";
    EXPECT_EQ(MakeLevelTemplate(unnamed).name, "from the sim");
}

TEST_F(LevelBuilderTest, RootCarriesLevelAndNavigationMap) {
    Node& holder = world.CreateNode("Holder");
    Node& root = world.Instantiate(tmpl.build, &holder);
    EXPECT_EQ(root.name(), "small");
    EXPECT_EQ(root.parent(), &holder);
    auto* level = root.GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->RotatedOffsetY, -0.7f);
    auto* nav = root.GetComponent<NavMapComponent>();
    ASSERT_NE(nav, nullptr);
    EXPECT_FLOAT_EQ(nav->map().StandOff(), 0.04f);
    // The board has one wall pin and two obstacle outlines, yet one polygon is expected: obstacles
    // do not enter the navigation map.
    ASSERT_EQ(nav->map().Polygons().size(), 1u);

    std::vector<std::string> names;
    for (Node* c : root.Children()) names.push_back(c->name());
    // The order is holes, sockets, pins, obstacles, each numbered from 0 within its kind. The
    // other tests find pieces by these names.
    EXPECT_EQ(names, (std::vector<std::string>{"Hole 0", "Hole 1", "Socket 0", "Socket 1",
                                               "WallPin 0", "Obstacle 0"}));
}

TEST_F(LevelBuilderTest, HoleHasRopeKnobAndTemplates) {
    Node& root = world.Instantiate(tmpl.build, nullptr);
    Node& hole = Child(root, "Hole 0");
    // The file gives x and y only; the piece itself is placed at z 0.
    EXPECT_EQ(hole.position(), Vector3(-1, -3, 0));
    auto* rh = hole.GetComponent<RopeHole>();
    ASSERT_NE(rh, nullptr);
    EXPECT_EQ(rh->RopeColor, RopeColor::Blue);
    Node& visual = Child(hole, "Visual");
    EXPECT_EQ(rh->HoleVisual.Get(), visual.GetComponent<MeshRenderer>());
    ASSERT_NE(visual.GetComponent<MeshFilter>(), nullptr);
    EXPECT_FALSE(visual.GetComponent<MeshFilter>()->mesh()->vertices.empty());

    Node& ropeNode = Child(hole, "Rope");
    // ropeDepth moves the rope's node and leaves the hole at z 0, so the rope lies at -0.2, nearer
    // the camera.
    EXPECT_FLOAT_EQ(ropeNode.position().z, -0.2f);
    auto* rope = ropeNode.GetComponent<Rope3D>();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rh->Rope.Get(), rope);
    EXPECT_FLOAT_EQ(rope->KnobOffset, 0.25f);

    Node& knobNode = Child(ropeNode, "Knob");
    EXPECT_EQ(knobNode.layer(), Layer("Pin"));
    auto* knob = knobNode.GetComponent<Rope3DKnob>();
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(rope->Knob.Get(), knob);
    // GroundLayer holds a mask, unlike the plain layer number compared above, so it is checked
    // against GetMask.
    EXPECT_EQ(knob->GroundLayer, LayerMask::GetMask("Ground"));
    // The knob's visible body is a child, so the rope's turn of the knob
    // does not tip it.
    EXPECT_EQ(knob->Renderer.Get(), Child(knobNode, "Body").GetComponent<MeshRenderer>());
    ASSERT_NE(knobNode.GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_FLOAT_EQ(knobNode.GetComponent<CircleCollider2D>()->radius(), 0.45f);

    // The second hole takes the documented defaults.
    Node& second = Child(root, "Hole 1/Rope/Knob");
    EXPECT_FLOAT_EQ(second.GetComponent<CircleCollider2D>()->radius(), HoleData{}.knobRadius);

    // The hole carries the tube and the tracker as templates. Instantiating them by hand checks
    // what they produce without initialising a level.
    Node& tube = world.Instantiate(rh->VisualTemplate, &hole);
    EXPECT_EQ(tube.name(), LevelNodeNames::RopeVisual);
    EXPECT_NE(tube.GetComponent<MeshFilter>(), nullptr);
    EXPECT_NE(tube.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(tube.GetComponent<Rope3DVisual>(), nullptr);
    Node& tracker = world.Instantiate(rh->ColliderTemplate, &hole);
    EXPECT_EQ(tracker.name(), LevelNodeNames::RopeColliders);
    EXPECT_EQ(tracker.layer(), Layer("Rope"));
    EXPECT_NE(tracker.GetComponent<EdgeCollider2D>(), nullptr);
    EXPECT_NE(tracker.GetComponent<Rope3DColliders>(), nullptr);
}

TEST_F(LevelBuilderTest, SocketHasPinPointSnapAreaAndRings) {
    Node& root = world.Instantiate(tmpl.build, nullptr);
    Node& node = Child(root, "Socket 0");
    auto* socket = node.GetComponent<RopeSocket>();
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->SocketColor, RopeColor::Blue);
    Node& visual = Child(node, "Visual");
    EXPECT_EQ(socket->Visual.Get(), &visual);
    EXPECT_NE(visual.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(socket->PinPoint.Get(), &Child(node, "PinPoint"));
    // The PinPoint offset is added to the socket's place: (1, 3, 0) + (0, 0.1, -0.3) = (1, 3.1,
    // -0.3).
    EXPECT_EQ(socket->PinPoint->position(), Vector3(1, 3.1f, -0.3f));

    BoxCollider* box = socket->SnapArea();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center, Vector3(0, 0, 0.5f));
    EXPECT_EQ(box->size, Vector3(1.2f, 1.1f, 3));
    // The knob of the socket's colour, held over the socket, is inside.
    Vector3 knob = Child(root, "Hole 0/Rope/Knob").position();
    // The bounds are in world space. The box is 1.1 high around y 3, so it runs from 2.45 to 3.55:
    // y 3 is inside and y 4 is outside. The knob's z is read from the built node, so the test
    // follows any change in how the builder sets the knob's depth.
    EXPECT_TRUE(box->bounds().Contains({1.f, 3.f, knob.z}));
    EXPECT_FALSE(box->bounds().Contains({1.f, 4.f, knob.z}));

    ASSERT_NE(socket->SnapVisual.Get(), nullptr);
    EXPECT_EQ(&socket->SnapVisual->node(), &Child(node, "SnapVisual"));
    // One renderer for each of the 4 rings in the file. This is an assert on the exact count, as
    // the loop below would check nothing on an empty list.
    ASSERT_EQ(socket->SnapVisual->VisualRenderers.size(), 4u);
    for (auto& ring : socket->SnapVisual->VisualRenderers) {
        ASSERT_TRUE(static_cast<bool>(ring));
        EXPECT_FALSE(ring->sprite.empty());
    }
    EXPECT_EQ(
        Child(root, "Socket 1").GetComponent<RopeSocket>()->SnapVisual->VisualRenderers.size(),
        static_cast<size_t>(SocketData{}.rings));
}

TEST_F(LevelBuilderTest, WallPinAndObstacleSitOnTheirLayers) {
    Node& root = world.Instantiate(tmpl.build, nullptr);
    Node& pinNode = Child(root, "WallPin 0");
    EXPECT_EQ(pinNode.layer(), Layer("Wall"));
    auto* pin = pinNode.GetComponent<WallPin>();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->Color, RopeColor::Blue);
    EXPECT_EQ(pin->Visual.Get(), Child(pinNode, "Visual").GetComponent<MeshRenderer>());
    EXPECT_EQ(pin->Circle.Get(), Child(pinNode, "Circle").GetComponent<SpriteRenderer>());
    EXPECT_TRUE(static_cast<bool>(pin->Red));
    auto* outline = pinNode.GetComponent<PolygonCollider2D>();
    ASSERT_NE(outline, nullptr);
    // The outline stays relative to the pin's node, exactly as in the file; the node's own
    // position carries it to (1, 2).
    EXPECT_EQ(outline->points(), data->wallPins[0].polygon);
    // Set up from the theme when it woke.
    EXPECT_STREQ(pin->ShownMaterial(), "normal");

    Node& obNode = Child(root, "Obstacle 0");
    ASSERT_NE(obNode.GetComponent<Obstacle>(), nullptr);
    EXPECT_NE(obNode.GetComponentInChildren<MeshRenderer>(), nullptr);
    auto colliders = obNode.GetComponentsInChildren<PolygonCollider2D>();
    ASSERT_EQ(colliders.size(), 2u);
    // Collider k must match polygon k, so the children have to be created in file order.
    for (size_t k = 0; k < colliders.size(); ++k) {
        EXPECT_NE(&colliders[k]->node(), &obNode) << "each outline on its own child";
        EXPECT_EQ(colliders[k]->node().layer(), Layer("Obstacle"));
        EXPECT_EQ(colliders[k]->points(), data->obstacles[0].polygons[k]);
    }
}

// Ropes find what they hit by layer, so a collider on one of these layers
// without its piece above it would break the contact tracking.
TEST_F(LevelBuilderTest, EveryColliderOnAPieceLayerBelongsToItsPiece) {
    // Going through the level manager also initialises the ropes, which is what adds their
    // collider trackers to the tree.
    gm->LevelManager->CreateLevelFrom(tmpl, 0);
    Level* level = gm->LevelManager->CurrentLevel.Get();
    ASSERT_NE(level, nullptr);
    // The layer checks in the loop say nothing about colliders that were never created, so the
    // total is compared as well.
    int colliders = 0;
    for (auto* c : level->node().GetComponentsInChildren<Collider2D>()) {
        ++colliders;
        int layer = c->node().layer();
        if (layer == Layer("Wall")) {
            // The pin's collider sits on the same node as its WallPin, so this search has to start
            // at the collider's own node.
            EXPECT_NE(c->GetComponentInParent<WallPin>(), nullptr) << c->node().Path();
        }
        if (layer == Layer("Obstacle")) {
            EXPECT_NE(c->GetComponentInParent<Obstacle>(), nullptr) << c->node().Path();
        }
        if (layer == Layer("Rope")) {
            EXPECT_NE(c->GetComponent<Rope3DColliders>(), nullptr) << c->node().Path();
        }
    }
    // 2 knobs, 1 pin, 2 obstacle outlines, 2 rope trackers.
    EXPECT_EQ(colliders, 7);
}

TEST_F(LevelBuilderTest, InitialisedBoardHasItsPiecesInFileOrder) {
    gm->LevelManager->CreateLevelFrom(tmpl, 0);
    Level* level = gm->LevelManager->CurrentLevel.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->RopeHoles().size(), 2u);
    EXPECT_EQ(level->RopeHoles()[0]->RopeColor, RopeColor::Blue);
    EXPECT_EQ(level->RopeHoles()[1]->RopeColor, RopeColor::Green);
    ASSERT_EQ(level->RopeSockets().size(), 2u);
    // Initialising renames the pieces: this node was built as "Socket 1". Lookups by the built
    // names belong before initialisation, so pieces are reached through the level's lists here.
    EXPECT_EQ(level->RopeSockets()[1]->node().name(), "Green : Rope Socket");
    EXPECT_EQ(level->WallPins().size(), 1u);
    EXPECT_EQ(level->Obstacles().size(), 1u);
    EXPECT_EQ(level->Map.Get(), level->GetComponent<NavMapComponent>());

    Rope3D* rope = level->RopeHoles()[0]->Rope.Get();
    ASSERT_NE(rope->Visual(), nullptr);
    ASSERT_NE(rope->Colliders(), nullptr);
    // The tube and tracker sit at the rope's depth, at the board's origin.
    EXPECT_EQ(rope->Visual()->node().position(), Vector3(0, 0, -0.2f));
    EXPECT_EQ(rope->Colliders()->node().layer(), Layer("Rope"));
    EXPECT_EQ(rope->Points().size(), static_cast<size_t>(Rope3D::StartRopePointCount));
    // The first rope point starts at its hole, at (-1, -3) in the plane.
    EXPECT_EQ(XY(rope->Points().front()), Vector2(-1, -3));
}

// Nearest to the camera is lowest z: the camera looks along +z.
float NearestZ(Node& n) {
    // The node needs a MeshFilter with a mesh. Every vertex is taken to world space first, so the
    // node's turn and scale count towards the result.
    const Mesh& m = *n.GetComponent<MeshFilter>()->mesh();
    float z = 1e9f;
    for (const Vector3& v : m.vertices) z = std::min(z, n.TransformPoint(v).z);
    return z;
}
float FarthestZ(Node& n) {
    const Mesh& m = *n.GetComponent<MeshFilter>()->mesh();
    float z = -1e9f;
    for (const Vector3& v : m.vertices) z = std::max(z, n.TransformPoint(v).z);
    return z;
}

// The rope turns its knob's node toward where its end lies; the body the
// player sees must keep the skin's look through that, and stay in front of
// the pieces it is dragged over instead of sinking into them.
TEST_F(LevelBuilderTest, KnobBodyWearsItsSkinUprightInFrontOfThePieces) {
    // With a single skin the loop could not show that the body changes its look when the skin
    // does.
    ASSERT_GT(gm->SkinManager->AllSkins.size(), 1u);
    for (const SkinPtr& skin : gm->SkinManager->AllSkins) {
        SCOPED_TRACE(skin->SkinName);
        // The skin is chosen before the board is created, so the new knobs are built wearing it.
        gm->SkinManager->SetSkinActive(*skin);
        gm->LevelManager->CreateLevelFrom(tmpl, 0);
        Level* level = gm->LevelManager->CurrentLevel.Get();
        ASSERT_NE(level, nullptr);
        world.StepFrame();
        for (const Ref<RopeHole>& hole : level->RopeHoles()) {
            Rope3D& rope = *hole->Rope;
            // Dragging the knob away from its hole makes the rope turn the knob's node; the next
            // frame lets that turn take effect before the body is measured.
            rope.OnTouch({1.3f, 2.1f}, false);
            world.StepFrame();
            Node& knob = rope.Knob->node();
            Node& body = Child(knob, "Body");
            EXPECT_EQ(body.GetComponent<MeshFilter>()->mesh(), KnobMesh::For(skin->KnobShape));
            // A quaternion and its negative describe the same rotation, hence the absolute value.
            // The dot product is the cosine of half the angle between the two, so 0.9999 allows a
            // tilt of about 1.6 degrees.
            float same = std::abs(glm::dot(body.rotation(), QuaternionEuler(skin->Angle)));
            EXPECT_GT(same, 0.9999f) << "body tipped by the rope's turn";
            EXPECT_NEAR(body.position().x, knob.position().x, 1e-5f);
            EXPECT_NEAR(body.position().y, knob.position().y, 1e-5f);
            float underside = FarthestZ(body);
            // Comparing the body's farthest vertex with the piece's nearest one keeps the whole
            // body in front, not just its centre.
            EXPECT_LT(underside, NearestZ(hole->HoleVisual->node()));
            for (const Ref<RopeSocket>& socket : level->RopeSockets())
                EXPECT_LT(underside, NearestZ(*socket->Visual));
        }
    }
}

TEST_F(LevelBuilderTest, NavigationMapFollowsATurnedHolder) {
    // Replays turn the holder by 180 degrees before the board is built; the
    // detours must go round the pins where they are then drawn.
    Node& holder = world.CreateNode("Holder");
    // The holder is turned before the board is built under it, because the map's polygons are
    // expected in world space at that point.
    holder.SetRotation(AngleAxis(180, {0, 0, 1}));
    Node& root = world.Instantiate(tmpl.build, &holder);
    const auto& polys = root.GetComponent<NavMapComponent>()->map().Polygons();
    ASSERT_EQ(polys.size(), 1u);
    Vector2 centre(0.f);
    for (const Vector2& p : polys[0]) centre += p;
    centre /= static_cast<float>(polys[0].size());
    // A half turn about z takes the pin from (1, 2) to (-1, -2). Its outline is a square around
    // the node, so the average of the vertices is the pin's centre.
    EXPECT_NEAR(centre.x, -1.f, 1e-3f);
    EXPECT_NEAR(centre.y, -2.f, 1e-3f);
    Vector3 pinWorld = Child(root, "WallPin 0").position();
    EXPECT_NEAR(pinWorld.x, -1.f, 1e-5f);
}

TEST_F(LevelBuilderTest, EveryShippedBoardBuildsAndInitialises) {
    for (const LevelData& d : LoadAllLevels(Assets::Path("levels"))) {
        // The template shares ownership of its data, so each board is copied into a shared pointer
        // of its own.
        gm->LevelManager->CreateLevelFrom(MakeLevelTemplate(std::make_shared<const LevelData>(d)),
                                          0);
        Level* level = gm->LevelManager->CurrentLevel.Get();
        ASSERT_NE(level, nullptr) << d.file;
        // Equal counts show that no piece was dropped between the file and the initialised level.
        EXPECT_EQ(level->RopeHoles().size(), d.holes.size()) << d.file;
        EXPECT_EQ(level->RopeSockets().size(), d.sockets.size()) << d.file;
        EXPECT_EQ(level->WallPins().size(), d.wallPins.size()) << d.file;
        EXPECT_EQ(level->Obstacles().size(), d.obstacles.size()) << d.file;
        // A fresh board must not count as won before any rope has been moved.
        EXPECT_FALSE(level->IsLevelWon()) << d.file;
    }
}

}  // namespace
