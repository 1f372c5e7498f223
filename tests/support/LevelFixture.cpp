/*
 * Builds a small but complete game world in code, so that level and manager tests need no scene or
 * asset. The constructor sets up camera, theme and managers and wires them together by hand. The
 * piece builders then hang nodes under a parent, usually from the fill callback of a board, and
 * set each component's references before it wakes. A board is a template built by the level
 * manager, so it becomes the current level the same way a game level does. The preferences store
 * and the game state are static and outlive a fixture, so they are set at both ends.
 */
#include "support/LevelFixture.h"

#include "game/rope/Rope3DColliders.h"
#include "game/rope/Rope3DKnob.h"
#include "game/rope/Rope3DVisual.h"
#include "game/rope/RopeColorExtension.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/mesh/Mesh.h"
#include "platform/nav/NavMapComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/MeshFilter.h"

namespace tanglo::testing {

Color ThemeBody(RopeColor c) {
    return RopeColorExtension::ToColor(c);
}

namespace {

MaterialPtr Mat(const std::string& name, Color c) {
    return std::make_shared<Material>(name, c);
}

// Holds component wake-up until the piece is complete, as Instantiate does.
struct BuildScope {
    // The count of begins and ends stays matched on every way out of a builder, because the end is
    // in the destructor. It runs after the return value is formed, so the caller gets a piece
    // whose build is closed.
    explicit BuildScope(World& w) : world(w) { world.BeginBuild(); }
    ~BuildScope() { world.EndBuild(); }
    World& world;
};

}  // namespace

LevelFixture::LevelFixture() {
    // Done before any manager is added, so none of them starts with a store or a state that an
    // earlier test left in these statics.
    PlayerPrefs::SetStore(nullptr);
    GameManager::GameState = State::WaitingToStart;

    Node& rig = world.CreateNode("CameraRig");
    cameraRig = &rig;
    Node& camNode = rig.CreateChild("Main Camera");
    camNode.SetLocalPosition({0, 0, -10});
    camera = &camNode.AddComponent<Camera>();
    camera->isMain = true;

    Node& themeNode = world.CreateNode("Theme");
    Node& groundNode = themeNode.CreateChild("Ground");
    ground = &groundNode.AddComponent<MeshRenderer>();
    ground->SetSharedMaterial(Mat("Ground", Color::White()));
    theme = &themeNode.AddComponent<ThemeManager>();
    theme->Ground = ground;
    // Entries are pushed in the order of the enum's integer values, so the entry at index i
    // belongs to the colour with value i. Body, knob and rope get the same colour but separate
    // Material objects, so a test can tell them apart by identity or name; the highlight is white
    // for every colour.
    for (int i = 0; i < RopeColorCount; ++i) {
        auto c = static_cast<RopeColor>(i);
        std::string n = RopeColorName(c);
        theme->Materials.push_back({Mat(n + "Body", ThemeBody(c)), Mat(n + "Knob", ThemeBody(c)),
                                    Mat(n + "Rope", ThemeBody(c)),
                                    Mat(n + "Highlight", Color(1, 1, 1, 1))});
    }
    pinRed = Mat("PinRed", Color(1, 0, 0, 1));

    Node& game = world.CreateNode("Game");
    gm = &game.AddComponent<GameManager>();
    players = &game.AddComponent<tanglo::PlayerManager>();
    levels = &game.AddComponent<tanglo::LevelManager>();
    skins = &game.AddComponent<tanglo::SkinManager>();
    drag = &game.AddComponent<tanglo::RopeDragController>();
    // The references are filled only once all five components exist; a new manager has to be added
    // and assigned here as well.
    gm->PlayerManager = players;
    gm->LevelManager = levels;
    gm->SkinManager = skins;
    gm->RopeDragController = drag;
    gm->ThemeManager = theme;

    defaultSkin = std::make_shared<PinSkinData>();
    defaultSkin->SkinName = "default";
    defaultSkin->Material = Mat("KnobDefault", Color::White());
    // The single skin is both the whole list and the default, and it is handed over before Init
    // runs.
    skins->SetSkins({defaultSkin}, defaultSkin);
    skins->Init(false);
}

LevelFixture::~LevelFixture() {
    GameManager::GameState = State::WaitingToStart;
    PlayerPrefs::SetStore(nullptr);
}

// The pin's fields are assigned after AddComponent, which works because the scope keeps the pin
// from waking until they are set. The position is local to the parent.
WallPin& LevelFixture::AddWallPin(Node& parent, RopeColor c, Vector3 pos) {
    BuildScope scope(world);
    Node& n = parent.CreateChild("WallPin");
    n.SetLocalPosition(pos);
    n.SetLayer(LayerMask::NameToLayer(GameConstants::WallLayer));
    Node& visual = n.CreateChild("Visual");
    visual.SetLocalScale(Vector3(0.5f));
    auto& body = visual.AddComponent<MeshRenderer>();
    Node& circle = n.CreateChild("Circle");
    auto& ring = circle.AddComponent<SpriteRenderer>();
    auto& pin = n.AddComponent<WallPin>();
    pin.Color = c;
    pin.Visual = &body;
    pin.Circle = &ring;
    pin.Red = pinRed;
    return pin;
}

RopeSocket& LevelFixture::AddSocket(Node& parent, RopeColor c, Vector3 pos, int rings) {
    BuildScope scope(world);
    Node& n = parent.CreateChild("Socket");
    n.SetLocalPosition(pos);
    // Centre and size: the box reaches two units in front of and behind the socket, but only half
    // a unit to each side.
    n.AddComponent<BoxCollider>(Vector3(0.f), Vector3(1, 1, 4));
    Node& visual = n.CreateChild("Visual");
    visual.AddComponent<MeshRenderer>().SetSharedMaterial(Mat("SocketAuthored", Color::Black()));
    Node& pinPoint = n.CreateChild("PinPoint");
    pinPoint.SetLocalPosition({0, 0, -0.5f});
    Node& snapNode = n.CreateChild("SnapVisual");
    auto& snap = snapNode.AddComponent<SnapVisual>();
    // Three rings give Ring0 to Ring2; with zero the list stays empty.
    for (int i = 0; i < rings; ++i)
        snap.VisualRenderers.emplace_back(
            &snapNode.CreateChild("Ring" + std::to_string(i)).AddComponent<SpriteRenderer>());
    auto& socket = n.AddComponent<RopeSocket>();
    socket.SocketColor = c;
    socket.Visual = &visual;
    socket.PinPoint = &pinPoint;
    socket.SnapVisual = &snap;
    return socket;
}

Obstacle& LevelFixture::AddObstacle(Node& parent, Vector3 pos) {
    BuildScope scope(world);
    Node& n = parent.CreateChild("Obstacle");
    n.SetLocalPosition(pos);
    n.SetLayer(LayerMask::NameToLayer(GameConstants::ObstacleLayer));
    n.CreateChild("Body").AddComponent<MeshRenderer>().SetSharedMaterial(
        Mat("ObstacleAuthored", Color(0.3f, 0.3f, 0.3f)));
    return n.AddComponent<Obstacle>();
}

RopeHole& LevelFixture::AddHole(Node& parent, RopeColor c, Vector3 pos) {
    BuildScope scope(world);
    Node& n = parent.CreateChild("Hole");
    n.SetLocalPosition(pos);
    auto& holeBody = n.CreateChild("Visual").AddComponent<MeshRenderer>();
    Node& ropeNode = n.CreateChild("Rope");
    ropeNode.SetLocalPosition({0, 0, -0.1f});
    auto& rope = ropeNode.AddComponent<Rope3D>();
    // The knob is a sibling of the hole, not its child, so it needs the hole's position added in.
    // A hole at (1, 2, 0) puts its knob at (1, 2, -0.5) and its rope, which is a child, at (1, 2,
    // -0.1) in the parent's space.
    Node& knobNode = parent.CreateChild("Knob");
    knobNode.SetLocalPosition(pos + Vector3(0, 0, -0.5f));
    auto& knob = knobNode.AddComponent<Rope3DKnob>();
    knob.Renderer = &knobNode.AddComponent<MeshRenderer>();
    rope.Knob = &knob;

    auto& hole = n.AddComponent<RopeHole>();
    hole.RopeColor = c;
    hole.HoleVisual = &holeBody;
    hole.Rope = &rope;
    // Only the recipe is stored here. It captures nothing, so it can outlive this call, and each
    // run makes a new node with its own material, so recolouring one tube leaves the others alone.
    hole.VisualTemplate = [](World& w, Node* p) -> Node& {
        Node& v = w.CreateNode("RopeVisual", p);
        v.AddComponent<MeshFilter>();
        v.AddComponent<MeshRenderer>().SetSharedMaterial(
            std::make_shared<Material>("Rope", Color::White()));
        v.AddComponent<Rope3DVisual>();
        return v;
    };
    hole.ColliderTemplate = [](World& w, Node* p) -> Node& {
        Node& t = w.CreateNode("RopeColliders", p);
        t.SetLayer(LayerMask::NameToLayer(GameConstants::RopeLayer));
        t.AddComponent<EdgeCollider2D>();
        t.AddComponent<Rope3DColliders>();
        return t;
    };
    return hole;
}

Rope3D& LevelFixture::AddLooseRope(Node& parent, RopeColor c) {
    auto& rope = parent.CreateChild(std::string(RopeColorName(c)) + "Rope").AddComponent<Rope3D>();
    rope.ChangeColor(ThemeBody(c), c);
    return rope;
}

// The lambda copies the name, the fill and the offset, so the template stays usable after this
// call returns. What the fill itself captures by reference must still live when the board is
// built. The level and the map are on the root before the fill runs, and an empty fill gives a
// bare board.
LevelTemplate LevelFixture::BoardTemplate(std::string name, Fill fill, float rotatedOffsetY) {
    LevelTemplate t;
    t.name = name;
    t.build = [name, fill, rotatedOffsetY](World& w, Node* parent) -> Node& {
        Node& root = w.CreateNode(name, parent);
        root.AddComponent<Level>().RotatedOffsetY = rotatedOffsetY;
        root.AddComponent<NavMapComponent>();
        if (fill) fill(root);
        return root;
    };
    return t;
}

Level& LevelFixture::CreateBoard(Fill fill, int userLevel) {
    levels->CreateLevelFrom(BoardTemplate("Board", std::move(fill)), userLevel);
    EXPECT_TRUE(levels->CurrentLevel);
    return *levels->CurrentLevel;
}

// Gives the clear colour when the tube, its renderer or its material is absent, so a test fails on
// the comparison instead of on a null pointer. It reads the shared material, unlike TubeColorOf,
// which reads the drawn one.
Color LevelFixture::TubeColor(const Rope3D& rope) {
    Rope3DVisual* v = rope.Visual();
    if (!v) return Color::Clear();
    auto* r = v->GetComponent<MeshRenderer>();
    return r && r->sharedMaterial() ? r->sharedMaterial()->color() : Color::Clear();
}

}  // namespace tanglo::testing
