/*
 * Loads the real game scene through its registered builder and checks the result: camera framing,
 * ground, theme and the wiring of the managers. The asset root is shared by the whole process and
 * is set before the load, because the theme is read while the scene is built. The theme parser is
 * also tested alone, with a valid file that is damaged in one place per case. A last test loads
 * the scene with no theme file and expects the palette colours.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/GameScreen.h"
#include "game/level/ThemeManager.h"
#include "game/rope/BoardCameraFit.h"
#include "game/rope/RopeColorExtension.h"
#include "platform/core/Assets.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

using namespace tanglo;

namespace {

int Layer(const char* name) {
    return LayerMask::NameToLayer(name);
}

TEST(GameSceneTest, BuildsCameraGroundThemeAndManagers) {
    PlayerPrefs::SetStore(nullptr);
    Assets::SetBuildRoot(TANGLO_ASSET_DIR);
    World world;
    GameScene::Register(world);
    Scene& scene = world.LoadScene(GameScene::BuildIndex);
    EXPECT_EQ(scene.name(), GameScene::SceneName);

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->node().parent(), scene.FindRoot(GameScene::RigName));
    // Once the canvas has laid itself out, the 1080 x 1920 screen shows the
    // play area and a socket's reach past it between the screen's bottom
    // and its top row of controls, and more than that across.
    ASSERT_NE(cam->GetComponent<BoardCameraFit>(), nullptr);
    world.StepFrame();
    // 4.8 is half the height of the play area, and the piece reach is added so that sockets at its
    // edge stay in view.
    const float reach = 4.8f + BoardCameraFit::PieceReach;
    // Screen y counts up from the bottom, so the lower edge of the top row is the screen height
    // minus the row's reach.
    const float rowBottom = 1920 - GameScreen::TopRowReach;
    // The top of the free part maps to +reach and the screen bottom to -reach, so the board's
    // middle lies at half of rowBottom, lower than the middle of the screen.
    EXPECT_NEAR(cam->ScreenToWorldPoint({540, rowBottom, 0}).y, reach, 1e-3f);
    EXPECT_NEAR(cam->ScreenToWorldPoint({540, 0, 0}).y, -reach, 1e-3f);
    // The right edge of the screen. 2.7 is half the width of the play area; the height decides the
    // zoom, so there may be room to spare across.
    EXPECT_GE(cam->ScreenToWorldPoint({1080, 960, 0}).x, 2.7f + BoardCameraFit::PieceReach);

    Node* ground = scene.FindRoot(GameScene::GroundName);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->layer(), Layer("Ground"));
    ASSERT_NE(ground->GetComponent<BoxCollider>(), nullptr);
    // The ground lies behind the board and the camera's ray through the
    // middle of the part under the top row hits it at the board's origin.
    EXPECT_GT(ground->GetComponent<BoxCollider>()->bounds().min().z, 0.f);
    auto hit = ground->GetComponent<BoxCollider>()->Raycast(
        cam->ScreenPointToRay({540, rowBottom / 2}), 1000);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, 0, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0, 1e-4f);

    auto* theme = world.FindObjectOfType<ThemeManager>();
    ASSERT_NE(theme, nullptr);
    // One entry per rope colour, in colour order, so a colour can be used as the index: entry 0 is
    // red.
    ASSERT_EQ(theme->Materials.size(), static_cast<size_t>(RopeColorCount));
    EXPECT_EQ(theme->Materials[0].BodyMaterial->name(), "RedBody");
    EXPECT_EQ(theme->Ground.Get(), ground->GetComponent<MeshRenderer>());
    EXPECT_TRUE(theme->Ground->sharedMaterial()->HasFloat("_Metallic"));

    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->PlayerManager && gm->LevelManager && gm->RopeDragController && gm->SkinManager);
    EXPECT_EQ(gm->ThemeManager.Get(), theme);
    PlayerPrefs::SetStore(nullptr);
}

TEST(GameSceneTest, BadThemeNamesTheField) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        // Full path of the value at fault, with indices, as the error must report it.
        const char* field;
    };
    const Case cases[] = {
        {"no entries", [](nlohmann::json& j) { j["Materials"] = nlohmann::json::array(); },
         "Materials"},
        {"no ground", [](nlohmann::json& j) { j.erase("Ground"); }, "Ground"},
        {"colour out of range",
         [](nlohmann::json& j) { j["Materials"][2]["PinHighlight"]["Color"][1] = 1.5; },
         "Materials[2].PinHighlight.Color[1]"},
        {"out of order", [](nlohmann::json& j) { std::swap(j["Materials"][1], j["Materials"][2]); },
         "Materials[1].RopeColor"},
        {"misspelt material",
         [](nlohmann::json& j) {
             // Adds a wrong key and keeps the right one, so nothing is missing. The parser has to
             // refuse names it does not know.
             j["Materials"][0]["BodyMaterail"] = j["Materials"][0]["BodyMaterial"];
         },
         "Materials[0].BodyMaterail"},
    };
    const nlohmann::json good =
        Assets::ReadJson(std::filesystem::path(TANGLO_ASSET_DIR) / GameScene::ThemeFile);
    // The undamaged file must pass first, or the failures below would not prove that the edit
    // caused them.
    EXPECT_NO_THROW(GameScene::ParseTheme(good, "theme.json"));
    for (const Case& c : cases) {
        // A new copy for each case, so one damage does not carry over into the next.
        nlohmann::json j = good;
        c.breakIt(j);
        try {
            GameScene::ParseTheme(j, "theme.json");
            // Reached when the parser accepted the damaged theme.
            ADD_FAILURE() << c.what;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "theme.json") << c.what;
            EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
        }
    }
}

TEST(GameSceneTest, MissingThemeFallsBackToThePalette) {
    PlayerPrefs::SetStore(nullptr);
    // A folder that is not expected to exist, so reading the theme fails while the scene is
    // loading.
    Assets::SetRoot(std::filesystem::temp_directory_path() / "tanglo_no_assets_here");
    World world;
    GameScene::Register(world);
    world.LoadScene(GameScene::BuildIndex);
    // Cleared right after the load, because a failing ASSERT below would leave the test early and
    // keep the wrong root for later tests.
    Assets::SetRoot({});
    auto* theme = world.FindObjectOfType<ThemeManager>();
    ASSERT_NE(theme, nullptr);
    ASSERT_EQ(theme->Materials.size(), static_cast<size_t>(RopeColorCount));
    // Entry 2 is blue, so the fallback keeps the colour order of the theme file.
    EXPECT_EQ(theme->Materials[2].BodyMaterial->color(),
              RopeColorExtension::ToColor(RopeColor::Blue));
    PlayerPrefs::SetStore(nullptr);
}

}  // namespace
