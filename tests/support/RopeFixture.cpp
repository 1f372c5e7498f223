// The rope test boards: camera, ground, input, square wall pins known to the
// navigation map, obstacles of several parts, and fully wired ropes.
#include "support/RopeFixture.h"

#include "game/rope/GameConstants.h"
#include "game/rope/RopeColorExtension.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo::testing {

namespace {

// Holds component wake-up until the piece is complete, as Instantiate does.
struct BuildScope {
    explicit BuildScope(World& w) : world(w) { world.BeginBuild(); }
    ~BuildScope() { world.EndBuild(); }
    World& world;
};

// Corners run counter-clockwise from the lower left, around the origin; a half of 0.5 gives a unit
// square.
std::vector<Vector2> Square(float half) {
    return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}

int Layer(const char* name) {
    return LayerMask::NameToLayer(name);
}

}  // namespace

Camera& RopeBoard::AddCamera() {
    Node& rig = world.CreateNode("CameraRig");
    Node& camNode = rig.CreateChild("Main Camera");
    camNode.SetLocalPosition({0, 0, -10});
    camera = &camNode.AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = OrthoSize;
    camera->isMain = true;
    return *camera;
}

BoxCollider& RopeBoard::AddGround() {
    Node& n = world.CreateNode("Ground");
    n.SetLayer(Layer("Ground"));
    // The box is one unit deep, so its centre at 0.5 makes it span z from 0 to 1, with the near
    // face at z = 0 where the pins lie.
    n.SetLocalPosition({0, 0, 0.5f});
    ground = &n.AddComponent<BoxCollider>(Vector3(0.f), Vector3(100, 100, 1));
    return *ground;
}

// Call this before adding pieces: they use root when no parent is given, and a pin enters the
// navigation map only if nav is already set.
NavMapComponent& RopeBoard::AddRoot(Node* parent) {
    root = &world.CreateNode("Board", parent);
    nav = &root->AddComponent<NavMapComponent>();
    return *nav;
}

ScriptedInputSource& RopeBoard::AddInput() {
    input = std::make_shared<ScriptedInputSource>();
    // The source is set while this board's world is the current one, then the earlier world is put
    // back, so adding input to a second world does not change which one is current.
    World* prev = World::Current();
    World::SetCurrent(&world);
    Input::SetSource(input);
    World::SetCurrent(prev);
    return *input;
}

WallPin& RopeBoard::AddSquarePin(Vector2 center, float half, RopeColor c, Node* parent) {
    BuildScope scope(world);
    Node& n = world.CreateNode("WallPin", parent ? parent : root);
    n.SetPosition({center.x, center.y, 0});
    n.SetLayer(Layer(GameConstants::WallLayer));
    n.AddComponent<PolygonCollider2D>(Square(half));
    auto& body = n.CreateChild("Visual").AddComponent<MeshRenderer>();
    auto& pin = n.AddComponent<WallPin>();
    pin.Color = c;
    pin.Visual = &body;
    pin.Red = std::make_shared<Material>("PinRed", Color(1, 0, 0, 1));
    // The collider takes the square relative to its node, but the map gets it in world
    // coordinates. A pin at (1, 2) with half 0.5 adds corners from (0.5, 1.5) to (1.5, 2.5).
    // Without a map the pin has only its collider.
    if (nav) {
        std::vector<Vector2> outline;
        for (Vector2 v : Square(half)) outline.push_back(center + v);
        nav->map().AddPolygon(outline);
    }
    return pin;
}

Obstacle& RopeBoard::AddObstacle(const std::vector<Vector2>& squareCenters, float half,
                                 Node* parent) {
    BuildScope scope(world);
    Node& n = world.CreateNode("Obstacle", parent ? parent : root);
    n.SetLayer(Layer(GameConstants::ObstacleLayer));
    n.CreateChild("Body").AddComponent<MeshRenderer>().SetSharedMaterial(
        std::make_shared<Material>("ObstacleBody", Color(0.3f, 0.3f, 0.3f)));
    for (size_t i = 0; i < squareCenters.size(); ++i) {
        Node& part = n.CreateChild("Part" + std::to_string(i));
        part.SetLayer(Layer(GameConstants::ObstacleLayer));
        // Centres are world positions; the obstacle's own node is not moved to any of them.
        part.SetPosition({squareCenters[i].x, squareCenters[i].y, 0});
        part.AddComponent<PolygonCollider2D>(Square(half));
    }
    // Added last, when the body and all the parts are already below the node.
    return n.AddComponent<Obstacle>();
}

