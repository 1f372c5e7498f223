/*
 * Checks how a level number becomes a board in the scene: which template it uses, whether the
 * board is turned, what its holder is called and what happens to the board before it. A typical
 * test fills the template list, sets the player's level and calls CreateLevel, which leaves its
 * result in CurrentLevel and under LevelHolder. The order matters, because the new level number
 * only reaches the scene with the next CreateLevel.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/DebugCapture.h"
#include "support/LevelFixture.h"

using namespace tanglo;
using tanglo::testing::LevelFixture;

namespace {

class LevelManagerTest : public LevelFixture {
protected:
    // n templates named "T0".. whose root records which one it is.
    void Templates(int n, float rotatedOffsetY = 0) {
        std::vector<LevelTemplate> ts;
        for (int i = 0; i < n; ++i) {
            std::string name = "T" + std::to_string(i);
            ts.push_back(BoardTemplate(
                name,
                [this](Node& root) {
                    // The pin sits off both axes, so a half turn shows in its coordinates: (2, 3)
                    // becomes (-2, -3).
                    AddWallPin(root, RopeColor::Red, {2, 3, 0});
                },
                rotatedOffsetY));
        }
        // The new list replaces the old one, so a test can call Templates again with another
        // count.
        levels->SetLevels(std::move(ts));
    }
    // Where the holder's turn sends the board's x axis.
    Vector3 HolderX() const { return levels->LevelHolder()->TransformDirection({1, 0, 0}); }
};

TEST_F(LevelManagerTest, ReplayRuleWithThirtyTemplates) {
    Templates(30);
    struct Row {
        int level;
        int templ;
        int rotation;
        const char* holder;
    };
    // Levels 0 to 29 use their own template. Later levels repeat templates 10 to 29, and each pass
    // of 20 flips the turn: level 49 gives 10 + (49 - 30) % 20 = 29 at 180 degrees, and level 50
    // starts the next pass at 10, upright. The "_Rot" ending marks a replay, not the turn, so
    // level 50 has it too.
    for (Row r :
         {Row{0, 0, 0, "Level_0"}, Row{29, 29, 0, "Level_29"}, Row{30, 10, 180, "Level_30_Rot"},
          Row{49, 29, 180, "Level_49_Rot"}, Row{50, 10, 0, "Level_50_Rot"},
          Row{69, 29, 0, "Level_69_Rot"}, Row{70, 10, 180, "Level_70_Rot"}}) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(levels->GetLevelIndex(r.level), r.templ);
        EXPECT_EQ(levels->RotationFor(r.level), r.rotation);
        players->SetCurrentLevel(r.level);
        levels->CreateLevel();
        ASSERT_TRUE(levels->CurrentLevel);
        EXPECT_EQ(levels->CurrentLevel->node().name(), "T" + std::to_string(r.templ));
        EXPECT_EQ(levels->CurrentLevel->node().parent(), levels->LevelHolder());
        EXPECT_EQ(levels->LevelHolder()->name(), r.holder);
        EXPECT_EQ(levels->LevelRotation(), r.rotation);
        EXPECT_NEAR(HolderX().x, r.rotation == 180 ? -1.f : 1.f, 1e-5f);
        EXPECT_NEAR(HolderX().y, 0.f, 1e-5f);
    }
}

TEST_F(LevelManagerTest, TenTemplatesOrFewerCycleUpright) {
    Templates(10);
    struct Row {
        int level, templ;
        const char* holder;
    };
    // With so few templates the index is the plain remainder, 23 % 10 = 3, and a replay gets
    // neither a turn nor the "_Rot" ending.
    for (Row r : {Row{9, 9, "Level_9"}, Row{10, 0, "Level_10"}, Row{23, 3, "Level_23"}}) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(levels->GetLevelIndex(r.level), r.templ);
        EXPECT_EQ(levels->RotationFor(r.level), 0);
        players->SetCurrentLevel(r.level);
        levels->CreateLevel();
        ASSERT_TRUE(levels->CurrentLevel);
        EXPECT_EQ(levels->CurrentLevel->node().name(), "T" + std::to_string(r.templ));
        EXPECT_EQ(levels->LevelHolder()->name(), r.holder);
    }
    Templates(1);
    EXPECT_EQ(levels->GetLevelIndex(5), 0);
}

TEST_F(LevelManagerTest, NoTemplatesCreatesNothingAndSaysSo) {
    DebugCapture log;
    levels->CreateLevel();
    EXPECT_FALSE(levels->CurrentLevel);
    EXPECT_TRUE(log.Contains(Debug::Level::Error, "no level template for level index 0"));
    // With an empty list there is no valid index, and -1 says so.
    EXPECT_EQ(levels->GetLevelIndex(0), -1);
}

TEST_F(LevelManagerTest, OldBoardIsGoneBeforeTheNewOneInitialises) {
    Templates(2);
    levels->CreateLevel();
    Node* oldHolder = levels->LevelHolder();
    // The Ref turns false once its node is destroyed; the raw pointer can't tell, so it must not
    // be used after the next CreateLevel.
    Ref<Node> oldRef = oldHolder;
    players->SetCurrentLevel(1);
    levels->CreateLevel();
    EXPECT_FALSE(oldRef);  // destroyed at once, not at the end of the frame
    // The search in Level::Init found the new board's pin only.
    EXPECT_EQ(levels->CurrentLevel->WallPins().size(), 1u);
    EXPECT_EQ(levels->CurrentLevel->WallPins()[0]->node().parent(), &levels->CurrentLevel->node());
}

TEST_F(LevelManagerTest, TurnedBoardIsMeasuredTurnedAndMovesTheCameraRig) {
    Templates(11, -1.5f);
    players->SetCurrentLevel(11);  // k = ceil(2 / 1) = 2: turned
    levels->CreateLevel();
    ASSERT_EQ(levels->LevelRotation(), 180);
    // The extents must come from the pin after the turn; measured before it, they would be 2 and
    // 3.
    auto e = levels->CurrentLevel->Boundary()->Extents();
    EXPECT_NEAR(e.LeftExtreme, -2, 1e-4f);
    EXPECT_NEAR(e.TopExtreme, -3, 1e-4f);
    EXPECT_NEAR(cameraRig->position().y, -1.5f, 1e-6f);

    players->SetCurrentLevel(12);  // k = 3: upright again
    levels->CreateLevel();
    EXPECT_EQ(levels->LevelRotation(), 0);
    // An upright board puts the rig back at zero, so the -1.5 of the turned board doesn't carry
    // over.
    EXPECT_EQ(cameraRig->position(), Vector3(0.f));
    EXPECT_NEAR(levels->CurrentLevel->Boundary()->Extents().LeftExtreme, 2, 1e-4f);
}

TEST_F(LevelManagerTest, InitLoadsTheAuthoredLevelsInFileOrder) {
    levels->Init();
    ASSERT_GE(levels->Levels().size(), 1u);
    EXPECT_EQ(levels->Levels()[0].name, "000");
    // Templates given beforehand are kept.
    Templates(3);
    levels->Init();
    EXPECT_EQ(levels->Levels().size(), 3u);
}

}  // namespace
