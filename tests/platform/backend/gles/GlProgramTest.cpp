// A program that will not build says which stage failed and why, in the
// driver's words, and leaves a working program in place.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "platform/backend/gles/GlProgram.h"
#include "platform/backend/gles/GlShaders.h"

namespace tanglo::rendertest {
namespace {

constexpr const char* kVertex = R"(#version 300 es
in vec3 aPos;
out float vShade;
void main() { vShade = 1.0; gl_Position = vec4(aPos, 1.0); }
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in float vShade;
out vec4 fragColor;
void main() { fragColor = vec4(vShade); }
)";

class GlProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!SharedContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
    }
};

TEST_F(GlProgramTest, TheShippedProgramsBuild) {
    GlProgram mesh, shape;
    std::string error;
    EXPECT_TRUE(mesh.Build(GlShaders::MeshVertex(), GlShaders::MeshFragment(), error)) << error;
    EXPECT_TRUE(shape.Build(GlShaders::ShapeVertex(), GlShaders::ShapeFragment(), error)) << error;
}

TEST_F(GlProgramTest, EachFailureNamesItsStage) {
    // The fragment stage reads a value no vertex stage writes: both compile,
    // the link fails.
    const char* unlinked = R"(#version 300 es
precision mediump float;
in vec2 vNowhere;
out vec4 fragColor;
void main() { fragColor = vec4(vNowhere, 0.0, 1.0); }
)";
    const struct {
        const char* vertex;
        const char* fragment;
        const char* stage;
    } cases[] = {
        {"#version 300 es\nvoid main() { gl_Position = nonsense; }\n", kFragment,
         "vertex shader: "},
        {kVertex, "#version 300 es\nvoid main() { broken }\n", "fragment shader: "},
        {kVertex, unlinked, "link: "},
    };
    for (const auto& c : cases) {
        GlProgram program;
        std::string error;
        ASSERT_TRUE(program.Build(kVertex, kFragment, error)) << error;
        EXPECT_FALSE(program.Build(c.vertex, c.fragment, error)) << c.stage;
        EXPECT_EQ(error.rfind(c.stage, 0), 0u) << error;
        // The driver said something after the stage's name.
        EXPECT_GT(error.size(), std::string(c.stage).size() + 1) << error;
        EXPECT_TRUE(program.valid()) << "a failed build keeps the program that worked";
    }
}

}  // namespace
}  // namespace tanglo::rendertest
