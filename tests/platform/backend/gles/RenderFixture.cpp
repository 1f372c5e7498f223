/*
 * Builds the board scene that the render tests draw offscreen and turns the result into integer
 * colours to compare. SetUp makes the shared context current before it creates the world, camera,
 * ground and renderer. AddPiece then fills the scene, Render draws a frame, and the pixel readers
 * return what that frame left. The mesh builders and colour comparisons are free functions that
 * need no fixture.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/mesh/MeshDraft.h"

namespace tanglo::rendertest {

OffscreenContext* SharedContext(std::string* why) {
    // Both statics are initialised on the first call only, so a failed creation is not retried and
    // later callers get the same reason. `reason` must come before `ctx`, whose initialiser writes
    // into it.
    static std::string reason;
    static std::unique_ptr<OffscreenContext> ctx = OffscreenContext::Create(&reason);
    if (why) *why = reason;
    if (ctx) ctx->MakeCurrent();
    return ctx.get();
}

std::shared_ptr<Mesh> FlatSquare(float size, float z) {
    float h = size * 0.5f;
    MeshDraft d;
    d.vertices = {{-h, -h, z}, {h, -h, z}, {h, h, z}, {-h, h, z}};
    // For size 2 the first triangle runs (-1,-1), (1,1), (1,-1); the cross product of its edges
    // (2,2) and (2,0) points to -z, toward the camera.
    d.triangles = {0, 2, 1, 0, 3, 2};
    d.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto m = std::make_shared<Mesh>(d.ToMesh());
    m->RecalculateNormals();
    return m;
}

std::shared_ptr<Mesh> Box(float size, float height) {
    float h = size * 0.5f;
    MeshDraft d;
    const Vector2 c[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (auto& p : c) d.vertices.push_back({p.x, p.y, -height});
    d.triangles = {0, 2, 1, 0, 3, 2};
    // Each side has four vertices of its own, so it need not share a normal with the cap at the
    // same corner. `base` is read before the insert so the indices hit the new four; the `% 4`
    // closes the last side, corner 3 to 0.
    for (int i = 0; i < 4; ++i) {
        Vector2 a = c[i], b = c[(i + 1) % 4];
        int base = d.VertexCount();
        d.vertices.insert(d.vertices.end(),
                          {{a.x, a.y, -height}, {b.x, b.y, -height}, {b.x, b.y, 0}, {a.x, a.y, 0}});
        d.triangles.insert(d.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto m = std::make_shared<Mesh>(d.ToMesh());
    m->RecalculateNormals();
    return m;
}

Rgb ToRgb(const Color& c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

int Distance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

namespace {

void HueSat(const Rgb& c, float& hue, float& sat) {
    float r = c.r / 255.f, g = c.g / 255.f, b = c.b / 255.f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    sat = mx > 0 ? d / mx : 0;
    if (d <= 1e-6f) {
        hue = 0;
        return;
    }
    // Adding 6 before the fmod keeps reds that lean to blue positive: (255, 42, 61) gives -0.09,
    // then 5.91, then about 355 degrees.
    if (mx == r)
        hue = 60.f * std::fmod((g - b) / d + 6.f, 6.f);
    else if (mx == g)
        hue = 60.f * ((b - r) / d + 2.f);
    else
        hue = 60.f * ((r - g) / d + 4.f);
}

}  // namespace

bool SameHue(const Rgb& pixel, const Rgb& color, float degrees) {
    float h1, s1, h2, s2;
    HueSat(pixel, h1, s1);
    HueSat(color, h2, s2);
    float dh = std::abs(h1 - h2);
    // Hue is a circle: 355 and 5 differ by 350 one way but only 10 the other.
    dh = std::min(dh, 360.f - dh);
    return dh <= degrees && s1 >= 0.5f * s2;
}

void RenderFixture::SetUp() {
    std::string why;
    // The skip returns from this function only, leaving `world` empty, so an overriding SetUp must
    // check IsSkipped() before it uses the world.
    if (!SharedContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
    Screen::SetResolution(Width, Height);
    world = std::make_unique<World>();
    World::SetCurrent(world.get());
    Node& camNode = world->CreateNode("Main Camera");
    camNode.SetLocalPosition({0, 0, -10});
    camera = &camNode.AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->isMain = true;
    groundMaterial = std::make_shared<Material>("Ground", GroundColor);
    groundMaterial->SetFloat("_Metallic", 0);
    Node& g = AddPiece("Ground", FlatSquare(60.f, -0.1f), groundMaterial, {0, 0, 1});
    ground = g.GetComponent<MeshRenderer>();
    renderer = &world->Service<Renderer>();
    ASSERT_TRUE(renderer->ready()) << renderer->error();
    renderer->SetOutput(Renderer::Output::Offscreen);
    renderer->SetAutoRender(false);
}

void RenderFixture::TearDown() {
    world.reset();
    Screen::SetResolution(1080, 1920);
}

Node& RenderFixture::AddPiece(const std::string& name, std::shared_ptr<Mesh> mesh,
                              MaterialPtr material, Vector3 position) {
    Node& n = world->CreateNode(name);
    n.SetPosition(position);
    n.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
    n.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    return n;
}

void RenderFixture::Render() {
    renderer->RenderFrame();
}

Rgb RenderFixture::PixelAt(int x, int y) {
    return ToRgb(renderer->ReadPixel(x, y));
}

Rgb RenderFixture::PixelAtWorld(Vector3 w) {
    Render();
    Vector3 s = camera->WorldToScreenPoint(w);
    return PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
}

}  // namespace tanglo::rendertest
