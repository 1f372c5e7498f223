// The start screen's top row on every phone shape: the level label lies
// between the settings button and the gem counter, and its text, laid out
// with the game's own font, stays on one line inside its rectangle up to
// "Level 1000". On the narrowest phones a label centred on the canvas ran
// into the counter.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/GameScreen.h"
#include "game/flow/StartScreen.h"
#include "game/flow/UIManager.h"
#include "game/sim/SimSession.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"

namespace tanglo {
namespace {

using nlohmann::json;

// The comparisons are strict, so rectangles that merely share an edge do not count as overlapping:
// with a ending at x 10 and b starting at x 10, 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Each screen size is paired with each level index in a fresh game. The rectangles are compared on
// the screen first, then the text is laid out again to see that it fits inside the label.
TEST(StartScreenTopRowTest, TheLevelLabelFitsBetweenTheSettingsButtonAndTheGemCounter) {
    GlyphAtlas* atlas = GlyphAtlas::Default();
    ASSERT_NE(atlas, nullptr) << "the game's font is missing (package fonts-wqy-microhei)";
    const struct {
        int width, height;
    } screens[] = {{360, 840}, {390, 844}, {1080, 2520}, {1080, 1920}, {768, 1024}, {1280, 800}};
    for (const auto& s : screens) {
        // The label shows the index plus one, so 99 and 999 are the points where the number gains
        // a digit: "Level 100" and "Level 1000". The last is the longest text tried.
        for (int level : {12, 99, 998, 999}) {
            SCOPED_TRACE(testing::Message()
                         << s.width << "x" << s.height << ", level index " << level);
            SimSession sim;
            // The size goes in before the start, so the interface is built for this screen from
            // the beginning.
            sim.Handle({{"cmd", "screen"}, {"width", s.width}, {"height", s.height}});
            ASSERT_FALSE(
                sim.Handle({{"cmd", "start"}, {"prefs", {{"LevelKey", level}, {"GemKey", 99999}}}})
                    .contains("error"));
            sim.Handle({{"cmd", "frames"}, {"n", 2}});
            // GameManager::Instance() takes no world, so the sim's own world is made the current
            // one before the lookup.
            World::SetCurrent(&sim.world());
            // The rectangles read below must reflect the current layout, so it is rebuilt after
            // the frames have run.
            UILayout::Rebuild(sim.world());
            GameManager* gm = GameManager::Instance();
            ASSERT_TRUE(gm && gm->UIManager && gm->UIManager->StartScreen &&
                        gm->UIManager->GameScreen);
            StartScreen& start = *gm->UIManager->StartScreen;
            // The label is a field of the game screen even while it shows on the start screen, so
            // it is reached through GameScreen and not through start.
            Text& label = *gm->UIManager->GameScreen->LevelNoText;
            ASSERT_TRUE(label.node().activeInHierarchy());
            EXPECT_EQ(label.text(), "Level " + std::to_string(level + 1));

            // The three nodes need not share a parent, so they are compared in screen coordinates.
            Rect at = RectTransform::Of(label.node())->screenRect();
            Rect settings = RectTransform::Of(start.Settings->node())->screenRect();
            Rect gems = RectTransform::Of(*start.GemCountWrapper)->screenRect();
            EXPECT_FALSE(Overlap(at, settings)) << "the label runs under the settings button";
            EXPECT_FALSE(Overlap(at, gems)) << "the label runs under the gem counter";

            // The text is laid out in the label's local rectangle, the space its font size belongs
            // to. The bounds that come back are compared with that same rectangle, with half a
            // unit allowed for rounding.
            Rect own = RectTransform::Of(label.node())->rect();
            TextLayoutResult laid = TextLayout::Layout(*atlas, label.text(), label.richText(),
                                                       static_cast<float>(label.fontSize()), own,
                                                       label.alignment(), Color::White());
            EXPECT_EQ(laid.lines, 1) << "the number wraps";
            EXPECT_GE(laid.bounds.x, own.x - 0.5f);
            EXPECT_LE(laid.bounds.xMax(), own.xMax() + 0.5f);
        }
    }
}

TEST(StartScreenTopRowTest, TheGameScreenTakesItsLabelBackCentredAfterTheStart) {
    SimSession sim;
    sim.Handle({{"cmd", "screen"}, {"width", 360}, {"height", 840}});
    sim.Handle({{"cmd", "start"}, {"prefs", {{"LevelKey", 12}}}});
    sim.Handle({{"cmd", "frames"}, {"n", 2}});
    World::SetCurrent(&sim.world());
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->UIManager && gm->UIManager->GameScreen);
    Text& label = *gm->UIManager->GameScreen->LevelNoText;
    // The reference is kept across StartLevel: the same label node moves to another parent, and
    // its anchors are read again through rt afterwards.
    RectTransform& rt = *RectTransform::Of(label.node());
    EXPECT_NE(rt.anchorMin().x, rt.anchorMax().x) << "on the start screen it spans the gap";

    // Starting the level hands the label back. The two frames after it let the change take effect
    // before the parent and anchors are read.
    gm->StartLevel();
    sim.Handle({{"cmd", "frames"}, {"n", 2}});
    EXPECT_EQ(label.node().parent(), &gm->UIManager->GameScreen->node());
    EXPECT_EQ(rt.anchorMin().x, 0.5f);
    EXPECT_EQ(rt.anchorMax().x, 0.5f);
    EXPECT_EQ(rt.anchoredPosition().x, GameScreen::LabelShiftBesideHint) << "beside the hint";
    EXPECT_EQ(rt.sizeDelta().x, GameScreen::LabelWidth);
}

}  // namespace
}  // namespace tanglo
