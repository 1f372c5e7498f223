// A small board to render offscreen: a world with the board camera (z = -10,
// half height 5, looking along +z), a ground plane behind everything, and
// helpers for flat pieces, sprites and UI. One EGL context serves the whole
// test run; without one the render tests skip.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/backend/egl/OffscreenContext.h"
#include "platform/backend/gles/Renderer.h"

namespace tanglo::rendertest {

// The process's context, made on first use; null when this machine has no
// EGL with OpenGL ES 3.0 (then `why` says so).
OffscreenContext* SharedContext(std::string* why = nullptr);

// A square of side `size` at depth z facing the camera, or a box of that
// footprint standing `height` toward the camera from z.
std::shared_ptr<Mesh> FlatSquare(float size, float z = 0.f);
std::shared_ptr<Mesh> Box(float size, float height);

// Channels 0..255, for readable failure messages.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb ToRgb(const Color& c);
void PrintTo(const Rgb& c, std::ostream* os);
// Largest channel difference.
int Distance(const Rgb& a, const Rgb& b);
// Whether a lit or shaded pixel shows the given colour: the same hue
// (within `degrees`) and at least half its saturation. Lighting moves
// brightness and highlights whiten a little; neither changes the hue.
bool SameHue(const Rgb& pixel, const Rgb& color, float degrees = 12.f);

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int Width = 270;
    static constexpr int Height = 480;
    // A ground colour no piece uses.
    static constexpr Color GroundColor{1.f, 0.91f, 0.804f, 1.f};

    void SetUp() override;
    void TearDown() override;

    Node& AddPiece(const std::string& name, std::shared_ptr<Mesh> mesh, MaterialPtr material,
                   Vector3 position);
    // Renders a frame and reads a pixel at a world point on the board plane.
    Rgb PixelAtWorld(Vector3 world);
    Rgb PixelAt(int x, int y);
    void Render();

    std::unique_ptr<World> world;
    Camera* camera = nullptr;
    Renderer* renderer = nullptr;
    MaterialPtr groundMaterial;
    MeshRenderer* ground = nullptr;
};

}  // namespace tanglo::rendertest
