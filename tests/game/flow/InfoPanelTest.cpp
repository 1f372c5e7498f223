// The info text's pill in the real game scene: it fits the words it
// carries, short or wrapped onto two lines, and fades in and out with them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/sim/SimSession.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInk.h"
#include "platform/ui/UILayout.h"

namespace tanglo {
namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.xMax() <= outer.xMax() && inner.y >= outer.y &&
           inner.yMax() <= outer.yMax();
}

TEST(InfoPanelTest, ThePillFitsTheWordsAndFadesWithThem) {
    SimSession sim;
    sim.Handle({{"cmd", "screen"}, {"width", 360}, {"height", 840}});
    sim.Handle({{"cmd", "start"}, {"prefs", {{"LevelKey", 12}}}});
    sim.Handle({{"cmd", "frames"}, {"n", 2}});
    World::SetCurrent(&sim.world());
    UIManager* ui = GameManager::Instance()->UIManager.Get();
    ASSERT_TRUE(ui && ui->InfoText && ui->InfoPanel);
    Text& words = *ui->InfoText;
    Image& pill = *ui->InfoPanel;
    EXPECT_EQ(pill.color().a, 0.f) << "nothing shows before a message";

    // Each pill against the one before: the sentence is wider than "Hi" on
    // one line, and the wrapped text takes a second line.
    const struct {
        const char* text;
        bool wider, taller;
    } cases[] = {
        {"Hi", false, false},
        {"Ad is not ready yet. Try again later.", true, false},
        {"A message far too long for one line on the narrowest phone screen", false, true}};
    Rect before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui->ShowInfoText(c.text);
        sim.Handle({{"cmd", "seconds"}, {"s", 0.25}});
        EXPECT_GT(words.color().a, 0.f);
        EXPECT_LT(words.color().a, 1.f);
        EXPECT_NEAR(pill.color().a, words.color().a * UIManager::InfoPanelAlpha, 1e-5f);
        sim.Handle({{"cmd", "seconds"}, {"s", 0.5}});
        EXPECT_FLOAT_EQ(pill.color().a, UIManager::InfoPanelAlpha);

        UILayout::Rebuild(sim.world());
        const Rect ink = TextInk::ScreenRect(words);
        const Rect round = pill.rectTransform().screenRect();
        EXPECT_TRUE(Inside(ink, round)) << "the words spill off their pill";
        if (c.wider) {
            EXPECT_GT(round.width, before.width * 2.f);
        }
        if (c.taller) {
            EXPECT_GT(round.height, before.height * 1.4f);
        } else {
            EXPECT_LT(round.height, ink.height * 2.f) << "a line's pill hugs it";
        }
        before = round;
    }
    sim.Handle({{"cmd", "seconds"}, {"s", 3.0}});
    EXPECT_EQ(words.color().a, 0.f);
    EXPECT_EQ(pill.color().a, 0.f);
}

}  // namespace
}  // namespace tanglo
