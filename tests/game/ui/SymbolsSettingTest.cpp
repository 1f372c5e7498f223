// The "Symbols" switch of the settings panel played through the sim: it is
// kept in the preferences, and the board shows or hides every colour
// symbol and rope band at once, symbols upright on a turned board and
// riding on a dragged knob.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/rope/ColorMarks.h"
#include "game/rope/ColorSymbol.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "support/SimFixture.h"

namespace tanglo {
namespace {

using nlohmann::json;

// Checks the switch from two sides: the state JSON and stored preferences the sim reports, and the
// components found in its world. Rope bands are judged from the JSON against the ColorMarks table,
// symbols and socket marks by whether their renderers are visible. The helpers look everything up
// afresh on each call, so no pointer is carried over a start, a restart or a newly loaded board.
class SymbolsSettingTest : public testing::SimFixture {
protected:
    std::vector<ColorSymbol*> Symbols() { return sim.world().FindObjectsOfType<ColorSymbol>(); }
    // How many symbols are drawn, and whether every rope draws its bands.
    int SymbolsDrawn() {
        int n = 0;
        // A symbol without a sprite counts as not drawn, so comparing this number with
        // Symbols().size() also catches a missing sprite.
        for (ColorSymbol* s : Symbols()) n += s->Sprite() && s->Sprite()->IsVisible() ? 1 : 0;
        return n;
    }
    // The sockets' faint target marks that give way to the symbol.
    int MarksDrawn() {
        int n = 0;
        for (SpriteRenderer* r : sim.world().FindObjectsOfType<SpriteRenderer>()) {
            const std::string& name = r->node().name();
            // rfind with position 0 matches only at the start of the name: "Mark 2" counts, a name
            // with "Mark " further in does not.
            if ((name == "Dot" || name.rfind("Mark ", 0) == 0) && r->IsVisible()) ++n;
        }
        return n;
    }
    bool AllRopesBanded(const json& state) {
        for (const json& r : state["ropes"]) {
            auto color = ParseRopeColorName(r["color"].get<std::string>());
            // The bands must be those of the rope's own colour, so a rope wearing another colour's
            // bands fails, as does a colour name that does not parse.
            if (!color || r["bands"] != ColorMarks::For(*color).bands) return false;
        }
        // Without ropes the loop checks nothing, so an empty list must not pass as banded.
        return !state["ropes"].empty();
    }
    // Not the negation of AllRopesBanded: a half-banded board fails both. An empty list passes
    // here.
    bool NoRopeBanded(const json& state) {
        for (const json& r : state["ropes"])
            if (r["bands"] != 0) return false;
        return true;
    }
    static std::string Board(const char* name) {
        return std::string(TANGLO_SOURCE_DIR) + "/assets/levels/" + name;
    }
};

TEST_F(SymbolsSettingTest, TheStoredValueDecidesWhatTheBoardShows) {
    const struct {
        const char* name;
        json prefs;
        bool shown;
    } cases[] = {
        {"first run", json::object({{"LevelKey", 44}}), false},
        {"stored on", json::object({{"LevelKey", 44}, {"Symbols", 1}}), true},
        {"stored off", json::object({{"LevelKey", 44}, {"Symbols", 0}}), false},
        {"any other value is off", json::object({{"LevelKey", 44}, {"Symbols", 3}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ok(Cmd("start", {{"prefs", c.prefs}}));
        Ok(Cmd("frames", {{"n", 2}}));
        json s = State();
        EXPECT_EQ(s["settings"]["symbolsToggle"], c.shown);
        EXPECT_EQ(s["settings"]["symbolsShown"], c.shown);
        // Six holes and knobs, six sockets and the pins each show one.
        size_t pieces = 2 * s["ropes"].size() + s["sockets"].size() + s["wallPins"].size();
        // Hidden symbols stay in the world and only stop being visible, so this count holds in all
        // four cases: 12 + 6 plus the wall pins.
        EXPECT_EQ(Symbols().size(), pieces);
        EXPECT_EQ(SymbolsDrawn(), c.shown ? static_cast<int>(pieces) : 0);
        EXPECT_TRUE(c.shown ? AllRopesBanded(s) : NoRopeBanded(s));
    }
}

TEST_F(SymbolsSettingTest, TheSwitchShowsAndHidesEverythingAtOnceAndIsKept) {
    Ok(Cmd("start", {{"prefs", {{"LevelKey", 44}}}}));
    Click("StartScreen.Settings");
    EXPECT_FALSE(Prefs().contains("Symbols")) << "a first run writes nothing";
    // Kept to compare with at the end, when switching back must restore the same 24 marks.
    int marks = MarksDrawn();
    EXPECT_EQ(marks, 6 * 4) << "three rings and a dot on each of six sockets";
    Click("SettingManager.Symbols");
    json s = State();
    EXPECT_EQ(MarksDrawn(), 0);
    EXPECT_EQ(s["settings"]["symbolsToggle"], true);
    EXPECT_EQ(Prefs()["Symbols"], 1);
    EXPECT_EQ(SymbolsDrawn(), static_cast<int>(Symbols().size()));
    EXPECT_TRUE(AllRopesBanded(s));

    // The command brings no preferences of its own, so the symbols have to come back from the
    // stored 1.
    Ok(Cmd("restart"));
    Ok(Cmd("frames", {{"n", 2}}));
    EXPECT_TRUE(State()["settings"]["symbolsShown"]);
    EXPECT_EQ(SymbolsDrawn(), static_cast<int>(Symbols().size()));

    Click("StartScreen.Settings");
    Click("SettingManager.Symbols");
    s = State();
    // Switching off stores 0 and does not remove the key; the board treats both alike.
    EXPECT_EQ(Prefs()["Symbols"], 0);
    EXPECT_EQ(s["settings"]["symbolsShown"], false);
    EXPECT_EQ(SymbolsDrawn(), 0);
    EXPECT_EQ(MarksDrawn(), marks);
    EXPECT_TRUE(NoRopeBanded(s));
    // The vibration switch beside it is untouched.
    EXPECT_EQ(s["settings"]["vibrationToggle"], false);
    EXPECT_FALSE(Prefs().contains("Taptic"));
}

TEST_F(SymbolsSettingTest, SymbolsStayUprightOnATurnedBoardAndRideOnTheKnob) {
    Ok(Cmd("start", {{"prefs", {{"LevelKey", 44}, {"Symbols", 1}}}}));
    Ok(Cmd("board", {{"file", Board("044.json")}, {"turned", true}}));
    Ok(Cmd("frames", {{"n", 2}}));
    std::set<RopeColor> colours;
    for (ColorSymbol* s : Symbols()) {
        colours.insert(s->Color);
        // A symbol's sprite can have an angle of its own in the table, so upright means that angle
        // about z, not zero rotation.
        float degrees = ColorMarks::Sprite(ColorMarks::For(s->Color).symbol).degrees;
        Quaternion upright = glm::angleAxis(glm::radians(degrees), Vector3(0.f, 0.f, 1.f));
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between them, so 1e-4 allows about 1.6 degrees.
        EXPECT_NEAR(std::abs(glm::dot(s->node().rotation(), upright)), 1.f, 1e-4f)
            << s->node().name() << " of " << RopeColorName(s->Color);
    }
    // Also fails if the loop above met no symbols at all.
    EXPECT_EQ(colours.size(), 6u);

    json rope = State()["ropes"][0];
    Vector2 knob(rope["knob"][0].get<float>(), rope["knob"][1].get<float>());
    Vector2 to = knob + Vector2(0.f, -0.8f);
    Ok(Cmd("touch", {{"phase", "began"}, {"x", knob.x}, {"y", knob.y}}));
    Ok(Cmd("touch", {{"phase", "moved"}, {"x", to.x}, {"y", to.y}}));
    Ok(Cmd("frames", {{"n", 20}}));
    json moved = State()["ropes"][0];
    Vector2 now(moved["knob"][0].get<float>(), moved["knob"][1].get<float>());
    // A knob that never moved would still have its symbol on it, and the count below would pass
    // for nothing.
    ASSERT_GT(Magnitude(now - knob), 0.5f) << "the knob did not follow";
    int riding = 0;
    for (ColorSymbol* s : Symbols())
        if (Magnitude(XY(s->node().position()) - now) < 1e-3f) ++riding;
    // Zero would mean the symbol stayed behind, two that another one came along.
    EXPECT_EQ(riding, 1);
}

}  // namespace
}  // namespace tanglo
