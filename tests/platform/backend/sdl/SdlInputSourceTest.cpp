// The mouse and touch-screen mapping, fed with hand-made SDL events (no SDL
// initialisation or display needed): phases per frame, positions in pixels
// from the bottom-left, finger ids, SDL's synthetic copies and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/sdl/SdlInputSource.h"

namespace tanglo {
namespace {

// Feeds hand-built SDL events to an SdlInputSource and checks the InputFrame that comes back from
// Poll. The small builder functions zero an SDL_Event and set just the fields a test cares about,
// and the fixture's Play treats each inner list as one frame: its events go in through
// HandleEvent, then a single Poll takes the result. An empty list is therefore a frame in which
// nothing happened. Held touches, composition text and the text-input switch live in the source
// and carry over between frames, so later steps of a test depend on the earlier ones.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
SDL_Event Down(int x, int y) {
    return MouseButton(SDL_MOUSEBUTTONDOWN, x, y);
}
SDL_Event Up(int x, int y) {
    return MouseButton(SDL_MOUSEBUTTONUP, x, y);
}
// A `which` of SDL_TOUCH_MOUSEID marks a motion SDL derived from a touch; the default 0 stands for
// a real mouse.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// SDL gives finger positions as fractions of the window, from 0 to 1, where mouse positions are in
// points: (0.5, 0.5) in the fixture's window is pixel (50, 100). A `device` of SDL_MOUSE_TOUCHID
// marks a touch SDL derived from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Builds key-down events only. A nonzero `repeat` is how SDL marks the presses it generates while
// a key is held.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// One touch as a frame should report it. Since y grows upwards here and downwards in SDL, a mouse
// going from y 20 to y 60 is a move from 180 to 140, a delta of -40.
struct Expect {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

// A window of 100 x 200 points shown at 100 x 200 pixels: a point (x, y)
// from the top-left is pixel (x, 200 - y).
class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override { source.SetWindowSize(100, 200, 100, 200); }
    // Feeds each frame's events, then polls once per frame.
    std::vector<InputFrame> Play(const std::vector<std::vector<SDL_Event>>& frames) {
        std::vector<InputFrame> out;
        for (const auto& events : frames) {
            // The whole list goes in before the one Poll, which is what lets a case put several
            // motions, or a press and its release, into the same frame.
            for (const auto& e : events) source.HandleEvent(e);
            out.push_back(source.Poll());
        }
        return out;
    }
    SdlInputSource source;
};

// In each case the outer list of touches has one entry per frame, so it must be as long as
// `frames`. A press and release in one frame come out as Began in that frame and Ended in the
// next, which is why the click case has empty frames after it.
TEST_F(SdlInputSourceTest, AMouseDragBecomesTouchZeroThroughItsPhases) {
    const struct {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;
        std::vector<std::vector<Expect>> touches;
    } cases[] = {
        {"down, move, up",
         {{Down(10, 20)}, {Motion(30, 20)}, {Up(30, 60)}, {}},
         {{{TouchPhase::Began, {10, 180}, {0, 0}}},
          {{TouchPhase::Moved, {30, 180}, {20, 0}}},
          {{TouchPhase::Ended, {30, 140}, {0, -40}}},
          {}}},
        {"held still",
         {{Down(10, 20)}, {}, {}, {Up(10, 20)}},
         {{{TouchPhase::Began, {10, 180}, {0, 0}}},
          {{TouchPhase::Stationary, {10, 180}, {0, 0}}},
          {{TouchPhase::Stationary, {10, 180}, {0, 0}}},
          {{TouchPhase::Ended, {10, 180}, {0, 0}}}}},
        {"a click within one frame keeps both ends",
         {{Down(5, 5), Up(5, 5)}, {}, {}},
         {{{TouchPhase::Began, {5, 195}, {0, 0}}}, {{TouchPhase::Ended, {5, 195}, {0, 0}}}, {}}},
        {"several motions in a frame are one move",
         {{Down(0, 0)}, {Motion(10, 0), Motion(20, 0), Motion(40, 10)}, {}},
         {{{TouchPhase::Began, {0, 200}, {0, 0}}},
          {{TouchPhase::Moved, {40, 190}, {40, -10}}},
          {{TouchPhase::Stationary, {40, 190}, {0, 0}}}}},
        {"motion with no button down is no touch", {{Motion(10, 10)}, {}}, {{}, {}}},
        {"the right button is no finger",
         {{MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)}, {}},
         {{}, {}}},
        {"mouse events SDL made from touches are dropped",
         {{MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
          {Motion(5, 5, SDL_TOUCH_MOUSEID)}},
         {{}, {}}},
    };
    for (const auto& c : cases) {
        SdlInputSource fresh;
        fresh.SetWindowSize(100, 200, 100, 200);
        // Play feeds the fixture's own source, so it is replaced for each case. Without this, the
        // case that ends with the button still down would leak a held touch into the next one.
        source = fresh;
        auto frames = Play(c.frames);
        // Fatal, as are the size checks below, because the loops index into both lists.
        ASSERT_EQ(frames.size(), c.touches.size()) << c.name;
        for (size_t f = 0; f < frames.size(); ++f) {
            ASSERT_EQ(frames[f].touches.size(), c.touches[f].size()) << c.name << " frame " << f;
            for (size_t t = 0; t < c.touches[f].size(); ++t) {
                const Touch& got = frames[f].touches[t];
                const Expect& want = c.touches[f][t];
                EXPECT_EQ(got.fingerId, 0) << c.name;
                EXPECT_EQ(got.phase, want.phase) << c.name << " frame " << f;
                EXPECT_EQ(got.position, want.position) << c.name << " frame " << f;
                EXPECT_EQ(got.deltaPosition, want.delta) << c.name << " frame " << f;
            }
        }
    }
}

// Both kinds of input must end up in drawable pixels. The scale is 2, so the mouse at (10, 20) is
// x 20 and y 1920 - 40 = 1880; the finger at (0.25, 0.75) is x 270 and y 1920 - 1440 = 480.
TEST_F(SdlInputSourceTest, HighDpiWindowsReportDrawablePixels) {
    // 540 x 960 points on a 1080 x 1920 drawable.
    source.SetWindowSize(540, 960, 1080, 1920);
    auto frames = Play({{Down(10, 20)}, {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f)}});
    ASSERT_EQ(frames[0].touches.size(), 1u);
    EXPECT_EQ(frames[0].touches[0].position, Vector2(20, 1880));
    // The mouse button was never released, so its touch is still first in the list and the finger
    // comes second.
    ASSERT_EQ(frames[1].touches.size(), 2u);
    EXPECT_EQ(frames[1].touches[1].position, Vector2(270, 480));
}

// SDL's finger ids are arbitrary numbers, while the frames use small ones: 41 becomes 0, 42
// becomes 1, and 43 becomes 0 once 41 has gone.
TEST_F(SdlInputSourceTest, RealFingersFeedTheSameInputWithTheLowestFreeIds) {
    auto frames = Play({
        {Finger(SDL_FINGERDOWN, 41, 0.5f, 0.5f)},
        {Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 41, 0.6f, 0.5f)},
        {Finger(SDL_FINGERUP, 41, 0.6f, 0.5f)},
        {},
        {Finger(SDL_FINGERDOWN, 43, 0.2f, 0.2f)},
        // SDL's touches made from the mouse are dropped: the mouse speaks
        // for itself.
        {Finger(SDL_FINGERDOWN, 1, 0.3f, 0.3f, SDL_MOUSE_TOUCHID)},
    });
    ASSERT_EQ(frames[0].touches.size(), 1u);
    EXPECT_EQ(frames[0].touches[0].fingerId, 0);
    EXPECT_EQ(frames[0].touches[0].position, Vector2(50, 100));
    ASSERT_EQ(frames[1].touches.size(), 2u);
    EXPECT_EQ(frames[1].touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frames[1].touches[1].fingerId, 1);
    EXPECT_EQ(frames[1].touches[1].phase, TouchPhase::Began);
    // The lifted finger stays in the list for the frame that reports Ended, and is gone from the
    // next.
    EXPECT_EQ(frames[2].touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(frames[2].touches[1].phase, TouchPhase::Stationary);
    ASSERT_EQ(frames[3].touches.size(), 1u);
    EXPECT_EQ(frames[3].touches[0].fingerId, 1);
    // Finger 0 is free again, so the next finger down takes it.
    ASSERT_EQ(frames[4].touches.size(), 2u);
    // The new finger is listed ahead of finger 1, although that one has been down longer.
    EXPECT_EQ(frames[4].touches[0].fingerId, 0);
    EXPECT_EQ(frames[4].touches[0].phase, TouchPhase::Began);
    // Fingers 42 and 43 are still held; the touch made from the mouse would have been a third.
    EXPECT_EQ(frames[5].touches.size(), 2u);
}

TEST_F(SdlInputSourceTest, EscapeAndTheBackKeyAreTheBackKeyOncePerPress) {
    auto frames =
        Play({{Key(SDLK_ESCAPE)}, {}, {Key(SDLK_ESCAPE, 1)}, {Key(SDLK_AC_BACK)}, {Key(SDLK_a)}});
    // The empty second frame expects false: a press shows in a single frame, not for as long as
    // the key is down.
    const bool expected[] = {true, false, false, true, false};
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].backKeyDown, expected[i]) << i;
}

