/*
 * Checks the theme's ground colour for each stage, its colour conversion and its lookup of
 * materials by rope colour. The ground is recoloured by changing the shared material in place, so
 * other renderers using it follow. Lookups return a copy of the entry, though the materials inside
 * it are shared.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/LevelFixture.h"

using namespace tanglo;
using tanglo::testing::LevelFixture;

namespace {

using ThemeManagerTest = LevelFixture;

// The index is the level divided by 10, wrapped after 8 colours: level 25 gives 2, level 80 gives
// 8 and wraps to 0, and level 9999 gives 999, which leaves 7. Only colour 0 has a metallic value
// of zero.
TEST_F(ThemeManagerTest, GroundColourChangesEveryTenLevels) {
    struct Row {
        int level;
        int index;
        float metallic;
    };
    // Another renderer on the same shared material follows the change.
    auto& other = world.CreateNode("Border").AddComponent<MeshRenderer>();
    other.SetSharedMaterial(ground->sharedMaterial());
    for (Row r : {Row{0, 0, 0.f}, Row{9, 0, 0.f}, Row{10, 1, 0.45f}, Row{19, 1, 0.45f},
                  Row{25, 2, 0.45f}, Row{79, 7, 0.45f}, Row{80, 0, 0.f}, Row{9999, 7, 0.45f}}) {
        SCOPED_TRACE(r.level);
        players->SetCurrentLevel(r.level);
        theme->SetGroundMaterial();
        EXPECT_EQ(theme->StageColorIndex(r.level), r.index);
        EXPECT_EQ(ground->sharedMaterial()->color(),
                  ThemeManager::BackgroundColors[static_cast<size_t>(r.index)]);
        EXPECT_FLOAT_EQ(ground->sharedMaterial()->GetFloat("_Metallic"), r.metallic);
        // A private copy on the ground's renderer would cut the link to the other renderer.
        EXPECT_FALSE(ground->hasOwnMaterial());
        EXPECT_EQ(other.sharedMaterial()->color(), ground->sharedMaterial()->color());
    }
}

TEST_F(ThemeManagerTest, BackgroundColoursAreTheStageTable) {
    const unsigned rgb[8][3] = {{255, 232, 205}, {204, 231, 219}, {255, 215, 153}, {197, 204, 236},
                                {242, 200, 248}, {159, 208, 236}, {192, 189, 243}, {132, 185, 214}};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Color& c = ThemeManager::BackgroundColors[i];
        EXPECT_FLOAT_EQ(c.r, rgb[i][0] / 255.f);
        EXPECT_FLOAT_EQ(c.g, rgb[i][1] / 255.f);
        EXPECT_FLOAT_EQ(c.b, rgb[i][2] / 255.f);
        EXPECT_EQ(c.a, 1.f);
    }
}

TEST_F(ThemeManagerTest, IntColorReadsRrggbbaa) {
    // Two hex digits per channel, red first: FF is 255, C5 is 197, 5F is 95 and 80 is 128.
    Color c = ThemeManager::IntColor(0xFFC55F80);
    EXPECT_FLOAT_EQ(c.r, 1.f);
    EXPECT_FLOAT_EQ(c.g, 197 / 255.f);
    EXPECT_FLOAT_EQ(c.b, 95 / 255.f);
    EXPECT_FLOAT_EQ(c.a, 128 / 255.f);
}

TEST_F(ThemeManagerTest, MaterialDataIsACopy) {
    MaterialData a = theme->GetMaterialData(RopeColor::Pink);
    MaterialData b = theme->GetMaterialData(RopeColor::Pink);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.BodyMaterial, b.BodyMaterial);
    EXPECT_EQ(a.KnobMaterial, b.KnobMaterial);
    EXPECT_EQ(a.RopeMaterial, b.RopeMaterial);
    EXPECT_EQ(a.PinHighlight, b.PinHighlight);
    EXPECT_EQ(a.BodyMaterial, theme->Materials[6].BodyMaterial);
    // Replaces the pointer in the local copy only; the theme's own entry keeps its material.
    a.BodyMaterial = std::make_shared<Material>("Replaced");
    EXPECT_EQ(theme->GetMaterialData(RopeColor::Pink).BodyMaterial, b.BodyMaterial);
}

TEST_F(ThemeManagerTest, ColourWithoutEntryIsOutOfRange) {
    // Leaves indices 0 to 2. Blue is 2 and still resolves, while Yellow lies beyond the end and
    // must throw, as must a negative value.
    theme->Materials.resize(3);
    EXPECT_NO_THROW(theme->GetMaterialData(RopeColor::Blue));
    EXPECT_THROW(theme->GetMaterialData(RopeColor::Yellow), std::out_of_range);
    EXPECT_THROW(theme->GetMaterialData(static_cast<RopeColor>(-1)), std::out_of_range);
}

}  // namespace
