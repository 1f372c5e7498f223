// The headless game driven by JSON commands, as `tanglo sim` speaks it on
// stdin/stdout: one command in, exactly one JSON answer out. Frames step
// 1/60 s on a manual clock and the random generator is seeded, so a script
// plays the same way every time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/level/LevelData.h"
#include "platform/core/Math.h"

namespace tanglo {

class AssetValue;
class Level;
class Rope3D;
class ScriptedInputSource;
class World;
enum class TouchPhase : int;

class SimSession {
public:
    static constexpr double FrameTime = 1.0 / 60.0;
    static constexpr int DefaultScreenWidth = 1080;
    static constexpr int DefaultScreenHeight = 1920;
    static constexpr uint64_t DefaultSeed = 12345;
    // Most frames one command may run (100 minutes of game time), so a typo
    // in a count cannot hang the caller.
    static constexpr int MaxFrames = 360000;
    static constexpr int MaxScreenSide = 16384;
    // How fast "solve" moves the finger, world units per frame, and how long
    // it holds still before lifting and waits after each rope.
    static constexpr float SolveSpeed = 0.15f;
    static constexpr int SolveHoldFrames = 6;
    static constexpr int SolveSettleFrames = 30;

    // A fresh game: game scene loaded, prefs in memory only, started the way
    // the boot loader starts it (so the first board is already in play).
    // The game's managers are one per process, so only one session may live
    // at a time: a second throws std::logic_error.
    SimSession();
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // One line of JSON in, one line of JSON out (no newline). Never throws.
    std::string HandleLine(std::string_view line);
    // The same for a parsed command.
    nlohmann::json Handle(const nlohmann::json& command);
    // The answer of {"cmd":"state"}.
    nlohmann::json State();

    World& world() { return *_world; }
    // The board in play: the opening level, or the last one given with
    // "board"; null when the game could not create one.
    const LevelData* board() const { return _board.get(); }

private:
    nlohmann::json Board(const AssetValue& cmd);
    nlohmann::json Touch(const AssetValue& cmd);
    nlohmann::json Drag(const AssetValue& cmd);
    nlohmann::json Frames(const AssetValue& cmd);
    nlohmann::json Seconds(const AssetValue& cmd);
    nlohmann::json Seed(const AssetValue& cmd);
    nlohmann::json Screen(const AssetValue& cmd);
    nlohmann::json Solve(const AssetValue& cmd);

    Level* CurrentLevel() const;
    // World point on the board plane to screen pixels through the main camera.
    Vector2 ToScreen(Vector2 world) const;
    // Queues touch 0 and runs one frame.
    void TouchFrame(TouchPhase phase, Vector2 screen, bool overUI);
    void Step(int frames = 1);
    // Plays one stored move with touches; false when the knob never took.
    bool PlayMove(Rope3D& rope, const SolutionMove& move, float speed);

    std::unique_ptr<World> _world;
    std::shared_ptr<ScriptedInputSource> _input;
    std::shared_ptr<const LevelData> _board;
    static inline bool _alive = false;
};

}  // namespace tanglo
