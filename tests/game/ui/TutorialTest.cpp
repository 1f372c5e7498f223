// The tutorial hand: one 3 s cycle (press at 0.2 s, glide from 0.5 s for
// 2 s, release at the last point, rest 0.5 s), the raised middle point, the
// guide texts, and the ways it ends: a drag mid-cycle or in the rest, the
// win, and the level going away. The first half runs on a small scene with
// a camera and the shared hand; the second plays the first boards.
#include "game/ui/Tutorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/flow/WinScreen.h"
#include "game/ui/TutorialHand.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "support/SimFixture.h"

namespace tanglo {
namespace {

using nlohmann::json;

// Drives a Tutorial by hand in a bare world and compares the hand with the points the camera gives
// for the path. SetUp builds the camera, hand and guide pill; MakeTutorial adds a level with its
// path, Init starts the cycle, StepTo lets time pass, and EndTutorial or destroying the level
// stops it. Hand and guide are shared by the tutorials a test makes, so the looping tests end one
// before starting the next. The sim tests further down check the same lesson through the state
// JSON.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::SetCurrent(&world);
        Node& camNode = world.CreateNode("Main Camera");
        camNode.SetLocalPosition({0, 0, -10});
        cam = &camNode.AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5.f;
        cam->isMain = true;

        Node& canvas = world.CreateNode("Canvas");
        canvas.AddComponent<Canvas>();
        Node& handNode = UIFactory::Panel(canvas, "TutorialHand", UIPlace::Center({0, 0}, {0, 0}));
        hand = &handNode.AddComponent<TutorialHand>();
        hand->Hand = &UIFactory::Picture(handNode, "Image", UIPlace::Center({0, 0}, {200, 200}),
                                         TutorialHand::DefaultShape, Color::White());
        hand->ChangeSprite(hand->HandDefault);
        // Hand and pill start switched off, so a test that finds them on knows Init did it.
        handNode.SetActive(false);
        Image& pill = UIFactory::Picture(canvas, "GuidePanel", UIPlace::Center({0, 0}, {900, 120}),
                                         "pill", Color::Black());
        guide =
            &UIFactory::Label(pill.node(), "GuideText", UIPlace::Fill(), "", 50, Color::White());
        pill.node().SetActive(false);
    }
    // The world is a member and dies after TearDown, so the global pointer to it has to be cleared
    // first.
    void TearDown() override { World::SetCurrent(nullptr); }

    // The level node is left at the origin, so the points' local positions are also the world
    // positions that Screen() expects.
    Tutorial& MakeTutorial(std::vector<Vector2> points, bool active = true) {
        Node& level = world.CreateNode("Level");
        Tutorial& t = level.AddComponent<Tutorial>();
        t.Active = active;
        for (size_t i = 0; i < points.size(); ++i) {
            Node& p = level.CreateChild("Point" + std::to_string(i));
            p.SetLocalPosition({points[i].x, points[i].y, 0});
            t.Path.push_back(&p);
        }
        return t;
    }
    // Steps to `seconds` after the start (frames of 1/60 s).
    void StepTo(double seconds) {
        // The small slack absorbs the rounding of summed 1/60 steps, which could otherwise cost an
        // extra frame: 0.25 s is 15 frames. A time already passed steps nothing.
        while (elapsed + 1e-9 < seconds) {
            world.StepFrame(1.0 / 60.0);
            elapsed += 1.0 / 60.0;
        }
    }
    Vector2 HandAt() const { return XY(hand->node().position()); }
    Vector2 Screen(Vector2 w) const { return XY(cam->WorldToScreenPoint({w.x, w.y, 0})); }
    // The label's parent is the pill, which is switched on and off as a whole.
    bool GuideShown() const { return guide->node().parent()->activeSelf(); }

    World world;
    Camera* cam = nullptr;
    TutorialHand* hand = nullptr;
    Text* guide = nullptr;
    // The test's own clock, not read from the world: it has to be set back to 0 when a later Init
    // should count from zero.
    double elapsed = 0;
};

