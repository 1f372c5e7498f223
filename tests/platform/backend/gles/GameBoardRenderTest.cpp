// A known board played through the sim and drawn by the real renderer: the
// rope shows in its colour where the game says it lies, and the ground in
// the colour of the level's stage.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/PlayerManager.h"
#include "game/level/ThemeManager.h"
#include "game/rope/BoardCameraFit.h"
#include "game/rope/RopeColor.h"
#include "game/sim/SimSession.h"

namespace tanglo::rendertest {
namespace {

using nlohmann::json;

const json kBoard = json::parse(R"({
  "name": "Render check",
  "holes": [{"color": "Red", "position": [-1, -3]}],
  "sockets": [{"color": "Red", "position": [1, 3.5]}]
})");

class GameBoardRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!SharedContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
        session = std::make_unique<SimSession>();
        renderer = &session->world().Service<Renderer>();
        ASSERT_TRUE(renderer->ready()) << renderer->error();
        renderer->SetOutput(Renderer::Output::Offscreen);
        renderer->SetAutoRender(false);
        Ok({{"cmd", "screen"}, {"width", 270}, {"height", 480}});
    }
    void TearDown() override {
        session.reset();
        Screen::SetResolution(1080, 1920);
    }
    void Ok(const json& cmd) {
        json answer = session->Handle(cmd);
        ASSERT_FALSE(answer.contains("error")) << cmd.dump() << " -> " << answer.dump();
    }
    Rgb PixelAtWorld(Vector3 w) {
        World::SetCurrent(&session->world());
        Camera* cam = Camera::main();
        EXPECT_NE(cam, nullptr);
        Vector3 s = cam ? cam->WorldToScreenPoint(w) : Vector3(0.f);
        return ToRgb(renderer->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y)));
    }
    std::unique_ptr<SimSession> session;
    Renderer* renderer = nullptr;
};

TEST_F(GameBoardRenderTest, TheRopeShowsInItsColourAlongItsPath) {
    Ok({{"cmd", "board"}, {"level", kBoard}});
    // Pull the knob up and to the right, so a long straight stretch of rope
    // lies on the board.
    Ok({{"cmd", "drag"},
        {"path", json::array({json::array({-0.2, -3}), json::array({1.5, 0.5})})}});
    Ok({{"cmd", "frames"}, {"n", 3}});
    json state = session->State();
    ASSERT_EQ(state["ropes"].size(), 1u);
    const json& rope = state["ropes"][0];
    Color tube{rope["tubeColor"][0], rope["tubeColor"][1], rope["tubeColor"][2], 1};
    // The longest segment lying on the board, sampled in its middle.
    const json& pts = rope["points"];
    Vector3 a{0.f}, b{0.f};
    float best = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        Vector3 p{pts[i - 1][0], pts[i - 1][1], pts[i - 1][2]}, q{pts[i][0], pts[i][1], pts[i][2]};
        if (std::abs(p.z) > 0.01f || std::abs(q.z) > 0.01f) continue;
        if (Magnitude(q - p) > best) best = Magnitude(q - p), a = p, b = q;
    }
    ASSERT_GT(best, 0.5f) << rope.dump();
    renderer->RenderFrame();
    for (float t : {0.3f, 0.45f, 0.6f, 0.75f}) {
        Rgb px = PixelAtWorld(a + (b - a) * t);
        EXPECT_TRUE(SameHue(px, ToRgb(tube)))
            << "at " << t << " saw " << ::testing::PrintToString(px) << ", rope is "
            << ::testing::PrintToString(ToRgb(tube));
    }
    // Beside the rope lies the ground.
    Vector3 side = Normalized(glm::cross(b - a, Vector3(0, 0, 1))) * 0.5f;
    Rgb beside = PixelAtWorld((a + b) * 0.5f - side);
    EXPECT_GT(Distance(beside, ToRgb(tube)), 60);
}

TEST_F(GameBoardRenderTest, TheGroundTakesTheColourOfTheLevelsStage) {
    const struct {
        int level;
        int stage;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {75, 7}, {85, 0}};
    for (const auto& c : cases) {
        GameManager* gm = GameManager::Instance();
        ASSERT_TRUE(gm && gm->PlayerManager);
        gm->PlayerManager->SetCurrentLevel(c.level);
        Ok({{"cmd", "board"}, {"level", kBoard}});
        renderer->RenderFrame();
        // A point off every piece, where the metal sheen of the later stages
        // is neutral.
        Rgb px = PixelAtWorld({1.4f, 0.9f, 0});
        Color want = ThemeManager::BackgroundColors[c.stage];
        EXPECT_LE(Distance(px, ToRgb(want)), 4)
            << "level " << c.level << " saw " << ::testing::PrintToString(px);
    }
}

// A red rope pulled straight up past the blue hole, with or without the
// blue rope pulled across its way first.
json RedRopeBoard() {
    return json::parse(R"({
      "name": "Red across blue",
      "holes": [{"color": "Red", "position": [-1, -3]}, {"color": "Blue", "position": [-2.3, 0]}],
      "sockets": [{"color": "Red", "position": [1.6, 3.6]}, {"color": "Blue", "position": [1.6, -3.6]}]
    })");
}

