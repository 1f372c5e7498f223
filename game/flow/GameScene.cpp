// A game scene loaded on its own (tools, tests) brings the managers the
// boot scene otherwise holds, wired the same way, so GameManager sees the
// same references either way.
#include "game/flow/GameScene.h"

#include <nlohmann/json.hpp>

#include "game/ads/DummyVideoAds.h"
#include "game/ads/OltrixMgr.h"
#include "game/flow/BootScene.h"
#include "game/flow/GameDebugHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScreen.h"
#include "game/flow/GiftManager.h"
#include "game/flow/GiftScreen.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/StartHint.h"
#include "game/flow/StartScreen.h"
#include "game/flow/UIManager.h"
#include "game/flow/WinScreen.h"
#include "game/level/RopeDragController.h"
#include "game/native/BoardHaptics.h"
#include "game/native/CrashReportMgr.h"
#include "game/native/SoundManager.h"
#include "game/rewards/SkinManager.h"
#include "game/rewards/SkinScreen.h"
#include "game/rope/BoardCameraFit.h"
#include "game/rope/RopeColorExtension.h"
#include "game/ui/DebugView.h"
#include "game/ui/ExitView.h"
#include "game/ui/FontMgr.h"
#include "game/ui/NoticeUsView.h"
#include "game/ui/RatePopup.h"
#include "game/ui/ResolutionFixer.h"
#include "game/ui/TutorialHand.h"
#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/mesh/MeshDraft.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/ActiveBuildSettings.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIFactory.h"

