// The game scene a board is played in: the main camera under its rig, the
// ground the touches are projected onto, the theme, the text table, and the
// UI canvas with the screens and the UI event system. Registered as a scene
// builder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/level/ThemeManager.h"
#include "platform/core/World.h"

namespace tanglo {

class BoardCameraFit;
class Canvas;
class UIManager;

// The theme's materials as read from assets/theme/theme.json.
struct ThemeAssets {
    std::vector<MaterialData> materials;  // entry k serves RopeColor k
    MaterialPtr ground;
};

class GameScene {
public:
    static constexpr int BuildIndex = 1;
    static constexpr const char* SceneName = "Game";
    // Half the view height before the camera's BoardCameraFit sizes it
    // for the screen: 5.625 x 10 units on 9:16, the size boards were first
    // authored for.
    static constexpr float CameraSize = 5.f;
    static constexpr float CameraDistance = 10.f;
    // The ground lies behind everything on the board (the camera looks
    // along +z) and reaches far past the view.
    static constexpr float GroundZ = 1.f;
    static constexpr float GroundSize = 60.f;
    static constexpr float GroundThickness = 0.2f;
    static constexpr const char* ThemeFile = "theme/theme.json";
    static constexpr const char* RigName = "CameraRig";
    static constexpr const char* CameraName = "Main Camera";
    static constexpr const char* GroundName = "Ground";
    static constexpr const char* CanvasName = "Canvas";
    static constexpr const char* FontMgrName = "FontMgr";

    static void Register(World& world);
    // The builder: a bad or missing theme file is logged and the fixed
    // palette stands in, so the scene always builds.
    static void Build(World& world, Scene& scene);
    // The main canvas with the UI manager and every screen of the build.
    static UIManager& BuildUI(World& world);
    // Tells the board camera where the screen's top row and the banner lie,
    // so it keeps the board between them on every screen.
    static void KeepBoardClearOfControls(World& world, BoardCameraFit& fit, Canvas& canvas);
    // The tutorial's shared hand and guide text, hidden, into the manager.
    static void BuildTutorialUI(Node& canvas, UIManager& ui);

    // Throws AssetError naming the file and field.
    static ThemeAssets LoadTheme(const std::filesystem::path& file);
    static ThemeAssets ParseTheme(const nlohmann::json& doc, const std::string& file);
    // Plain materials in the fixed palette colours.
    static ThemeAssets FallbackTheme();
};

}  // namespace tanglo