TEST_F(GameBoardRenderTest, ARedRopeCrossingAnotherDiffersFromARedRopeAlone) {
    auto pull = [&](int rope, Vector2 to) {
        json knob = session->State()["ropes"][rope]["knob"];
        Ok({{"cmd", "drag"},
            {"path", json::array({json::array({knob[0], knob[1]}), json::array({to.x, to.y})})}});
        Ok({{"cmd", "frames"}, {"n", 6}});
    };
    // Pixels down the middle of the red rope's straight stretch, below
    // where the blue rope would cross it.
    auto picture = [&](bool crossing) {
        Ok({{"cmd", "board"}, {"level", RedRopeBoard()}});
        if (crossing) pull(1, {0.6f, 0.f});
        pull(0, {-0.2f, 2.f});
        json s = session->State();
        EXPECT_EQ(s["ropes"][0]["intersecting"], crossing);
        renderer->RenderFrame();
        // From where the rope has risen out of its hole to its end.
        const json& pts = s["ropes"][0]["points"];
        Vector3 a{pts[4][0], pts[4][1], 0}, b{pts.back()[0], pts.back()[1], 0};
        std::vector<Rgb> out;
        for (int i = 0; i < 40; ++i) out.push_back(PixelAtWorld(a + (b - a) * (0.1f + 0.01f * i)));
        return std::make_pair(out, s["ropes"][0]["tubeColor"]);
    };
    auto [alone, aloneColor] = picture(false);
    auto [crossed, crossedColor] = picture(true);
    Rgb red = ToRgb(Color(aloneColor[0], aloneColor[1], aloneColor[2], 1));
    // Both ropes are the theme's red: colour alone would not tell them apart.
    EXPECT_EQ(crossedColor, aloneColor);
    int differing = 0, redAlone = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
        differing += Distance(alone[i], crossed[i]) > 60 ? 1 : 0;
        redAlone += SameHue(alone[i], red) ? 1 : 0;
    }
    EXPECT_EQ(redAlone, static_cast<int>(alone.size())) << "the lone rope is not plain red";
    // The hatch's dark chevrons cover about two fifths of the rope.
    EXPECT_GE(differing, 8) << "the crossing rope looks like the lone one";
}

// A socket on each corner of the play area, and the same board with them
// gathered in the middle: wherever the corner sockets are drawn, the two
// pictures differ.
json CornerBoard(bool atCorners) {
    Vector2 half = BoardCameraFit::PlayHalfExtents();
    json sockets = json::array();
    const RopeColor colors[] = {RopeColor::Red, RopeColor::Green, RopeColor::Blue,
                                RopeColor::Yellow};
    const Vector2 corners[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    json holes = json::array();
    for (int k = 0; k < 4; ++k) {
        Vector2 at = atCorners ? corners[k] * half : Vector2(-1.35f + 0.9f * k, 1.5f);
        sockets.push_back({{"color", RopeColorName(colors[k])}, {"position", {at.x, at.y}}});
        holes.push_back(
            {{"color", RopeColorName(colors[k])}, {"position", {-1.f, -2.4f + 0.9f * k}}});
    }
    return {{"name", "Corners"}, {"holes", holes}, {"sockets", sockets}};
}

TEST_F(GameBoardRenderTest, PiecesOnTheCornersOfThePlayAreaAreDrawnOnTallPhonesAndTablets) {
    const struct {
        const char* shape;
        int width, height;
    } screens[] = {{"9:21", 270, 630}, {"3:4", 360, 480}, {"9:16", 270, 480}};
    Vector2 half = BoardCameraFit::PlayHalfExtents();
    for (const auto& sc : screens) {
        SCOPED_TRACE(sc.shape);
        Ok({{"cmd", "screen"}, {"width", sc.width}, {"height", sc.height}});
        // Only the board: the screen's buttons are levelcheck's concern.
        auto picture = [&](bool atCorners) {
            Ok({{"cmd", "board"}, {"level", CornerBoard(atCorners)}});
            Ok({{"cmd", "frames"}, {"n", 1}});
            World::SetCurrent(&session->world());
            if (Node* canvas = session->world().FindNode(GameScene::CanvasName))
                canvas->SetActive(false);
            renderer->RenderFrame();
        };
        picture(false);
        std::vector<Rgb> without;
        std::vector<Vector3> probes;
        for (Vector2 c : {Vector2(-1, -1), Vector2(1, -1), Vector2(-1, 1), Vector2(1, 1)}) {
            // Inside each socket, towards the screen's edges it is nearest.
            Vector2 centre = c * half;
            for (Vector2 out : {Vector2(c.x * 0.3f, 0.f), Vector2(0.f, c.y * 0.3f)})
                probes.push_back(Vector3(centre + out, 0.f));
        }
        for (const Vector3& p : probes) without.push_back(PixelAtWorld(p));
        picture(true);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        for (size_t i = 0; i < probes.size(); ++i) {
            Vector3 s = cam->WorldToScreenPoint(probes[i]);
            EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x < sc.width && s.y < sc.height)
                << "(" << probes[i].x << ", " << probes[i].y << ") lies off screen at (" << s.x
                << ", " << s.y << ")";
            EXPECT_GT(Distance(PixelAtWorld(probes[i]), without[i]), 20)
                << "nothing drawn at (" << probes[i].x << ", " << probes[i].y << ")";
        }
    }
}

}  // namespace
}  // namespace tanglo::rendertest