namespace tanglo {

namespace {

// The hand picture's side and where its centre sits from its fingertip, in
// reference units (the drawn finger ends near the top of its square).
constexpr float kHandSide = 240.f;
const Vector2 kHandFingertipOffset{0.06f * kHandSide, -0.465f * kHandSide};

constexpr const char* kMaterialFields[] = {"BodyMaterial", "KnobMaterial", "RopeMaterial",
                                           "PinHighlight"};

MaterialPtr ParseMaterial(const AssetValue& v) {
    if (!v.present()) v.Fail("required field is missing");
    v.OnlyKeys({"Name", "Color", "Metallic", "Texture"});
    auto items = v["Color"].Items();
    if (items.size() != 3 && items.size() != 4)
        v["Color"].Fail("a colour is [r, g, b] or [r, g, b, a]");
    AssetLimits unit{0, 1};
    Color c{items[0].Float(unit), items[1].Float(unit), items[2].Float(unit), 1.f};
    if (items.size() == 4) c.a = items[3].Float(unit);
    auto m = std::make_shared<Material>(v["Name"].String(), c);
    if (v.Has("Metallic")) m->SetFloat("_Metallic", v["Metallic"].Float(unit));
    if (v.Has("Texture")) m->SetMainTexture(v["Texture"].String());
    return m;
}

ThemeAssets ParseThemeRoot(const AssetValue& root) {
    root.OnlyKeys({"comment", "Materials", "Ground"});
    ThemeAssets t;
    auto entries = root["Materials"].Items();
    if (entries.size() != RopeColorCount)
        root["Materials"].Fail("expected one entry per rope colour (" +
                               std::to_string(RopeColorCount) + "), got " +
                               std::to_string(entries.size()));
    for (size_t k = 0; k < entries.size(); ++k) {
        const AssetValue& e = entries[k];
        e.OnlyKeys({"RopeColor", "BodyMaterial", "KnobMaterial", "RopeMaterial", "PinHighlight"});
        // Entries are looked up by position; naming the colour keeps a
        // reordered list from silently repainting the board.
        RopeColor named = e["RopeColor"].Enum(ParseRopeColorName, "colour");
        auto expected = static_cast<RopeColor>(k);
        if (named != expected)
            e["RopeColor"].Fail(std::string("entry ") + std::to_string(k) + " must be " +
                                RopeColorName(expected));
        MaterialData d;
        MaterialPtr* slots[] = {&d.BodyMaterial, &d.KnobMaterial, &d.RopeMaterial, &d.PinHighlight};
        for (size_t f = 0; f < 4; ++f) *slots[f] = ParseMaterial(e[kMaterialFields[f]]);
        t.materials.push_back(std::move(d));
    }
    t.ground = ParseMaterial(root["Ground"]);
    if (!t.ground->HasFloat("_Metallic")) t.ground->SetFloat("_Metallic", 0);
    return t;
}

std::shared_ptr<Mesh> GroundMesh() {
    float h = GameScene::GroundSize * 0.5f, z = -GameScene::GroundThickness * 0.5f;
    MeshDraft d;
    d.vertices = {{-h, -h, z}, {h, -h, z}, {h, h, z}, {-h, h, z}};
    // Facing the camera, which looks along +z.
    d.triangles = {0, 2, 1, 0, 3, 2};
    d.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto mesh = std::make_shared<Mesh>(d.ToMesh());
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

ThemeAssets GameScene::ParseTheme(const nlohmann::json& doc, const std::string& file) {
    return Assets::ParseRecord(doc, file, ParseThemeRoot);
}

ThemeAssets GameScene::LoadTheme(const std::filesystem::path& file) {
    return ParseTheme(Assets::ReadJson(file), file.generic_string());
}

ThemeAssets GameScene::FallbackTheme() {
    ThemeAssets t;
    for (int k = 0; k < RopeColorCount; ++k) {
        auto c = static_cast<RopeColor>(k);
        std::string name = RopeColorName(c);
        Color color = RopeColorExtension::ToColor(c);
        t.materials.push_back({std::make_shared<Material>(name + "Body", color),
                               std::make_shared<Material>(name + "Knob", color),
                               std::make_shared<Material>(name + "Rope", color),
                               std::make_shared<Material>(name + "Highlight", color)});
    }
    t.ground = std::make_shared<Material>("Ground", ThemeManager::BackgroundColors[0]);
    t.ground->SetFloat("_Metallic", 0);
    return t;
}

void GameScene::Register(World& world) {
    world.RegisterScene(BuildIndex, SceneName, &GameScene::Build);
}

void GameScene::Build(World& world, Scene& /*scene*/) {
    ThemeAssets theme;
    try {
        theme = LoadTheme(Assets::Path(ThemeFile));
    } catch (const AssetError& e) {
        Debug::LogError(std::string("GameScene: theme not loaded, using the fixed palette: ") +
                        e.what());
        theme = FallbackTheme();
    }

    Node& rig = world.CreateNode(RigName);
    Node& camNode = world.CreateNode(CameraName, &rig);
    camNode.SetLocalPosition({0, 0, -CameraDistance});
    auto& cam = camNode.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = CameraSize;
    cam.isMain = true;
    auto& fit = camNode.AddComponent<BoardCameraFit>();

    Node& ground = world.CreateNode(GroundName);
    ground.SetPosition({0, 0, GroundZ});
    ground.SetLayer(LayerMask::NameToLayer("Ground"));
    ground.AddComponent<BoxCollider>(Vector3(0.f),
                                     Vector3(GroundSize, GroundSize, GroundThickness));
    ground.AddComponent<MeshFilter>().SetMesh(GroundMesh());
    auto& groundRenderer = ground.AddComponent<MeshRenderer>();
    groundRenderer.SetSharedMaterial(theme.ground);

    Node& themeNode = world.CreateNode("ThemeManager");
    auto& themeManager = themeNode.AddComponent<ThemeManager>();
    themeManager.Materials = theme.materials;
    themeManager.Ground = &groundRenderer;

    // Booted, the managers come from the boot scene; on its own (tools,
    // tests) the scene brings them, but starts no crash capture: that is a
    // launch of the game's, not of every program that loads a board.
    bool booted = GameManager::Instance() != nullptr;
    if (!booted) {
        BootScene::BuildManagers(world).ThemeManager = &themeManager;
    }

    // Before the UI, so the table is read when the first label asks.
    Node& fontNode = world.CreateNode(FontMgrName);
    fontNode.AddComponent<FontMgr>().objectsInfoListText =
        FontMgr::LoadTable(Assets::Path(FontMgr::TableFile));

    world.CreateNode("OltrixMgr").AddComponent<OltrixMgr>().enableDebug =
        ActiveBuildSettings::Of(world).enableDebug;
    BoardHaptics::Attach(world);
    SoundManager::Install(world);
    if (booted) world.CreateNode("CrashReportMgr").AddComponent<CrashReportMgr>();
    UIManager& ui = BuildUI(world);
    world.Service<UIEventSystem>();
    KeepBoardClearOfControls(world, fit, *ui.GetComponent<Canvas>());
}

void GameScene::KeepBoardClearOfControls(World& world, BoardCameraFit& fit, Canvas& canvas) {
    Ref<Canvas> main(&canvas);
    fit.TopStripPixels = [main]() -> float {
        Canvas* c = main.Get();
        if (!c) return 0.f;
        // The canvas may start below the screen's top (a tall screen's trim).
        RectTransform& rt = RectTransform::Ensure(c->node());
        rt.SyncChain();
        float canvasTop = rt.WorldCorners()[1].y;
        return static_cast<float>(Screen::height()) - canvasTop +
               GameScreen::TopRowReach * c->scaleFactor();
    };
    World* w = &world;
    fit.BottomStripPixels = [w]() -> float {
        AdPresenter* ads = w->FindService<AdPresenter>();
        return ads ? ads->BannerScreenHeight() : 0.f;
    };
    fit.Apply();
}

void GameScene::BuildTutorialUI(Node& canvas, UIManager& ui) {
    // The guide text rides on a soft pill along the bottom edge, under the
    // boards' holes (on a tablet, where the board reaches further down, as
    // well as on a phone) and clear of the top row and its sockets; the
    // first levels show no banner there.
    Image& pill =
        UIFactory::Picture(canvas, "GuidePanel", UIPlace::At({0.5f, 0}, {0, 60}, {940, 130}),
                           "pill", UIFactory::Rgba(0x33385CD8));
    Text& guide = UIFactory::Label(pill.node(), "GuideText", UIPlace::Fill(), "", 54,
                                   UIFactory::Rgba(0xFFFFFFFF));
    pill.node().SetActive(false);
    ui.GuideText = &guide;

    // The tutorial places the hand's node in screen pixels; the picture
    // hangs below it so the fingertip is that very point.
    Node& handNode = UIFactory::Panel(canvas, "TutorialHand", UIPlace::Center({0, 0}, {0, 0}));
    auto& hand = handNode.AddComponent<TutorialHand>();
    Image& picture = UIFactory::Picture(
        handNode, "Image", UIPlace::Center(kHandFingertipOffset, {kHandSide, kHandSide}),
        TutorialHand::DefaultShape, Color::White());
    hand.Hand = &picture;
    hand.ChangeSprite(hand.HandDefault);
    handNode.SetActive(false);
    ui.Hand = &hand;
}

UIManager& GameScene::BuildUI(World& world) {
    Node& canvasNode = world.CreateNode(CanvasName);
    // In a window wider than a tablet the screens stay in the board's
    // column; the ground fills the sides.
    canvasNode.AddComponent<Canvas>().SetMaxWidthOverHeight(BoardCameraFit::ColumnWidthOverHeight);
    canvasNode.AddComponent<CanvasScaler>();
    canvasNode.AddComponent<ResolutionFixer>().IsMainCanvas = true;
    auto& ui = canvasNode.AddComponent<UIManager>();

    // Draw order: the level screens, the tap-to-start hint over them but
    // under the win screen (a hint left up must not cover its button), the
    // screens laid over a won board, and the info text above everything.
    ui.StartScreen = &StartScreen::Build(canvasNode);
    ui.GameScreen = &GameScreen::Build(canvasNode);

    Node& hint = UIFactory::Panel(canvasNode, "TapToStart",
                                  UIPlace::At({0.5f, 0}, {0, StartHint::HomeHeight}, {640, 320}));
    Image& hand = UIFactory::Picture(hint, "HandIcon", UIPlace::At({0.5f, 1}, {40, 0}, {170, 170}),
                                     "hand", Color::White());
    Tweens::Scale(hand.node(), 0.85f, 0.6f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    Text& hintLabel = UIFactory::Label(hint, "Label", UIPlace::At({0.5f, 0}, {0, 0}, {640, 100}),
                                       "#TapToStart", 56, UIFactory::Rgba(0x33385CFF));
    StartHint& place = hint.AddComponent<StartHint>();
    place.Hand = &hand.node();
    place.Label = &hintLabel;
    hint.SetActive(false);
    ui.TapToStart = &hint;

    BuildTutorialUI(canvasNode, ui);

    ui.WinScreen = &WinScreen::Build(canvasNode);
    ui.GiftScreen = &GiftScreen::Build(canvasNode);
    ui.SkinScreen = &SkinScreen::Build(canvasNode);
    ui.LoadingScreen = &LoadingScreen::Build(canvasNode);
    // Over every screen, since it opens over whichever shows.
    DebugView& debugView = DebugView::Build(canvasNode);
    debugView.Game = world.FindObjectOfType<GameDebugHooks>();
    ui.DebugScreen = &debugView;
    ui.NoticeUsView = &NoticeUsView::Build(canvasNode);
    ui.ExitScreen = &ExitView::Build(canvasNode, [] {
        GameManager* gm = GameManager::Instance();
        return gm ? gm->GetCurrentLevel() : 0;
    });
    ui.RatePopupTemplate = RatePopup::MakeTemplate();

    // A short message over the board: white words on a dark pill that
    // fits them, so they read on every ground colour and over the pieces.
    Image& infoPanel =
        UIFactory::Picture(canvasNode, "InfoPanel", UIPlace::Center({0, -420}, {900, 110}), "pill",
                           UIFactory::Rgba(0x33385CFF));
    infoPanel.SetAlpha(0.f);
    ui.InfoPanel = &infoPanel;
    Text& info = UIFactory::Label(canvasNode, "InfoText", UIPlace::Center({0, -420}, {840, 150}),
                                  "", 50, Color::White());
    info.SetAlpha(0.f);
    ui.InfoText = &info;
    return ui;
}

}  // namespace tanglo
