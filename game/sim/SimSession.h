// The headless game driven by JSON commands, as `tanglo sim` speaks it on
// stdin/stdout: one command in, exactly one JSON answer out. Frames step
// 1/60 s on a manual clock, the random generator is seeded and the device
// date is given, so a script plays the same way every time. A session boots
// the game the way the phone does: the boot scene, its loader, the game
// scene and the UI.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/level/LevelData.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/sdk/PublisherSettings.h"

namespace tanglo {

class AssetValue;
class InputField;
class Level;
class Node;
class PrefsStore;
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
    // The device's local date and time when a start gives none.
    static constexpr const char* DefaultDate = "2026-01-01T12:00:00";
    // Most frames a boot may take before it counts as stuck: the loader's
    // timeout lets the game start after 5 s whatever its steps do.
    static constexpr int MaxBootFrames = 600;
    static constexpr int MaxRestartDays = 36500;

    // A fresh game as "start" with no fields makes it: empty prefs in memory
    // only, the build's ad settings, booted until the first board is up.
    // Each session's game lives in its own world: several may run side by
    // side, on one thread (each command makes its world current) or on many.
    SimSession();
    // With a data folder the game keeps its preferences in the folder's
    // prefs.json and saves them at the end of every frame that changed one,
    // as the desktop game does, so a process killed at any point can be
    // started again where it was; "start" then relaunches on that file.
    explicit SimSession(std::optional<std::filesystem::path> dataDir);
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
    // The board in play: the game's current level, or the one given with
    // "board" until the game builds another; null when there is none.
    const LevelData* board() {
        SyncBoard();
        return _board.get();
    }

private:
    nlohmann::json Board(const AssetValue& cmd);
    nlohmann::json Touch(const AssetValue& cmd);
    nlohmann::json Type(const AssetValue& cmd);
    InputField* FocusedField() const;
    nlohmann::json Drag(const AssetValue& cmd);
    nlohmann::json Swipe(const AssetValue& cmd);
    nlohmann::json Frames(const AssetValue& cmd);
    nlohmann::json Seconds(const AssetValue& cmd);
    nlohmann::json Seed(const AssetValue& cmd);
    // The game going to the background (true) and back: silent meanwhile.
    nlohmann::json Background(const AssetValue& cmd);
    nlohmann::json Screen(const AssetValue& cmd);
    nlohmann::json Solve(const AssetValue& cmd);
    nlohmann::json Start(const AssetValue& cmd);
    nlohmann::json Restart(const AssetValue& cmd);
    nlohmann::json Click(const AssetValue& cmd);
    nlohmann::json Key(const AssetValue& cmd);
    nlohmann::json LevelCmd(const AssetValue& cmd);
    nlohmann::json Console(const AssetValue& cmd);

    // Quits the running game (if any) and launches a new one on `prefs`:
    // fresh world, input and SDK state, boot scene loaded and stepped until
    // the game manager has taken over. False when the boot never finished.
    bool Launch(std::shared_ptr<PrefsStore> prefs, bool freshEvents);
    void TearDown();
    nlohmann::json Controls();
    nlohmann::json Texts();

    Level* CurrentLevel() const;
    // Follows the game: once it has built a level of its own (a win, a
    // retry), the board is that level's template.
    void SyncBoard();
    // World point on the board plane to screen pixels through the main camera.
    Vector2 ToScreen(Vector2 world) const;
    // Queues touch 0 and runs one frame.
    void TouchFrame(TouchPhase phase, Vector2 screen, bool overUI);
    void Step(int frames = 1);
    // Plays one stored move with touches; false when the knob never took.
    // Waypoints are in the board's own coordinates; `board` places them in
    // the world, so a replayed board turned by 180° is played turned. Held
    // by Ref: a frame of the move may replace the level.
    bool PlayMove(const Ref<Rope3D>& rope, const SolutionMove& move, const Ref<Node>& board,
                  float speed);

    std::unique_ptr<World> _world;
    std::shared_ptr<ScriptedInputSource> _input;
    std::shared_ptr<const LevelData> _board;
    // The level _board was built as.
    Ref<Level> _boardLevel;
    std::shared_ptr<PrefsStore> _prefs;
    std::optional<std::filesystem::path> _dataDir;
    PublisherSettings _publisher;
    // The start's debug settings, kept for restarts: developer build or
    // not, and the build settings' allowed ids and debug button when given.
    bool _developerBuild = false;
    std::optional<std::vector<std::string>> _allowedIds;
    std::optional<bool> _enableDebug;
    // The device's local date and time at launch.
    std::chrono::local_seconds _date;
    // Frame count when the game took over: "frame" counts from there.
    long _frameBase = 0;
};

}  // namespace tanglo
