/*
 * Builds the boot scene in code. The managers are made first, because the debug tools and the
 * loader built after them both take references from the manager node. The loader is then given the
 * game scene's index, its one analytics step and, as children of its own node, the canvas with
 * logo and progress bar. Nothing is loaded here: that begins in the loader's Start, which reads
 * these fields and later clears its children away while the managers stay.
 */
#include "game/flow/BootScene.h"

#include "game/ads/DummyVideoAds.h"
#include "game/analytics/AnalyticsLoader.h"
#include "game/flow/CorvelLoader.h"
#include "game/flow/GameDebugHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/GiftManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"
#include "game/level/RopeDragController.h"
#include "game/rewards/SkinManager.h"
#include "game/ui/DebugTools.h"
#include "platform/sdk/ActiveBuildSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace tanglo {

namespace {

// Above the game's own canvas, which comes up underneath while these go.
constexpr int kBootSortOrder = 100;

// Track, fill area and fill are nested nodes; the slider sits on the track and shows its value by
// sizing the fill it is given.
Slider& BuildProgress(Node& parent) {
    Image& track =
        UIFactory::Picture(parent, "Progress", UIPlace::At({0.5f, 0}, {0, 320}, {720, 44}),
                           "roundedRect", UIFactory::Rgba(0xFFFFFF33));
    // Half of the track's height of 44, so both ends come out as full half circles.
    track.SetShapeParam("cornerRadius", 22.f);
    Slider& bar = track.node().AddComponent<Slider>();
    // The bar is a display driven by the loader, so it must not answer to touches.
    bar.SetInteractable(false);
    Node& area = UIFactory::Panel(track.node(), "FillArea", UIPlace::Fill());
    Image& fill = UIFactory::Picture(area, "Fill", UIPlace::Fill(), "roundedRect",
                                     UIFactory::Rgba(0x4CD964FF));
    fill.SetShapeParam("cornerRadius", 22.f);
    bar.SetFillRect(&fill.rectTransform());
    bar.SetValueWithoutNotify(0.f);
    return bar;
}

// Ring, knob and title all hang under the returned node, so the loader can hide the whole logo by
// switching off that one node.
Node& BuildLogo(Node& parent) {
    Node& logo = UIFactory::Panel(parent, "LogoView", UIPlace::Center({0, 160}, {800, 700}));
    Image& ring = UIFactory::Picture(logo, "Ring", UIPlace::Center({0, 120}, {360, 360}), "ring",
                                     UIFactory::Rgba(0xFF5A5AFF));
    ring.SetShapeParam("thickness", 34.f);
    UIFactory::Picture(logo, "Knob", UIPlace::Center({150, 250}, {110, 110}), "circle",
                       UIFactory::Rgba(0x3AA8FFFF));
    UIFactory::Label(logo, "Title", UIPlace::Center({0, -200}, {800, 200}), "TANGLO", 150,
                     Color::White());
    return logo;
}

}  // namespace

void BootScene::Register(World& world) {
    world.RegisterScene(BuildIndex, SceneName, &BootScene::Build);
    GameScene::Register(world);
}

// The manager is added first and its references are filled in afterwards. UIManager, ThemeManager
// and Analytics stay unset here, since GameManager looks them up once the game scene is loaded.
GameManager& BootScene::BuildManagers(World& world) {
    Node& gmNode = world.CreateNode(ManagerName);
    auto& gm = gmNode.AddComponent<GameManager>();
    gm.PlayerManager = &gmNode.AddComponent<PlayerManager>();
    gm.LevelManager = &gmNode.AddComponent<LevelManager>();
    gm.RopeDragController = &gmNode.AddComponent<RopeDragController>();
    gm.SkinManager = &gmNode.AddComponent<SkinManager>();
    gm.Ads = &gmNode.AddComponent<DummyVideoAds>();
    gm.GiftManager = &gmNode.AddComponent<GiftManager>();
    // What the debug tools and the debug view change the game through.
    gmNode.AddComponent<GameDebugHooks>();
    return gm;
}

void BootScene::Build(World& world, Scene& /*scene*/) {
    GameManager& gm = BuildManagers(world);

    // Decides at once whether this launch gets the debug console.
    auto& debugTools = world.CreateNode("DebugTools").AddComponent<DebugTools>();
    debugTools.AllowedIds = ActiveBuildSettings::Of(world).AllowedIds;
    // Finds the hooks because BuildManagers put them on the manager's own node; moved to another
    // node, they would no longer be found this way.
    debugTools.Game = gm.GetComponent<GameDebugHooks>();

    Node& loaderNode = world.CreateNode(LoaderName);
    auto& loader = loaderNode.AddComponent<CorvelLoader>();
    loader.GameSceneIndex = GameScene::BuildIndex;
    loader.Manager = &gm;
    loader.Loaders.push_back(std::make_shared<AnalyticsLoader>(&world));

    // The loader's children are its visuals: they go once the game is up.
    Node& canvasNode = world.CreateNode("BootCanvas", &loaderNode);
    canvasNode.AddComponent<Canvas>().SetSortOrder(kBootSortOrder);
    canvasNode.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    Image& backdrop = UIFactory::Picture(canvasNode, "Backdrop", UIPlace::Fill(), "roundedRect",
                                         UIFactory::Rgba(0x1E2235FF), true);
    // A radius of 0 makes the rounded shape a plain rectangle, so the backdrop covers the corners
    // too.
    backdrop.SetShapeParam("cornerRadius", 0.f);
    loader.LogoView = &BuildLogo(canvasNode);
    Slider& progress = BuildProgress(canvasNode);
    progress.node().SetActive(false);  // the loader shows it
    loader.Progress = &progress;
}

}  // namespace tanglo
