// What the board's rooms (level, rope) need from the game above them, per
// world. The game manager fills the lookups and listens to the events when
// it wakes; a bare board (tools, tests) leaves them empty, which reads as
// "no game around".
#pragma once

#include <functional>
#include <optional>

#include "game/rope/RopeColor.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/ui/UIEvent.h"

namespace tanglo {

class Level;
class Rope3D;
class Rope3DKnob;
class RopeDragListener;
class ThemeManager;

class BoardHooks : public WorldService {
public:
    explicit BoardHooks(World&) {}

    // Theme and CurrentLevel answer the level room in its own types; the
    // rope itself asks only through the plain hooks.
    std::function<ThemeManager*()> Theme;
    // The theme's body colour for a rope colour, when the theme has one.
    std::function<std::optional<Color>(RopeColor)> ThemeBodyColor;
    std::function<Level*()> CurrentLevel;
    // The running level re-judges a rope against the pins of its colour.
    std::function<void(Rope3D&)> RecheckPins;
    std::function<RopeDragListener*()> DragController;
    // The level is being played (not waiting to start, won or lost).
    std::function<bool()> GameIsPlaying;
    // The stored level index; nothing when there is no player record.
    std::function<std::optional<int>()> CurrentLevelIndex;
    // Without a skin catalogue the knob wears the default skin.
    std::function<bool()> SkinIsDefault;
    // Puts the worn hoop skin on a fresh knob; nothing without a catalogue.
    std::function<void(Rope3DKnob&)> DressKnob;

    // A touch began on the board, seen by the knob of an unpinned rope
    // before it looks at the touch: the game puts the hint away and starts
    // a waiting level.
    UIEvent<> BoardTouchBegan;
    // A socket has just pinned a rope: the game schedules the win check
    // and the player feels a medium impact.
    UIEvent<> RopePinned;
    // A socket's highlight lit up under the pulled knob (a light impact).
    UIEvent<> SocketLit;
    // A wall pin plays its correct-touch animation (a selection tick).
    UIEvent<> WallPinSatisfied;
    // A knob was taken by the finger.
    UIEvent<> RopePickedUp;
    // A batch of steps left the pulled rope with more corners (wrapped
    // round a pin) or fewer (unwound); the number of corners gained or lost.
    UIEvent<int> RopeWrapped;
    UIEvent<int> RopeUnwound;
    // A rope that crossed nothing has just started to cross something.
    UIEvent<> RopeTurnedRed;

    ThemeManager* theme() const { return Theme ? Theme() : nullptr; }
    Level* currentLevel() const { return CurrentLevel ? CurrentLevel() : nullptr; }
};

// The hooks of the world a component lives in, or null before any were made.
inline BoardHooks* FindBoardHooks(const World& world) {
    return world.FindService<BoardHooks>();
}

// The level being played in that world; null on a board without a game.
inline Level* CurrentLevel(const World& world) {
    BoardHooks* hooks = FindBoardHooks(world);
    return hooks ? hooks->currentLevel() : nullptr;
}

}  // namespace tanglo