// Works in two stages: the nodes and their references are made inside a build scope, then the line
// is reset and coloured after that scope has closed. The knob is a child of the rope and starts
// right at the hole, while tube and tracker are the rope's siblings.
RopeParts RopeBoard::AddRope(Vector3 hole, RopeColor c, float knobOffset, float knobRadius,
                             Node* parent) {
    RopeParts parts;
    Node* holder = parent ? parent : root;
    {
        BuildScope scope(world);
        Node& ropeNode = world.CreateNode("Rope", holder);
        ropeNode.SetPosition(hole);
        Node& knobNode = ropeNode.CreateChild("Knob");
        knobNode.SetLayer(Layer(GameConstants::PinLayer));
        knobNode.AddComponent<CircleCollider2D>(knobRadius);
        auto& knobRenderer = knobNode.AddComponent<MeshRenderer>();
        parts.knob = &knobNode.AddComponent<Rope3DKnob>();
        parts.knob->GroundLayer = LayerMask::GetMask("Ground");
        parts.knob->Renderer = &knobRenderer;
        parts.rope = &ropeNode.AddComponent<Rope3D>();
        parts.rope->Knob = parts.knob;
        parts.rope->KnobOffset = knobOffset;

        Node& visualNode = world.CreateNode("RopeVisual", holder);
        // Tube and tracker take only the hole's depth and stay at x = y = 0: for a hole at (1, 2,
        // -0.1) both sit at (0, 0, -0.1).
        visualNode.SetPosition({0, 0, hole.z});
        visualNode.AddComponent<MeshFilter>();
        visualNode.AddComponent<MeshRenderer>().SetSharedMaterial(
            std::make_shared<Material>("Tube"));
        parts.visual = &visualNode.AddComponent<Rope3DVisual>();

        Node& trackerNode = world.CreateNode("RopeColliders", holder);
        trackerNode.SetPosition({0, 0, hole.z});
        trackerNode.SetLayer(Layer(GameConstants::RopeLayer));
        trackerNode.AddComponent<EdgeCollider2D>();
        parts.colliders = &trackerNode.AddComponent<Rope3DColliders>();
    }
    // The scope ended with the block above, so its hold on wake-up is released before these calls.
    // The tracker needs its rope, and the rope gets its map, tube and tracker from the reset
    // before the colour is applied.
    parts.colliders->Rope = parts.rope;
    parts.rope->ResetLine(nav, parts.visual, parts.colliders);
    parts.rope->ChangeColor(RopeColorExtension::ToColor(c), c);
    return parts;
}

// Takes the point at z = 0, the board plane; AddCamera must have run first.
Vector2 RopeBoard::ScreenOf(Vector2 p) const {
    return XY(camera->WorldToScreenPoint({p.x, p.y, 0}));
}

// The sink goes in before the first board piece, so that errors logged during the setup are
// collected too; messages of other levels are dropped. The world is made current before anything
// is built in it.
RopeFixture::RopeFixture() {
    Screen::SetResolution(1080, 1920);
    // Pieces built without a theme say so; keep those lines for the tests
    // instead of the test log.
    _oldSink = Debug::SetSink([this](Debug::Level level, const std::string& msg) {
        if (level == Debug::Level::Error) errors.push_back(msg);
    });
    World::SetCurrent(&world);
    board.AddCamera();
    board.AddGround();
    board.AddRoot();
    board.AddInput();
}

// The sink holds a pointer to this fixture, so it has to go before the members do. The errors list
// is destroyed before the world, and a message logged while the world comes down would otherwise
// be pushed into a dead vector.
RopeFixture::~RopeFixture() {
    Debug::SetSink(_oldSink);
}

// Reads the material actually drawn, not the shared one; a missing tube, renderer or material
// gives the clear colour.
Color TubeColorOf(const Rope3D& rope) {
    Rope3DVisual* v = rope.Visual();
    auto* r = v ? v->GetComponent<MeshRenderer>() : nullptr;
    return r && r->drawnMaterial() ? r->drawnMaterial()->color() : Color::Clear();
}

// Follows the rope's knob to its renderer, checking each link, so a rope without a knob gives the
// clear colour too.
Color KnobColorOf(const Rope3D& rope) {
    Rope3DKnob* k = rope.Knob.Get();
    MeshRenderer* r = k ? k->Renderer.Get() : nullptr;
    return r && r->drawnMaterial() ? r->drawnMaterial()->color() : Color::Clear();
}

}  // namespace tanglo::testing
