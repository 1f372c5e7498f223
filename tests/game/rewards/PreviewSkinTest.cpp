/*
 * Checks how a skin is put on the preview model: its material, the angle it is shown at and the
 * steady turn laid over that angle. The model is a child node whose renderer has to be assigned to
 * previewObject before a skin is applied.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/rewards/PreviewSkin.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace tanglo {
namespace {

TEST(PreviewSkinTest, TakesTheSkinMaterialAndItsPreviewAngleElseItsBoardAngle) {
    World world;
    Node& n = world.CreateNode("PreviewSkin");
    auto& preview = n.AddComponent<PreviewSkin>();
    preview.previewObject = &n.CreateChild("previewObject").AddComponent<MeshRenderer>();
    struct Case {
        Vector3 angle, previewAngle, expected;
    };
    // A preview angle of zero counts as not set: the first case shows 10 instead of 45, the second
    // falls back to 45.
    for (const Case& c :
         {Case{{0, 0, 45}, {0, 0, 10}, {0, 0, 10}}, Case{{0, 0, 45}, {0, 0, 0}, {0, 0, 45}}}) {
        auto skin = std::make_shared<PinSkinData>();
        skin->Material = std::make_shared<Material>("m");
        skin->Angle = c.angle;
        skin->PreviewAngle = c.previewAngle;
        preview.ApplySkinPreview(skin);
        EXPECT_EQ(preview.previewObject->sharedMaterial(), skin->Material);
        EXPECT_NEAR(preview.previewObject->node().eulerAngles().z, c.expected.z, 1e-3f);
        EXPECT_EQ(preview.shownSkin(), skin);
    }
    MaterialPtr kept = preview.previewObject->sharedMaterial();
    // Applying no skin leaves the last material in place.
    preview.ApplySkinPreview(nullptr);
    EXPECT_EQ(preview.previewObject->sharedMaterial(), kept);
}

TEST(PreviewSkinTest, TurnsAboutTheScreensVerticalOnTopOfTheSkinsAngle) {
    World world;
    Node& n = world.CreateNode("PreviewSkin");
    auto& preview = n.AddComponent<PreviewSkin>();
    Node& model = n.CreateChild("previewObject");
    preview.previewObject = &model.AddComponent<MeshRenderer>();
    // In degrees per second, so the one-second step below turns the model by 90.
    preview.TurnSpeed = 90.f;
    auto skin = std::make_shared<PinSkinData>();
    skin->PreviewAngle = {30, 0, 0};
    preview.ApplySkinPreview(skin);
    world.StepSeconds(1.0);
    // The turn stands on the left, so it is applied after the skin's own angle and goes about the
    // fixed vertical, not the tilted model's axis.
    Quaternion expected = AngleAxis(90.f, {0, 1, 0}) * QuaternionEuler(skin->PreviewAngle);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(model.rotation(), expected)), 0.999f);
    // A new skin keeps the turn going from where it is, at the new angle.
    skin->PreviewAngle = {0, 0, 20};
    preview.ApplySkinPreview(skin);
    expected = AngleAxis(90.f, {0, 1, 0}) * QuaternionEuler(skin->PreviewAngle);
    EXPECT_GT(std::abs(glm::dot(model.rotation(), expected)), 0.999f);
}

}  // namespace
}  // namespace tanglo