// A canceled touch is reported once, at its last known position, and then disappears.
TEST_F(SdlInputSourceTest, LosingTheWindowCancelsAHeldFinger) {
    auto frames = Play({{Down(10, 10)}, {Motion(20, 10)}});
    source.CancelAll();
    InputFrame f = source.Poll();
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(f.touches[0].position, Vector2(20, 190));
    EXPECT_TRUE(source.Poll().touches.empty());
    // The button's later release belongs to no touch.
    source.HandleEvent(Up(20, 10));
    EXPECT_TRUE(source.Poll().touches.empty());
}

// The event holds its text in a fixed array, so the copy is bounded by the array's size and always
// ends in a zero byte.
SDL_Event TextInput(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    return e;
}
// Carries text an IME is still composing, as opposed to text it has committed.
SDL_Event TextEditing(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    SDL_strlcpy(e.edit.text, utf8, sizeof(e.edit.text));
    return e;
}

// Turns edits into one comparable string. The brackets keep separate edits apart: "[a][b]" is two
// edits, "[ab]" would be one.
std::string Describe(const std::vector<TextEdit>& edits) {
    std::string out;
    for (const auto& e : edits)
        out += e.kind == TextEdit::Kind::Text        ? "[" + e.text + "]"
               : e.kind == TextEdit::Kind::Backspace ? std::string("<bs>")
                                                     : std::string("<enter>");
    return out;
}

