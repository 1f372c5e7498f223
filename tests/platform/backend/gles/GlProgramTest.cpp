// A program that will not build says which stage failed and why, in the
// driver's words, and leaves a working program in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include "RenderFixture.h"
#include "platform/backend/gles/GlProgram.h"
#include "platform/backend/gles/GlShaders.h"
#include "platform/backend/gles/ProgramCache.h"

namespace tanglo::rendertest {
namespace {

// Builds small shader pairs on a real OpenGL ES context and checks what GlProgram reports and what
// ProgramCache leaves on disk. The plain tests look at error texts and at a program surviving a
// failed build. The cache tests add a folder of their own and build the same sources again with a
// fresh GlProgram, so what passes from one build to the next is the file in that folder. Both
// groups skip where there is no context, and the cache tests also where the driver has no binary
// formats.
constexpr const char* kVertex = R"(#version 300 es
in vec3 aPos;
out float vShade;
void main() { vShade = 1.0; gl_Position = vec4(aPos, 1.0); }
)";
// Its vShade input matches the vertex shader's output in name and type, so this pair links and
// serves as the known good program.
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
        // Each case begins with a working build, so the valid check at the end is about a program
        // that was there before the failure.
        ASSERT_TRUE(program.Build(kVertex, kFragment, error)) << error;
        EXPECT_FALSE(program.Build(c.vertex, c.fragment, error)) << c.stage;
        // rfind with position 0 can match only at the start, so this asks whether the error begins
        // with the stage's name.
        EXPECT_EQ(error.rfind(c.stage, 0), 0u) << error;
        // The driver said something after the stage's name.
        EXPECT_GT(error.size(), std::string(c.stage).size() + 1) << error;
        EXPECT_TRUE(program.valid()) << "a failed build keeps the program that worked";
    }
}

class ProgramCacheTest : public GlProgramTest {
protected:
    void SetUp() override {
        GlProgramTest::SetUp();
        if (IsSkipped()) return;
        GLint formats = 0;
        // With zero formats the driver cannot hand back a linked program, so there would be
        // nothing to store.
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats == 0) GTEST_SKIP() << "this driver keeps no program binaries";
        // Process id and test name keep test runs going on at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() /
              ("tanglo-program-cache-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would turn the expected first miss
        // into a hit.
        std::filesystem::remove_all(dir);
    }
    // Runs after a skip too, when dir may still be empty and there is nothing to remove.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Builds the test program through the cache; says whether it was loaded.
    bool BuildsFromCache(const ProgramCache& cache) {
        GlProgram program;
        std::string error;
        EXPECT_TRUE(program.Build(kVertex, kFragment, error, &cache)) << error;
        EXPECT_TRUE(program.valid());
        return program.fromCache();
    }
    std::filesystem::path dir;
};

TEST_F(ProgramCacheTest, ALinkedProgramIsKeptAndLoadedNextTime) {
    ProgramCache cache(dir);
    EXPECT_FALSE(BuildsFromCache(cache));
    EXPECT_TRUE(std::filesystem::exists(cache.PathFor(kVertex, kFragment)));
    EXPECT_TRUE(BuildsFromCache(cache));
    // Other sources are another program.
    EXPECT_NE(cache.PathFor(kVertex, kFragment), cache.PathFor(kVertex, GlShaders::MeshFragment()));
    // The shipped programs round-trip too, and what is loaded draws: it has
    // the uniforms the renderer sets.
    for (int pass = 0; pass < 2; ++pass) {
        GlProgram shape;
        std::string error;
        ASSERT_TRUE(
            shape.Build(GlShaders::ShapeVertex(), GlShaders::ShapeFragment(), error, &cache))
            << error;
        // Pass 0 compiles and stores the program, pass 1 loads it, so the answer goes from false
        // to true.
        EXPECT_EQ(shape.fromCache(), pass == 1);
        // A location is -1 when the program has no such active uniform, so the loaded program must
        // still know uViewProj.
        EXPECT_GE(shape.Location("uViewProj"), 0);
    }
    // Without a folder there is no cache.
    EXPECT_FALSE(BuildsFromCache(ProgramCache({})));
}

TEST_F(ProgramCacheTest, ABrokenOrForeignFileIsRebuiltQuietly) {
    ProgramCache cache(dir);
    // This first build writes the file that the cases below damage.
    ASSERT_FALSE(BuildsFromCache(cache));
    auto path = cache.PathFor(kVertex, kFragment);
    std::string good;
    {
        std::ifstream in(path, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Makes sure the edits land inside the file: they cut at byte 24 and write to bytes 12 to 15.
    ASSERT_GT(good.size(), 32u);
    const struct {
        const char* what;
        std::string contents;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"header only", good.substr(0, 24)},
        {"a byte of the binary changed",
         [&] {
             std::string s = good;
             // XOR with a non-zero value always changes the byte while the file keeps its size, so
             // a length check alone would not notice.
             s[s.size() - 3] = static_cast<char>(s[s.size() - 3] ^ 0x5a);
             return s;
         }()},
        {"another file's magic", "PNG\r\n" + good.substr(6)},
        {"a length far too large",
         [&] {
             std::string s = good;
             // Four equal bytes read the same in either byte order: 0x7f7f7f7f, about 2.1 billion,
             // far more than the file holds.
             s[12] = s[13] = s[14] = s[15] = '\x7f';
             return s;
         }()},
    };
    for (const auto& c : cases) {
        {
            // The inner block closes the stream, so the damaged contents are written out before
            // the build reads them.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.contents;
        }
        EXPECT_FALSE(BuildsFromCache(cache)) << c.what;
        // A hit here shows that the rebuild replaced the damaged file instead of just working
        // around it.
        EXPECT_TRUE(BuildsFromCache(cache)) << c.what << ": the rebuilt program is kept";
    }
}

}  // namespace
}  // namespace tanglo::rendertest
