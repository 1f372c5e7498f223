#include "game/flow/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/flow/GameScreen.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/StartScreen.h"
#include "game/ui/UIScreen.h"
#include "game/flow/WinScreen.h"
#include "game/ui/AutoRegisterFont.h"
#include "game/ui/FontMgr.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace tanglo {
namespace {

// Stands in for a real screen: writes down what it is asked to do.
struct LogScreen : UIScreen {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Init() override { log->push_back(tag + ".Init"); }
    void Show() override { log->push_back(tag + ".Show"); }
    void Hide() override { log->push_back(tag + ".Hide"); }
};

// Derives from the real screen type so it can fill UIManager's StartScreen slot. The overrides
// don't call the base, so nothing but the log entry happens; GameLog and WinLog work the same way.
struct StartLog : StartScreen {
    std::vector<std::string>* log = nullptr;
    void Init() override { log->push_back("Start.Init"); }
    void Show() override { log->push_back("Start.Show"); }
    void Hide() override { log->push_back("Start.Hide"); }
};
struct GameLog : GameScreen {
    std::vector<std::string>* log = nullptr;
    void Init() override { log->push_back("Game.Init"); }
    void Show() override { log->push_back("Game.Show"); }
    void Hide() override { log->push_back("Game.Hide"); }
};
struct WinLog : WinScreen {
    std::vector<std::string>* log = nullptr;
    void Init() override { log->push_back("Win.Init"); }
    void Show() override { log->push_back("Win.Show"); }
    void Hide() override { log->push_back("Win.Hide"); }
};

class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() {
        Node& fonts = world.CreateNode("FontMgr");
        world.BeginBuild();
        // The entry turns "#Hi" into "Hello", which the info text test relies on. It is set before
        // EndBuild closes the build.
        fonts.AddComponent<FontMgr>().objectsInfoListText = "#Hi=Hello";
        world.EndBuild();
        canvas.AddComponent<Canvas>();
        ui = &canvas.AddComponent<UIManager>();
        Text& info = canvas.CreateChild("InfoText").AddComponent<Text>();
        info.SetAlpha(0.f);
        ui->InfoText = &info;
    }
    template <class S>
    S& Screen(const char* name) {
        S& s = canvas.CreateChild(name).AddComponent<S>();
        // Must be set before UIManager calls the screen, because the overrides use the pointer
        // unchecked.
        s.log = &log;
        return s;
    }
    float InfoAlpha() const { return ui->InfoText->color().a; }
    // The node's turn about z in 0..360.
    static float Turn(const Node& n) { return std::fmod(n.eulerAngles().z + 720.f, 360.f); }

    World world;
    Node& canvas = world.CreateNode("Canvas");
    UIManager* ui = nullptr;
    std::vector<std::string> log;
};

TEST_F(UIManagerTest, InitSetsEveryScreenUpAndChangeScreenHidesThenShows) {
    ui->StartScreen = &Screen<StartLog>("StartScreen");
    ui->GameScreen = &Screen<GameLog>("GameScreen");
    ui->WinScreen = &Screen<WinLog>("WinScreen");
    ui->Init();
    EXPECT_EQ(log, (std::vector<std::string>{"Start.Init", "Game.Init", "Win.Init"}));
    EXPECT_NE(canvas.GetComponent<AutoRegsterFont>(), nullptr);
    EXPECT_EQ(ui->CurrentScreen(), UIScreens::Start);
    // ScreenFor answers null for a screen with no slot filled, and ChangeScreen has to cope with
    // that below.
    EXPECT_EQ(ui->ScreenFor(UIScreens::Game), ui->GameScreen.Get());
    EXPECT_EQ(ui->ScreenFor(UIScreens::Skins), nullptr);

    struct Step {
        UIScreens to;
        std::vector<std::string> calls;
    };
    // The steps run in sequence, each starting from the screen the one before left. After Skins
    // there is nothing to hide, so the last step logs only Start.Show.
    const Step steps[] = {
        // At start the current screen is Start, so the first change hides it.
        {UIScreens::Start, {"Start.Hide", "Start.Show"}},
        {UIScreens::Game, {"Start.Hide", "Game.Show"}},
        // The same screen again is hidden and shown again.
        {UIScreens::Game, {"Game.Hide", "Game.Show"}},
        {UIScreens::Win, {"Game.Hide", "Win.Show"}},
        // A screen this build does not have: the old one still goes.
        {UIScreens::Skins, {"Win.Hide"}},
        {UIScreens::Start, {"Start.Show"}},
    };
    for (const Step& s : steps) {
        // Cleared so that each step compares its own calls only.
        log.clear();
        ui->ChangeScreen(s.to);
        EXPECT_EQ(log, s.calls) << UIScreensName(s.to);
        EXPECT_EQ(ui->CurrentScreen(), s.to);
    }
}