// Covers the switch itself, the order of text and editing keys within a frame, and an IME that
// uses the same keys for its own purposes.
TEST_F(SdlInputSourceTest, TypingReachesTheFrameInOrderOnlyWhileTextInputIsOn) {
    // Off: keys and stray text are not typing.
    auto off = Play({{TextInput("a"), Key(SDLK_BACKSPACE), Key(SDLK_RETURN)}});
    EXPECT_EQ(Describe(off[0].textEdits), "");

    source.SetTextInputActive(true);
    auto frames = Play({
        {TextInput("a"), TextInput("b"), Key(SDLK_BACKSPACE), TextInput("c")},
        {Key(SDLK_BACKSPACE, 1), Key(SDLK_RETURN), Key(SDLK_RETURN, 1), Key(SDLK_KP_ENTER)},
        // The IME composes a word (its own backspace and enter), then commits it.
        {TextEditing("ni"), Key(SDLK_BACKSPACE), Key(SDLK_RETURN)},
        {TextEditing("nihao")},
        {TextInput("你好")},
        {},
    });
    EXPECT_EQ(Describe(frames[0].textEdits), "[a][b]<bs>[c]");
    EXPECT_EQ(Describe(frames[1].textEdits), "<bs><enter><enter>");  // backspace repeats, enter not
    // With a composition open, backspace and enter belong to the IME and must not edit the game's
    // text.
    EXPECT_EQ(Describe(frames[2].textEdits), "");
    EXPECT_EQ(frames[2].composition, "ni");
    EXPECT_EQ(frames[3].composition, "nihao");
    EXPECT_EQ(Describe(frames[4].textEdits), "[你好]");
    // Committing the text also ends the composition.
    EXPECT_EQ(frames[4].composition, "");
    // Edits are handed out once; the next Poll starts empty.
    EXPECT_EQ(Describe(frames[5].textEdits), "");

    // Turning it off drops what was not yet handed out.
    source.HandleEvent(TextInput("x"));
    source.SetTextInputActive(false);
    EXPECT_EQ(Describe(source.Poll().textEdits), "");
}

}  // namespace
}  // namespace tanglo
