// The console's window drawn offscreen with ImGui through our GLES
// renderer: it covers the top of the frame when shown, nothing when hidden,
// and leaves the GL state as it found it.
#if TANGLO_WITH_IMGUI

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "../gles/RenderFixture.h"
#include "platform/backend/gles/GlFramebuffer.h"
#include "platform/backend/imgui/ImGuiDebugOverlay.h"
#include "platform/sdk/DebugConsole.h"

namespace tanglo {
namespace {

constexpr int W = 360, H = 640;

// A render target of its own for the overlay. It needs a current GL context when it is made, and
// Clear() must run before Changed(), because Clear() binds the framebuffer that both the overlay's
// drawing and glReadPixels then use.
struct Frame {
    GlFramebuffer fb;
    Frame() { fb.Ensure(W, H, 0); }
    void Clear() {
        glBindFramebuffer(GL_FRAMEBUFFER, fb.fbo());
        glViewport(0, 0, W, H);
        glClearColor(0.f, 1.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Pixels that are no longer the cleared green, in rows y0..y1 (from the
    // bottom).
    int Changed(int y0, int y1) {
        std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < W; ++x) {
                // Rows are stored from the bottom up with four bytes a pixel: x = 10 in row 2
                // starts at byte (2 * 360 + 10) * 4 = 2920.
                const uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
                if (!(p[0] < 8 && p[1] > 247 && p[2] < 8)) ++n;
            }
        return n;
    }
};

TEST(ImGuiDebugOverlayTest, DrawsTheShownConsoleOverTheTopOfTheFrame) {
    std::string why;
    if (!rendertest::SharedContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
    World world;
    DebugConsole& console = world.Service<DebugConsole>();
    Frame frame;
    ImGuiDebugOverlay overlay(nullptr);

    // Not started, or started and hidden: nothing drawn.
    frame.Clear();
    console.SetVisible(true);
    overlay.Draw(console, W, H, 1.f / 60.f);
    EXPECT_EQ(frame.Changed(0, H), 0);
    console.Start();
    console.SetVisible(false);
    overlay.Draw(console, W, H, 1.f / 60.f);
    EXPECT_EQ(frame.Changed(0, H), 0);

    console.SetVisible(true);
    for (int i = 0; i < 30; ++i) console.Print("line " + std::to_string(i));
    GLint viewport[4];
    // Settling comes before the clear, so whatever it may leave in the frame is wiped and the
    // counts below belong to the single Draw.
    overlay.Settle(console, W, H);
    frame.Clear();
    // Blending is off by default in GL, so it is switched on here to have a state of the caller's
    // that Draw must hand back.
    glEnable(GL_BLEND);
    overlay.Draw(console, W, H, 1.f / 60.f);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The window takes the upper part of the screen; the board below stays.
    EXPECT_GT(frame.Changed(H / 2, H), W * H / 4);
    // 640 / 3 is 213, so rows 0 to 212 must still be green. The check above wants more than 57600
    // changed pixels, half of the upper half.
    EXPECT_EQ(frame.Changed(0, H / 3), 0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(viewport[2], W);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The context is shared by the whole run, so the blend state and the binding are put back for
    // the tests that follow.
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SDL_Event Key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a fixed array; snprintf cuts longer text to fit and still ends it with a
    // zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    return e;
}

// The time is passed in, so a test sets the length of a tap exactly and does not depend on the
// clock.
SDL_Event Finger(bool down, int id, Uint32 ms) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = id;
    e.tfinger.timestamp = ms;
    return e;
}

TEST(ImGuiDebugOverlayTest, F1BackquoteAndAThreeFingerTapToggleAnAddedConsoleOnly) {
    std::string why;
    if (!rendertest::SharedContext(&why)) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
    World world;
    DebugConsole& console = world.Service<DebugConsole>();
    ImGuiDebugOverlay overlay(nullptr);
    // The result says whether the overlay kept the event for itself; false leaves it to the game.
    auto send = [&](const SDL_Event& e) { return overlay.HandleEvent(console, &e); };

    // A launch without the tools: the keys are the game's.
    EXPECT_FALSE(send(Key(SDL_SCANCODE_F1)));
    EXPECT_FALSE(console.visible());

    console.Start();
    EXPECT_TRUE(send(Key(SDL_SCANCODE_F1)));
    EXPECT_TRUE(console.visible());
    EXPECT_TRUE(send(Key(SDL_SCANCODE_F1, true))) << "a held key does not flicker it";
    EXPECT_TRUE(console.visible());
    EXPECT_TRUE(send(Key(SDL_SCANCODE_F1)));
    EXPECT_FALSE(console.visible());

    EXPECT_TRUE(send(Key(SDL_SCANCODE_GRAVE)));
    EXPECT_TRUE(console.visible());
    EXPECT_TRUE(send(Text("`"))) << "the backquote's own text is not typed at the prompt";
    // The console is open at this point, and an ordinary key is still not claimed.
    EXPECT_FALSE(send(Key(SDL_SCANCODE_A)));

    // Three fingers go down at 1000 ms and lift at 1100. The console was open, so the tap shows by
    // closing it, though none of the six events is kept from the game.
    for (int f = 0; f < 3; ++f) EXPECT_FALSE(send(Finger(true, f, 1000)));
    for (int f = 0; f < 3; ++f) EXPECT_FALSE(send(Finger(false, f, 1100))) << "the game sees lifts";
    EXPECT_FALSE(console.visible());
    // The console is now closed, so a wrong toggle would open it. Fingers 0 and 1 come down again,
    // so this also needs the earlier lifts to have ended the first tap.
    for (int f = 0; f < 2; ++f) send(Finger(true, f, 2000));
    for (int f = 0; f < 2; ++f) send(Finger(false, f, 2100));
    EXPECT_FALSE(console.visible()) << "two fingers are play";
}

}  // namespace
}  // namespace tanglo

#endif