TEST_F(UIManagerTest, InfoTextFadesInHoldsAndFadesOutAndRestartsOnANewCall) {
    // The timeline of one message is 0.5 s of fading in, 2 s of holding, then the fade-out. The
    // second call comes 1 s after the first and must start its own timeline, with nothing left of
    // the first one.
    ui->ShowInfoText("#Hi there");
    EXPECT_EQ(ui->InfoText->text(), "Hello there");
    EXPECT_FLOAT_EQ(InfoAlpha(), 0.f);
    world.StepSeconds(0.25);
    EXPECT_GT(InfoAlpha(), 0.1f);
    EXPECT_LT(InfoAlpha(), 1.f);
    world.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(InfoAlpha(), 1.f);
    world.StepSeconds(0.4);  // 1 s after the first call

    ui->ShowInfoText("second");
    EXPECT_FLOAT_EQ(InfoAlpha(), 0.f) << "the second text starts from transparent";
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(InfoAlpha(), 1.f);
    // The first call's fade-out would have begun 2.5 s after it, i.e. now.
    world.StepSeconds(1.9);
    EXPECT_FLOAT_EQ(InfoAlpha(), 1.f) << "held for 2 s after its own fade-in";
    // Now 0.5 + 1.9 + 0.35 = 2.75 s after the second call, so the fade-out is under way but not
    // finished.
    world.StepSeconds(0.35);
    EXPECT_LT(InfoAlpha(), 0.9f);
    EXPECT_GT(InfoAlpha(), 0.f);
    world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(InfoAlpha(), 0.f);
    // Fading out changes the alpha only; the words stay in place.
    EXPECT_EQ(ui->InfoText->text(), "second");
}

TEST_F(UIManagerTest, LoadingSpinnerTurnsWhileTheScreenIsActive) {
    LoadingScreen& loading = LoadingScreen::Build(canvas);
    ui->LoadingScreen = &loading;
    // No Start, Game or Win screen is set here, so Init must accept empty slots.
    ui->Init();
    Node* spinner = loading.loadingImageNode();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->name(), "Spinner");

    ui->SetLoadingScreenVisible(true);
    world.StepSeconds(0.5);
    // A full turn in 2 s is 180 degrees per second, so half a second gives 90. The tolerance of
    // one degree leaves room for frame steps.
    EXPECT_NEAR(Turn(*spinner), 90.f, 1.f);
    ui->SetLoadingScreenVisible(false);
    world.StepSeconds(0.5);
    EXPECT_NEAR(Turn(*spinner), 90.f, 1.f) << "stopped while hidden";
    // Enabled again it turns on from where it stood.
    ui->SetLoadingScreenVisible(true);
    // The hidden half second doesn't count: 90 before it plus 90 now makes 180.
    world.StepSeconds(0.5);
    EXPECT_NEAR(Turn(*spinner), 180.f, 1.f);
    world.StepSeconds(2.0);
    EXPECT_NEAR(Turn(*spinner), 180.f, 1.f) << "a full turn every 2 s, for ever";
}

}  // namespace
}  // namespace tanglo