TEST_F(TutorialTest, OneCyclePressesGlidesReleasesRestsAndStartsOver) {
    const Vector2 from{0.8f, -3.f}, to{0.f, 3.f};
    Tutorial& t = MakeTutorial({from, to});
    t.Init(hand, guide, 0);
    ASSERT_TRUE(hand->node().activeSelf());
    Vector2 a = Screen(from), b = Screen(to);

    struct Moment {
        double at;
        bool pressing;
        enum { Start, Between, End } where;
    };
    // Each checked a frame after the moment it follows.
    const Moment moments[] = {
        {0.1, false, Moment::Start},  {0.25, true, Moment::Start},  {0.45, true, Moment::Start},
        {1.0, true, Moment::Between}, {2.0, true, Moment::Between}, {2.55, false, Moment::End},
        {2.95, false, Moment::End},   {3.1, false, Moment::Start},  {3.25, true, Moment::Start},
        {4.5, true, Moment::Between}, {5.55, false, Moment::End},   {6.25, true, Moment::Start},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(::testing::Message() << "at " << m.at << " s");
        StepTo(m.at);
        EXPECT_EQ(hand->IsPressing(), m.pressing);
        Vector2 at = HandAt();
        switch (m.where) {
            case Moment::Start:
                EXPECT_NEAR(glm::distance(at, a), 0.f, 0.5f);
                break;
            case Moment::End:
                EXPECT_NEAR(glm::distance(at, b), 0.f, 0.5f);
                break;
            case Moment::Between:
                // Only asks that the hand is well away from both ends, which leaves the exact
                // speed of the glide open.
                EXPECT_GT(glm::distance(at, a), 20.f);
                EXPECT_GT(glm::distance(at, b), 20.f);
                break;
        }
    }
    // Halfway through the glide the hand is about halfway along the line.
    StepTo(7.5);
    // 7.5 s is 1.5 s into the third cycle, the middle of a glide that runs from 0.5 to 2.5 s. The
    // tolerance is 8 % of the height travelled.
    EXPECT_NEAR(HandAt().y, (a.y + b.y) * 0.5f, 0.08f * std::abs(b.y - a.y));
}

