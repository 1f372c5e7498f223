#include <gtest/gtest.h>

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
    preview.ApplySkinPreview(nullptr);
    EXPECT_EQ(preview.previewObject->sharedMaterial(), kept);
}

}  // namespace
}  // namespace tanglo
