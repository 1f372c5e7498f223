/*
 * Runs the boot loader frame by frame in a small world and checks when the game scene is allowed
 * to come up: after the loader steps, after an extra delay, or at the five second cut-off. The
 * fixture builds the nodes while the world is in build mode, so a test fills in the steps or the
 * delay first, then calls Go and steps time. Held steps give the test control of the moment a task
 * ends, and the game manager's loaded flag or the loader's ready flag tells when the hand-over
 * happened. The last test runs the same cut-off through the real boot scene.
 */
#include "game/flow/CorvelLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/flow/BootScene.h"
#include "game/flow/GameManager.h"
#include "game/sim/SimCrashReporter.h"
#include "platform/core/Assets.h"
#include "platform/core/DebugCapture.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Slider.h"

namespace tanglo {
namespace {

// A step that finishes when the test says so (or never).
struct HeldStep : ICorvelLoaderProcess {
    // Made together with the step, so a test can complete or fail the task before the loader has
    // called Run. Run hands out this same task however often it is called.
    LoaderTaskPtr task = std::make_shared<LoaderTask>();
    int runs = 0;
    LoaderTaskPtr Run() override {
        ++runs;
        return task;
    }
};
struct ThrowingStep : ICorvelLoaderProcess {
    // Leaves Run by an exception without ever returning a task, which the loader has to survive as
    // well as a task that reports failure.
    LoaderTaskPtr Run() override { throw std::runtime_error("no network"); }
};

// A small boot: a loader with two visuals under it, a game manager with no
// managers, and a "game scene" at build index 1 that only marks its load.
class CorvelLoaderTest : public ::testing::Test {
protected:
    CorvelLoaderTest() {
        PlayerPrefs::SetStore(nullptr);
        // The callback stores the game time of the build. While builtAt is still -1 the scene has
        // not been activated, which is how a test sees that loading is held back.
        world.RegisterScene(1, "Game", [this](World& w, Scene&) {
            w.CreateNode("GameMarker");
            builtAt = w.time().time;
        });
        Scene& boot = world.CreateScene("Boot", 0);
        world.SetActiveScene(boot);
        Node& gmNode = world.CreateNode("GameManager");
        gm = &gmNode.AddComponent<GameManager>();
        loaderNode = &world.CreateNode("Loader");
        // Build mode opens before the loader is added, so its manager, bar and logo can be
        // assigned before it starts. Go closes build mode.
        world.BeginBuild();
        loader = &loaderNode->AddComponent<CorvelLoader>();
        loader->Manager = gm;
        logo = &loaderNode->CreateChild("Logo");
        bar = &loaderNode->CreateChild("Progress").AddComponent<Slider>();
        // Starts hidden so that a test can see the loader switch it on.
        bar->node().SetActive(false);
        loader->Progress = bar;
        loader->LogoView = logo;
    }
    ~CorvelLoaderTest() override { PlayerPrefs::SetStore(nullptr); }

    // Authoring is over: the loader starts with the next frame.
    void Go() { world.EndBuild(); }
    // Steps until the game manager took over; the game time it happened.
    double RunUntilLoaded(double limit = 10) {
        while (!gm->gameSceneLoaded() && world.time().time < limit) world.StepFrame();
        // Reaching the limit gives -1, so a caller that needs a successful load must check for a
        // value of at least 0.
        return gm->gameSceneLoaded() ? world.time().time : -1;
    }