TEST_F(TutorialTest, PathPointsBecomeScreenPointsAndOnlyALongPathIsRaised) {
    struct Case {
        std::vector<Vector2> path;
        bool raised;
    };
    const Case cases[] = {
        {{{0.8f, -3.f}, {0.f, 3.f}}, false},
        {{{0.3f, -3.f}, {1.9f, 0.f}, {-0.5f, 3.f}}, true},
        {{{0.f, -3.f}, {1.f, -1.f}, {1.f, 1.f}, {0.f, 3.f}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        Tutorial& t = MakeTutorial(c.path);
        t.Init(hand, guide, 0);
        const auto& screen = t.ScreenPath();
        ASSERT_EQ(screen.size(), c.path.size());
        for (size_t i = 0; i < c.path.size(); ++i) {
            Vector2 want = Screen(c.path[i]);
            // Only index 1 is raised, so the third point of the four-point path stays where the
            // camera puts it. In a two-point path index 1 is the release point and is left alone.
            if (c.raised && i == 1) want.y += Tutorial::MiddleRaise;
            EXPECT_NEAR(screen[i].x, want.x, 1e-3f) << i;
            EXPECT_NEAR(screen[i].y, want.y, 1e-3f) << i;
        }
        t.EndTutorial();
        // The reference t and its screen path must not be used after this.
        world.Destroy(&t.node());
    }
}

TEST_F(TutorialTest, GuideTextPerLevelAndNothingPastTheTable) {
    struct Case {
        int level;
        const char* text;  // null: no text shown
    };
    // -1 and 17 lie outside the table on either side and must give no text instead of a bad
    // lookup.
    const Case cases[] = {
        {0, "拖拽绳子以连线洞口"},
        {1, "连线所有同色柱子才能过关"},
        {2, nullptr},
        {17, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Tutorial& t = MakeTutorial({{0, -3}, {0, 3}});
        t.Init(hand, guide, c.level);
        EXPECT_TRUE(hand->node().activeSelf()) << "the hand shows with or without a text";
        EXPECT_EQ(GuideShown(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(guide->text(), c.text);
        }
        t.EndTutorial();
        EXPECT_FALSE(hand->node().activeSelf());
        EXPECT_FALSE(GuideShown());
        world.Destroy(&t.node());
    }
}

TEST_F(TutorialTest, AnInactiveTutorialOrAnEmptyPathShowsNothing) {
    // Each of the two breaks one condition: the first has a path but is not active, the second is
    // active but has no points.
    MakeTutorial({{0, -3}, {0, 3}}, false).Init(hand, guide, 0);
    MakeTutorial({}, true).Init(hand, guide, 0);
    // One second is past both the press and the start of the glide, so a hand that came up late
    // would be noticed.
    StepTo(1.0);
    EXPECT_FALSE(hand->node().activeSelf());
    EXPECT_FALSE(GuideShown());
}

TEST_F(TutorialTest, EndingMidGlideOrInTheRestLeavesNoLaterCycle) {
    // Ended while gliding, in the rest before the restart, just before the
    // 0.2 s press, and by the level going away.
    struct Case {
        const char* name;
        double endAt;
        bool destroy;
    };
    const Case cases[] = {
        {"mid glide", 1.2, false},
        {"in the rest", 2.8, false},
        {"before the press", 3.1, false},
        {"level destroyed", 2.7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world has already run for the earlier cases, while this lesson's times count from
        // its own Init.
        elapsed = 0;
        Tutorial& t = MakeTutorial({{0.8f, -3.f}, {0.f, 3.f}});
        t.Init(hand, guide, 0);
        StepTo(c.endAt);
        // Destroying the level skips EndTutorial, so the tutorial has to clean up as it goes away.
        // The checks follow without another frame, so neither way may put this off.
        if (c.destroy)
            world.Destroy(&t.node());
        else
            t.EndTutorial();
        EXPECT_FALSE(hand->node().activeSelf());
        EXPECT_FALSE(GuideShown());
        // The hand outlives the level, so a tween left on it would go on moving it during the next
        // lesson.
        EXPECT_FALSE(Tweens::IsTweening(hand->node()));
        Vector2 left = HandAt();
        // Seven more seconds cover two whole 3 s cycles, enough for any restart still pending to
        // show.
        StepTo(c.endAt + 7.0);
        EXPECT_FALSE(hand->node().activeSelf()) << "no cycle brought it back";
        EXPECT_EQ(HandAt(), left) << "nothing moved it either";
        // In the destroyed case t is already gone and must not be touched again.
        if (!c.destroy) world.Destroy(&t.node());
    }
}

// Notes whether the tutorial hand is up at the moment its node turns on.
class HandWatcher : public Component {
public:
    Ref<Node> hand;
    int shows = 0;
    // Starts as true so that a watcher that was never switched on fails the test.
    bool handUpAtShow = true;

protected:
    void OnEnable() override {
        ++shows;
        // Asks for the whole hierarchy, so a hand under a hidden parent counts as down. An empty
        // reference gives false too.
        handUpAtShow = hand && hand->activeInHierarchy();
    }
};

// Adds nothing to the fixture, but gtest wants one fixture class per suite, so the sim tests need
// a name apart from TutorialTest.
class TutorialGameTest : public testing::SimFixture {};

TEST_F(TutorialGameTest, TheFirstBoardTeachesUntilTheDragStarts) {
    json s = State();
    ASSERT_EQ(s["level"], 0);
    EXPECT_EQ(s["tutorial"]["active"], true);
    // The shipped text table gives the guide lines their English wording.
    EXPECT_EQ(s["tutorial"]["guideText"], "Drag the rope into its socket");
    EXPECT_FALSE(s["texts"].contains("TapToStart.Label")) << "one hand at a time";
    // 1.5 s is mid glide, and the half second stepped below still ends before the release at 2.5
    // s, so both heights are taken on the way up.
    Seconds(1.5);
    s = State();
    EXPECT_EQ(s["tutorial"]["sprite"], "pressed");
    // The hand glides from the knob towards the socket, up the screen.
    float y0 = s["tutorial"]["hand"][1];
    Seconds(0.5);
    EXPECT_GT(State()["tutorial"]["hand"][1].get<float>(), y0 + 50.f);

    // Touching the knob starts the drag, which ends the lesson at once.
    const json& knob = s["ropes"][0]["knob"];
    // knob refers into s, so it has to be used before s is assigned again on the next line.
    Ok(Cmd("touch", {{"phase", "began"}, {"x", knob[0]}, {"y", knob[1]}}));
    s = State();
    EXPECT_EQ(s["pulledRope"], 0);
    EXPECT_EQ(s["tutorial"]["active"], false);
    EXPECT_TRUE(s["tutorial"]["hand"].is_null());
    EXPECT_TRUE(s["tutorial"]["guideText"].is_null());
    Ok(Cmd("touch", {{"phase", "none"}}));
    // Longer than one 3 s cycle, so a restart left pending would have brought the hand back.
    Seconds(4.0);
    EXPECT_TRUE(State()["tutorial"]["hand"].is_null()) << "no cycle follows";
}

TEST_F(TutorialGameTest, AWinHidesTheHandBeforeTheWinScreenShows) {
    Ok(Cmd("level", {{"index", 1}}));
    // One second in, the hand is pressed and gliding, so the win has to break off a running cycle.
    Seconds(1.0);
    json s = State();
    ASSERT_EQ(s["tutorial"]["active"], true);
    EXPECT_EQ(s["tutorial"]["guideText"], "Wrap each pin of the rope's colour");
    World::SetCurrent(&sim.world());
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->UIManager && gm->UIManager->WinScreen);
    auto& watcher = gm->UIManager->WinScreen->node().AddComponent<HandWatcher>();
    // Must be set before the win: with an empty reference the watcher would note "not up", and the
    // test would pass without having looked.
    watcher.hand = &gm->UIManager->Hand->node();
    // Won without a touch (as a skip wins), so only the win can end it.
    gm->OnLevelWin();
    // No frame is stepped after the win, so the screen must have come on within OnLevelWin itself,
    // and just once.
    EXPECT_EQ(watcher.shows, 1);
    EXPECT_FALSE(watcher.handUpAtShow) << "the hand was still up when the win screen came";
    s = State();
    EXPECT_EQ(s["screen"], "Win");
    EXPECT_EQ(s["tutorial"]["active"], false);
    EXPECT_TRUE(s["tutorial"]["hand"].is_null());
}

}  // namespace
}  // namespace tanglo