    // The raw pointers below refer to objects in this world and dangle once their node is
    // destroyed.
    World world;
    GameManager* gm = nullptr;
    Node* loaderNode = nullptr;
    CorvelLoader* loader = nullptr;
    Node* logo = nullptr;
    Slider* bar = nullptr;
    double builtAt = -1;
    DebugCapture log;
};

TEST_F(CorvelLoaderTest, WithoutStepsTheGameSceneComesUpAtOnce) {
    Go();
    double at = RunUntilLoaded();
    ASSERT_GE(at, 0);
    // 2.5 / 60 is about 0.042 s, so two frames at sixty per second pass and three (0.05 s) do not.
    EXPECT_LE(at, 2.5 / 60) << "within the first frames";
    EXPECT_TRUE(loader->stepsFinished());
    // Nodes made from now on belong to the game scene.
    EXPECT_EQ(world.activeScene()->name(), "Game");
    EXPECT_GE(builtAt, 0);
}

TEST_F(CorvelLoaderTest, ProgressBarRunsAndTheVisualsGoOnceTheSceneIsReady) {
    auto held = std::make_shared<HeldStep>();
    loader->Loaders = {held};
    Go();
    // One frame is enough for the loader to start and show the bar that the fixture had hidden.
    world.StepFrame();
    EXPECT_TRUE(bar->node().activeSelf());
    EXPECT_TRUE(logo->activeSelf());
    held->task->Complete();
    RunUntilLoaded();
    // Hidden at once, destroyed a second later.
    EXPECT_FALSE(logo->activeSelf());
    EXPECT_FALSE(bar->node().activeSelf());
    // A Ref turns false when its node is destroyed, where the raw pointer would dangle.
    Ref<Node> logoRef = logo;
    world.StepSeconds(0.9);
    EXPECT_TRUE(logoRef);
    // 0.9 s and then 1.1 s after the load lie on either side of the one second wait.
    world.StepSeconds(0.2);
    EXPECT_FALSE(logoRef);
    EXPECT_FALSE(loaderNode->IsDestroyed()) << "the loader's own node stays";
}

TEST_F(CorvelLoaderTest, ProgressBarIsAFixedAnimation) {
    loader->Loaders = {std::make_shared<HeldStep>()};
    Go();
    // The step never completes, so the bar cannot be following the steps. Half the range at 0.75 s
    // means a run of 1.5 s, and at 1.55 s the bar is full.
    world.StepSeconds(0.75);
    EXPECT_NEAR(bar->value(), 0.5f, 0.03f);
    world.StepSeconds(0.8);
    EXPECT_FLOAT_EQ(bar->value(), 1.f);
}

TEST_F(CorvelLoaderTest, AStepThatNeverFinishesIsCutOffAfterFiveSeconds) {
    auto held = std::make_shared<HeldStep>();
    auto second = std::make_shared<HeldStep>();
    loader->Loaders = {held, second};
    Go();
    world.StepSeconds(4.9);
    EXPECT_FALSE(gm->gameSceneLoaded());
    EXPECT_EQ(builtAt, -1) << "activation is held back";
    double at = RunUntilLoaded();
    EXPECT_NEAR(at, 5.0, 2.0 / 60);
    // The cut-off starts the game but does not skip ahead: the second step still waits for the
    // first, and the steps do not count as finished.
    EXPECT_EQ(second->runs, 0);
    EXPECT_FALSE(loader->stepsFinished());

    // The sequence runs on; its end changes nothing.
    held->task->Complete();
    // Two frames give the loader time to notice the completed task and go on to the next step.
    world.StepFrames(2);
    EXPECT_EQ(second->runs, 1);
    second->task->Complete();
    world.StepFrames(2);
    EXPECT_TRUE(loader->stepsFinished());
    // Boot and Game. The late end of the steps must not load the game scene a second time.
    EXPECT_EQ(world.scenes().size(), 2u);
}

TEST_F(CorvelLoaderTest, StepsRunInOrderEachAwaited) {
    auto first = std::make_shared<HeldStep>();
    auto second = std::make_shared<HeldStep>();
    loader->Loaders = {first, nullptr, second};
    Go();
    world.StepSeconds(1);
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(second->runs, 0);
    first->task->Complete();
    world.StepFrames(2);
    EXPECT_EQ(second->runs, 1) << "an empty slot is skipped";
    EXPECT_FALSE(gm->gameSceneLoaded());
    second->task->Complete();
    double at = RunUntilLoaded();
    // The first step is held for 1 s and two frames follow, about 1.03 s, which leaves roughly ten
    // frames for the hand-over. The cut-off at 5 s cannot be what started the game.
    EXPECT_LT(at, 1.2);
    EXPECT_TRUE(log.Contains(Debug::Level::Warning, "loader step 1 is empty"));
}

TEST_F(CorvelLoaderTest, AFailingStepEndsTheSequenceAndTheTimeoutStartsTheGame) {
    struct Case {
        const char* what;
        std::shared_ptr<ICorvelLoaderProcess> step;
        const char* logged;
    };
    auto failed = std::make_shared<HeldStep>();
    failed->task->Fail("disk full");
    const Case cases[] = {
        {"a failed task", failed, "disk full"},
        {"a throwing step", std::make_shared<ThrowingStep>(), "no network"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a world of its own, and its loader has no manager. The scene still
        // becomes ready at the cut-off, and the absent manager is logged as an error.
        World w;
        w.RegisterScene(1, "Game", [](World&, Scene&) {});
        Scene& boot = w.CreateScene("Boot", 0);
        w.SetActiveScene(boot);
        Node& n = w.CreateNode("Loader");
        auto& l = n.AddComponent<CorvelLoader>();
        auto after = std::make_shared<HeldStep>();
        // Already complete, so it would finish at once if it were run. A run count of 0 therefore
        // shows that the sequence stopped at the failing step.
        after->task->Complete();
        l.Loaders = {c.step, after};
        w.StepSeconds(4.9);
        EXPECT_FALSE(l.sceneReady());
        w.StepSeconds(0.2);
        EXPECT_TRUE(l.sceneReady());
        EXPECT_EQ(after->runs, 0);
        EXPECT_TRUE(log.Contains(Debug::Level::Error, c.logged));
        EXPECT_TRUE(log.Contains(Debug::Level::Error, "no game manager"));
    }
}

TEST_F(CorvelLoaderTest, DelayAfterTheStepsHoldsTheSceneBack) {
    auto quick = std::make_shared<HeldStep>();
    // The step takes no time of its own, so the two seconds measured below come from the delay.
    quick->task->Complete();
    loader->Loaders = {quick};
    loader->DelaySceneLoad = 2;
    Go();
    double at = RunUntilLoaded();
    EXPECT_NEAR(at, 2.0, 3.0 / 60);

    // A delay past the timeout: the timeout wins.
    World w;
    w.RegisterScene(1, "Game", [](World&, Scene&) {});
    w.SetActiveScene(w.CreateScene("Boot", 0));
    // This loader has no manager to ask, so the loop watches the loader's own ready flag.
    auto& slow = w.CreateNode("Loader").AddComponent<CorvelLoader>();
    slow.DelaySceneLoad = 8;
    while (!slow.sceneReady() && w.time().time < 10) w.StepFrame();
    EXPECT_NEAR(w.time().time, 5.0, 2.0 / 60);
}

TEST_F(CorvelLoaderTest, WithoutAProgressBarLoadingStartsAtOnce) {
    world.Destroy(&bar->node());
    loader->Progress = nullptr;
    Go();
    EXPECT_GE(RunUntilLoaded(), 0);
}

TEST_F(CorvelLoaderTest, HideLogoViewHidesTheLogoAndRunsTheBarAgain) {
    // The held step keeps the loader waiting, so logo and bar are still there. The test ends at
    // 2.75 s, before the cut-off could remove them.
    loader->Loaders = {std::make_shared<HeldStep>()};
    Go();
    world.StepSeconds(2);
    EXPECT_FLOAT_EQ(bar->value(), 1.f);
    loader->HideLogoView();
    EXPECT_FALSE(logo->activeSelf());
    EXPECT_FLOAT_EQ(bar->value(), 0.f);
    world.StepSeconds(0.75);
    // In-circ easing: slow at first.
    EXPECT_LT(bar->value(), 0.3f);
    EXPECT_GT(bar->value(), 0.f);
}

// The game's own boot scene with a step that never finishes still starts
// the game after the timeout, with the first level in play.
TEST(BootSceneTest, StuckStepStillBootsTheGame) {
    PlayerPrefs::SetStore(nullptr);
    Assets::SetBuildRoot(TANGLO_ASSET_DIR);
    // The game scene starts crash capture; here it must not take the process.
    Sdks::SetCrashReporter(std::make_shared<SimCrashReporter>());
    // The state is static and outlives any world, so it is set before the boot and put back at the
    // end for the tests that follow.
    GameManager::GameState = State::WaitingToStart;
    World world;
    BootScene::Register(world);
    world.LoadScene(BootScene::BuildIndex);
    auto* loader = world.FindObjectOfType<CorvelLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GameSceneIndex, 1);
    EXPECT_FALSE(loader->Loaders.empty()) << "the analytics step";
    // Added behind the scene's own steps and before the first frame, so the sequence cannot finish
    // and the cut-off has to start the game.
    loader->Loaders.push_back(std::make_shared<HeldStep>());
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(loader->Manager.Get(), gm);
    world.StepSeconds(4.9);
    EXPECT_FALSE(gm->gameSceneLoaded());
    world.StepSeconds(0.2);
    ASSERT_TRUE(gm->gameSceneLoaded());
    EXPECT_TRUE(gm->UIManager && gm->ThemeManager && gm->Analytics && gm->GiftManager && gm->Ads);
    // Playing, not waiting, because the first level starts itself when it is created.
    EXPECT_EQ(GameManager::GameState, State::Playing);
    EXPECT_EQ(world.activeScene()->name(), "Game");
    EXPECT_TRUE(static_cast<SimCrashReporter&>(Sdks::CrashReporter()).capturing());
    GameManager::GameState = State::WaitingToStart;
    PlayerPrefs::SetStore(nullptr);
    Sdks::Reset();
}

}  // namespace
}  // namespace tanglo
