// Every command is checked in full before it touches the game, so a bad one
// answers an error and changes nothing. Commands are read with the asset
// reader, which names the command and the field in its messages
// ("touch: x: expected a number, got \"a\"").
#include "game/sim/SimSession.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/analytics/Analytics.h"
#include "game/decor/DecoratedLevel.h"
#include "game/flow/BootScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePrefsKeys.h"
#include "game/flow/GameScene.h"
#include "game/flow/GameScreen.h"
#include "game/flow/HintManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/StartScreen.h"
#include "game/flow/UIManager.h"
#include "game/level/Level.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelLoader.h"
#include "game/level/Obstacle.h"
#include "game/level/RopeDragController.h"
#include "game/level/RopeHole.h"
#include "game/level/RopeSocket.h"
#include "game/level/SnapVisual.h"
#include "game/level/ThemeManager.h"
#include "game/level/WallPin.h"
#include "game/native/TapticManager.h"
#include "game/rewards/SkinManager.h"
#include "game/rewards/SkinScreen.h"
#include "game/rope/Rope3D.h"
#include "game/rope/Rope3DVisual.h"
#include "game/rope/SymbolMode.h"
#include "game/sim/SimCrashReporter.h"
#include "game/sim/SimNodes.h"
#include "game/sim/SimShop.h"
#include "game/ui/DebugTools.h"
#include "game/ui/ExitView.h"
#include "game/ui/NoticeUsView.h"
#include "game/ui/RatePopup.h"
#include "game/ui/SettingManager.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialHand.h"
#include "platform/audio/SoundService.h"
#include "platform/core/Application.h"
#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs/FilePrefs.h"
#include "platform/core/Prefs/MemoryPrefs.h"
#include "platform/core/Prefs/PlayerPrefs.h"
#include "platform/core/Prefs/PrefsAutoSave.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdk/ActiveBuildSettings.h"
#include "platform/sdk/BuildSettings.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/sdk/InstallMode.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/Sdks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRaycaster.h"

namespace tanglo {

namespace {

using nlohmann::json;

json Ok() {
    return {{"ok", true}};
}
json Error(const std::string& message) {
    return {{"error", message}};
}

// These vectors go out unrounded, unlike the four-decimal triples of SimNodes.
json Vec(Vector2 v) {
    return json::array({v.x, v.y});
}
json Vec(Vector3 v) {
    return json::array({v.x, v.y, v.z});
}
json ColorJson(const Color& c) {
    return json::array({c.r, c.g, c.b, c.a});
}

// The phases as scripts write them ("began"), or as the engine names them
// ("Began").
std::optional<TouchPhase> PhaseNamed(std::string_view name) {
    // The loop relies on Canceled being the last phase and the values running from 0 without gaps.
    // Only the first letter is lowered for the script form, so "Began" and "began" match but
    // "BEGAN" does not.
    for (int i = 0; i <= static_cast<int>(TouchPhase::Canceled); ++i) {
        auto phase = static_cast<TouchPhase>(i);
        std::string engine = TouchPhaseName(phase), script = engine;
        script[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(script[0])));
        if (name == engine || name == script) return phase;
    }
    return std::nullopt;
}

// A missing "space" means world units. Any other word ends the command through Fail, which does
// not return; Handle turns the error into the answer.
bool ScreenSpace(const AssetValue& cmd) {
    std::string space = cmd["space"].StringOr("world");
    if (space != "world" && space != "screen")
        cmd["space"].Fail("expected \"world\" or \"screen\"");
    return space == "screen";
}

// The device's local time as scripts write it: "2026-12-23T10:00:00".
std::optional<std::chrono::local_seconds> ParseDate(const std::string& text) {
    int y, mo, d, h, mi, sec;
    char tail;
    // Length, separators and digits are checked by position before sscanf runs, because sscanf
    // alone would also accept signs and leading spaces inside a field, such as "+1" for a month.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail) !=
        6)
        return std::nullopt;
    using namespace std::chrono;
    year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // ok() rejects days the calendar lacks, such as 2026-02-30. The digit check has ruled out
    // negative numbers, so the time needs only upper bounds; a leap second written as :60 is
    // refused.
    if (!ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    return local_days(ymd) + hours(h) + minutes(mi) + seconds(sec);
}

// The build's placements with none of them ready: a script sees an ad only
// when it asks for one, and no banner ever covers a board a tool is playing.
// Unattended full-screen ads close as soon as they can.
PublisherSettings QuietAds() {
    // The first launch and each start command begin from these settings, so ads made ready by one
    // start do not carry over to a later start that leaves "ads" out.
    PublisherSettings s = BuildSettings::LoadOrEmpty().publisher;
    s.allReady = false;
    s.readyPlacements.clear();
    s.rewardedFinish = RewardedFinish::Closed;
    return s;
}

// A node's name path from `from` (excluded) down, joined with ".".
std::string DottedPath(const Node& node, const Node* from) {
    // Walks up from the node and puts each parent's name in front: "Retry" becomes
    // "GameScreen.Retry". If `from` is null or not an ancestor, the walk ends at the top of the
    // tree and the path holds all the names from there.
    std::string path;
    for (const Node* n = &node; n && n != from; n = n->parent())
        path = path.empty() ? n->name() : n->name() + "." + path;
    return path;
}

// Controls and labels are named from their canvas: the game's main canvas
// is left out ("GameScreen.Retry"), any other canvas leads ("AdOverlay.Close").
std::string UiName(const Node& node, const Canvas& canvas) {
    const Node& root = canvas.node();
    // A shop item and what lies on it go by the item's name.
    if (const UIManager* ui = root.GetComponent<UIManager>(); ui && ui->SkinScreen)
        for (const Node* n = &node; n && n != &root; n = n->parent())
            if (auto item = SimShop::ItemName(*ui->SkinScreen, *n))
                return n == &node ? *item : *item + "." + DottedPath(node, n);
    // The name alone does not make a main canvas; it must carry the UIManager too. For other
    // canvases the excluded node is the canvas's parent, so the canvas's own name stays in the
    // path; a root canvas has no parent and the walk simply runs to the top.
    bool mainCanvas = root.name() == GameScene::CanvasName && root.GetComponent<UIManager>();
    return mainCanvas ? DottedPath(node, &root) : DottedPath(node, root.parent());
}

}  // namespace

SimSession::SimSession() : SimSession(std::nullopt) {}

SimSession::SimSession(std::optional<std::filesystem::path> dataDir)
    : _dataDir(std::move(dataDir)) {
#ifdef TANGLO_ASSET_DIR
    Assets::SetBuildRoot(TANGLO_ASSET_DIR);
#endif
    // The ad settings and the date must be in place before Launch, which reads both. DefaultDate
    // is dereferenced unchecked, so it has to stay in the form ParseDate accepts.
    _publisher = QuietAds();
    _date = *ParseDate(DefaultDate);
    // Nothing a script does may reach the player's own saved game: prefs
    // live in memory unless a folder of the caller's own was given.
    std::shared_ptr<PrefsStore> prefs;
    if (_dataDir)
        prefs = std::make_shared<FilePrefs>(*_dataDir, GamePrefsKeys::Types());
    else
        prefs = std::make_shared<MemoryPrefs>();
    // A failed boot is only logged. The session still exists with whatever world Launch left, and
    // commands answer errors where they find the managers missing.
    if (!Launch(std::move(prefs), true))
        Debug::LogError("SimSession: the game did not finish booting");
}

SimSession::~SimSession() {
    // Everything the game kept (state, SDKs, prefs store, date source) lives
    // in its world and goes with it; other sessions are not touched.
    TearDown();
}

void SimSession::TearDown() {
    // The first Launch gets here with no world yet, so there is nothing to flush or clear.
    if (!_world) return;
    // Debug logging is the process's: the launch that turned it on turns
    // it off as it quits, so the next launch decides afresh.
    const DebugTools* tools = _world->FindObjectOfType<DebugTools>();
    // Read now, because the tools go with the world, while the logging flag is reset only after
    // the world is gone.
    bool logged = tools && tools->IsDebug;
    // What the last frame left unsaved, as the desktop game does on quitting.
    if (auto* autoSave = _world->FindService<PrefsAutoSave>()) {
        // Several sessions can share the process, so another session's world may be the current
        // one. This one is made current before its prefs are written out.
        World::SetCurrent(_world.get());
        autoSave->Flush();
    }
    // Settings of the session itself (date, ad settings, allowed ids, prefs store) are not cleared
    // here; the next launch uses them again.
    _world.reset();
    if (logged) Log::IsDebug = false;
    _board = nullptr;
    _boardLevel = nullptr;
}

// Replaces the running game, for the constructor, start and restart alike. What must survive is
// read from the old world first, then that world is torn down, and the new one gets its clock,
// screen, prefs, SDKs, input and settings before the boot scene loads, so that the boot finds them
// in place. Returns false if the game scene is not loaded within MaxBootFrames; the partly booted
// world then stays as the session's world.
bool SimSession::Launch(std::shared_ptr<PrefsStore> prefs, bool freshEvents) {
    // A relaunch keeps the screen and, unless asked for fresh events, the
    // SDKs with what they recorded.
    int width = DefaultScreenWidth, height = DefaultScreenHeight;
    std::optional<Sdks::Installed> keptSdks;
    if (_world) {
        World::SetCurrent(_world.get());
        // Screen is qualified because inside this class the plain name means the screen command's
        // method.
        width = tanglo::Screen::width();
        height = tanglo::Screen::height();
        // The SDKs live in the old world, so they have to be taken out before TearDown destroys
        // it. They are put into the new world further down.
        if (!freshEvents) keptSdks = Sdks::Current();
    }
    TearDown();

    // The new world is current from here on, so everything below is its own.
    _world = std::make_unique<World>(std::make_unique<ManualClock>(), DefaultSeed);
    World::SetCurrent(_world.get());
    World* world = _world.get();
    tanglo::Screen::SetResolution(width, height);
    _prefs = std::move(prefs);
    PlayerPrefs::SetStore(_prefs);
    // Saving by itself is needed only where prefs are files. In-memory prefs last as long as the
    // store does, and _prefs keeps that across a restart.
    if (_dataDir) _world->Service<PrefsAutoSave>();
    if (keptSdks) {
        Sdks::Install(std::move(*keptSdks));
    } else {
        BuildSettings build = BuildSettings::LoadOrEmpty();
        Sdks::InstallLocal(build, std::nullopt, false);
        Sdks::SetCrashReporter(std::make_shared<SimCrashReporter>());
    }
    // Applied to kept SDKs as well as fresh ones, so both follow the session's current ad
    // settings. A publisher of another type is left as it is.
    if (auto* local = dynamic_cast<LocalPublisherSdk*>(&Sdks::Publisher()))
        local->SetSettings(_publisher);

    // Copied, so this launch's clock keeps its own starting point when _date is changed for the
    // next one. With a start of 10:00:00 and 90.7 real seconds gone, the cast drops the fraction
    // and the clock reads 10:01:30.
    std::chrono::local_seconds date = _date;
    // The device clock: the given date, moving on with the game's real time.
    Analytics::SetLocalDateSource([world, date] {
        return date + std::chrono::seconds(static_cast<long>(world->time().realtimeSinceStartup));
    });
    _input = std::make_shared<ScriptedInputSource>();
    Input::SetSource(_input);
    _world->Service<InstallMode>().SetDeveloperBuild(_developerBuild);
    BuildSettings settings =
        BuildSettings::LoadOrEmpty(BuildSettings::DefaultPath(), !_developerBuild);
    // An unset value keeps what the build settings say. An empty list is a set value and replaces
    // the build's ids with none.
    if (_allowedIds) settings.AllowedIds = *_allowedIds;
    if (_enableDebug) settings.enableDebug = *_enableDebug;
    _world->Service<ActiveBuildSettings>().Set(std::move(settings));
    BootScene::Register(*_world);
    _world->LoadScene(BootScene::BuildIndex);
    GameManager* gm = GameManager::Instance();
    for (int i = 0; i < MaxBootFrames && gm && !gm->gameSceneLoaded(); ++i) Step();
    // Frames spent booting are not counted for scripts: if the boot ends at frame 40, the state
    // command reports 0 there and 3 after three more frames.
    _frameBase = _world->time().frameCount;
    if (!gm || !gm->gameSceneLoaded()) return false;
    SyncBoard();
    return true;
}

// One line in, one line out: the dump uses no indentation, so the answer holds no raw line breaks.
// Standard exceptions thrown while parsing or handling become an error answer, so a bad command
// does not end the session.
std::string SimSession::HandleLine(std::string_view line) {
    json answer;
    try {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        json command;
        try {
            command = Assets::ParseJson(line, "command");
        } catch (const AssetError& e) {
            answer = Error(std::string("malformed JSON: ") + e.problem());
        }
        // A null answer means that parsing succeeded, since the parse error above would have
        // filled it in.
        if (answer.is_null()) answer = Handle(command);
    } catch (const std::exception& e) {
        answer = Error(std::string("internal error: ") + e.what());
    }
    // Texts from files may hold bytes that are not UTF-8; they are replaced,
    // never allowed to break the line.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

json SimSession::Handle(const json& command) {
    // Game code finds its managers and services through the current world, and another session may
    // have run since the last command, so this comes before anything that looks them up.
    World::SetCurrent(_world.get());
    if (!command.is_object())
        return Error("a command is a JSON object such as {\"cmd\":\"state\"}");
    auto cmdIt = command.find("cmd");
    if (cmdIt == command.end() || !cmdIt->is_string())
        return Error("missing \"cmd\" (a command name)");
    const std::string name = cmdIt->get<std::string>();
    // The command's name becomes the root of the reader's field paths, which is why messages begin
    // with "touch:" or "drag:".
    AssetValue cmd = AssetValue::Root(command, name);
    try {
        if (name == "board") return Board(cmd);
        if (name == "touch") return Touch(cmd);
        if (name == "drag") return Drag(cmd);
        if (name == "swipe") return Swipe(cmd);
        if (name == "frames") return Frames(cmd);
        if (name == "seconds") return Seconds(cmd);
        if (name == "seed") return Seed(cmd);
        if (name == "background") return Background(cmd);
        if (name == "screen") return Screen(cmd);
        if (name == "solve") return Solve(cmd);
        if (name == "start") return Start(cmd);
        if (name == "restart") return Restart(cmd);
        if (name == "click") return Click(cmd);
        if (name == "key") return Key(cmd);
        if (name == "type") return Type(cmd);
        if (name == "level") return LevelCmd(cmd);
        if (name == "console") return Console(cmd);
        if (name == "prefs") {
            // Unknown keys are refused even for commands without arguments, so a misspelt field
            // gives an error instead of being silently ignored.
            cmd.OnlyKeys({"cmd"});
            return {{"prefs", PlayerPrefs::ToJson()}};
        }
        if (name == "events") {
            cmd.OnlyKeys({"cmd"});
            json list = json::array();
            for (json& e : Sdks::Events().Drain()) list.push_back(std::move(e));
            return {{"events", std::move(list)}};
        }
        if (name == "state") {
            cmd.OnlyKeys({"cmd"});
            return State();
        }
        if (name == "nodes") {
            cmd.OnlyKeys({"cmd", "path"});
            const std::string path = cmd["path"].StringOr("");
            json nodes = SimNodes::Dump(*_world, path);
            // Dump answers null only for a path that leads nowhere; with an empty path it gives a
            // list, so this failure cannot arise for the whole scene.
            if (nodes.is_null()) cmd["path"].Fail("no node \"" + path + "\" in the active scene");
            return {{"nodes", std::move(nodes)}};
        }
    } catch (const AssetError& e) {
        // The reader's messages already name the command and the field, so they go out as they
        // are. Other exceptions are marked as internal errors below.
        return Error(e.what());
    } catch (const std::exception& e) {
        return Error("internal error: " + std::string(e.what()));
    }
    return Error("unknown command \"" + name + "\"");
}

// Keeps _board, the data of the level in play, in step with the level the game really has, which
// can change in any frame. The board command sets _board and _boardLevel itself, so for its level
// this returns early and does not replace the given data with that of the stored index.
void SimSession::SyncBoard() {
    Level* level = CurrentLevel();
    // When a level was freed, _boardLevel reads null just like the missing current level, so
    // equality alone would keep stale data. The second condition lets that case through to clear
    // _board.
    if (level == _boardLevel.Get() && (level || !_board)) return;
    _board = nullptr;
    _boardLevel = level;
    GameManager* gm = GameManager::Instance();
    // If no template is found for the index, _board stays null and solve and state report that
    // there is no board.
    if (level && gm && gm->LevelManager)
        if (const LevelTemplate* t = gm->LevelManager->GetLevel(gm->GetCurrentLevel()))
            _board = t->data;
}

Level* SimSession::CurrentLevel() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->LevelManager ? gm->LevelManager->CurrentLevel.Get() : nullptr;
}

Vector2 SimSession::ToScreen(Vector2 world) const {
    Camera* cam = Camera::main();
    // World points are taken to lie on the plane z = 0. Without a main camera the point comes back
    // unchanged.
    if (!cam) return world;
    return XY(cam->WorldToScreenPoint({world.x, world.y, 0}));
}

void SimSession::Step(int frames) {
    // Game time moves only through this loop, by FrameTime per frame and independent of the real
    // clock, so the same commands run the same number of equal steps. Zero frames do nothing.
    for (int i = 0; i < frames; ++i) _world->StepFrame(FrameTime);
}

void SimSession::TouchFrame(TouchPhase phase, Vector2 screen, bool overUI) {
    // The touch and its over-UI flag are set before the step because the frame reads them as it
    // runs. Scripts always use finger 0.
    _input->SetOverUI(0, overUI);
    _input->SetTouch(phase, screen, 0);
    Step();
}

json SimSession::Board(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "file", "level", "turned"});
    bool hasFile = cmd.Has("file"), hasLevel = cmd.Has("level");
    const bool turned = cmd["turned"].BoolOr(false);
    // Equal flags mean that both were given or neither was; either way there is no single board to
    // build.
    if (hasFile == hasLevel) return Error("board: give either \"file\" or \"level\"");
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->LevelManager) return Error("board: the game scene has no level manager");

    // Read and check the whole board first: a bad one leaves the old in play.
    LevelData data = hasFile ? LoadLevelFile(std::filesystem::path(cmd["file"].String()))
                             : ParseLevel(cmd["level"].json(), "level");
    // One constant copy is shared by the level template and _board, so the solution that solve
    // plays comes from the very data the level was built from.
    auto board = std::make_shared<const LevelData>(std::move(data));

    // A finger still down on the old board would carry over as a drag.
    _input = std::make_shared<ScriptedInputSource>();
    Input::SetSource(_input);
    // Turned, it is built as the game builds a replay it shows turned: the
    // holder turned by 180° and the camera lifted by its RotatedOffsetY.
    gm->LevelManager->CreateLevelFrom(DecoratedLevel::MakeTemplate(board), 0, turned ? 180 : -1);
    if (gm->ThemeManager) gm->ThemeManager->SetGroundMaterial();
    GameManager::GameState = State::Playing;
    // The board is played like a started level, under the game screen,
    // with the banner a level at the stored index shows (from the fifth on,
    // when one is ready) over the bottom of the board.
    if (UIManager* ui = gm->UIManager.Get()) {
        ui->ChangeScreen(UIScreens::Game);
        // Whatever an earlier board's win brought up (the rate popup) or a
        // key opened would cover this one.
        if (RatePopup* popup = ui->CurrentRatePopup()) popup->Hide();
        if (ui->ExitScreen) ui->ExitScreen->Hide();
        if (ui->NoticeUsView) ui->NoticeUsView->Hide();
    }
    // Indices count from 0, so index 4 is the fifth level. The index tested is the player's stored
    // one, which the board command leaves alone, not something read from the board.
    if (gm->GetCurrentLevel() > 3) Sdks::Publisher().OpenPlacement(GameManager::BannerPlacement);
    gm->LevelManager->StartLevel();
    // Both are set together, after the level exists, so that the next SyncBoard finds them
    // matching and keeps this data.
    _board = board;
    _boardLevel = CurrentLevel();
    return Ok();
}

json SimSession::Touch(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "phase", "x", "y", "space", "overUI"});
    std::string phaseName = cmd["phase"].String();
    if (phaseName == "none") {
        // A lift has no place, so coordinates given with "none" are an error rather than being
        // ignored.
        cmd.OnlyKeys({"cmd", "phase"});
        // A lift is a real release, wherever the finger was.
        _input->SetOverUI(0, false);
        _input->LiftAll();
        Step();
        return Ok();
    }
    auto phase = PhaseNamed(phaseName);
    if (!phase) cmd["phase"].Fail("expected began, moved, stationary, ended, canceled or none");
    // All fields are read before the frame runs, so a bad "space" or "overUI" leaves the finger
    // untouched. World points are converted with the camera as it stands now.
    Vector2 p{cmd["x"].Float(), cmd["y"].Float()};
    bool screen = ScreenSpace(cmd);
    bool overUI = cmd["overUI"].BoolOr(false);
    TouchFrame(*phase, screen ? p : ToScreen(p), overUI);
    return Ok();
}

json SimSession::Drag(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "path", "speed", "space", "overUI"});
    std::vector<Vector2> path;
    for (const AssetValue& p : cmd["path"].Items()) path.push_back(p.Vec2());
    if (path.empty()) cmd["path"].Fail("a drag needs at least one point");
    float speed = cmd["speed"].FloatOr(SolveSpeed);
    // Written as a negated comparison so that a NaN fails too; "speed <= 0" would let it through.
    if (!(speed > 0)) cmd["speed"].Fail("must be greater than 0");
    bool screen = ScreenSpace(cmd);
    bool overUI = cmd["overUI"].BoolOr(false);

    // The finger's places, one per frame: the start, every `speed` along
    // the path, and the last point exactly.
    std::vector<Vector2> frames{path.front()};
    // The budget and the step counts are doubles because a tiny speed can give more steps than an
    // int holds. The cast to int below happens only once the count is known to fit the budget.
    double budget = MaxFrames;
    for (size_t i = 1; i < path.size(); ++i) {
        Vector2 a = path[i - 1], b = path[i];
        double len = Magnitude(b - a);
        // A leg of length 1 at speed 0.3 takes ceil(3.33) = 4 steps of 0.25, so no step is longer
        // than the speed and the last has s / steps = 1, the leg's end. Two equal points give zero
        // steps and add no frame.
        double steps = std::ceil(len / speed);
        if (steps > budget)
            cmd["speed"].Fail("the drag would take more than " + std::to_string(MaxFrames) +
                              " frames");
        budget -= steps;
        for (int s = 1; s <= static_cast<int>(steps); ++s)
            frames.push_back(a + (b - a) * static_cast<float>(s / steps));
    }

    // Conversion waits until the frame that uses the point, so a world path stays on the board
    // even if the camera moves during the drag. The speed is in the path's own units, pixels or
    // world units.
    auto place = [&](Vector2 p) { return screen ? p : ToScreen(p); };
    TouchFrame(TouchPhase::Began, place(frames.front()), overUI);
    for (size_t i = 1; i < frames.size(); ++i)
        TouchFrame(TouchPhase::Moved, place(frames[i]), overUI);
    // The release repeats the last place in a frame of its own. A path of one point is therefore a
    // tap, began and ended at the same spot, and a drag with 10 moves takes 12 frames.
    TouchFrame(TouchPhase::Ended, place(frames.back()), overUI);
    return Ok();
}

json SimSession::Swipe(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "from", "to", "frames", "space"});
    Vector2 from = cmd["from"].Vec2();
    Vector2 to = cmd["to"].Vec2();
    int frames = cmd["frames"].IntOr(12, {1, MaxFrames});
    // Swipes are for the UI, so pixels unless told otherwise.
    std::string space = cmd["space"].StringOr("screen");
    if (space != "world" && space != "screen")
        cmd["space"].Fail("expected \"world\" or \"screen\"");
    auto place = [&](Vector2 p) { return space == "screen" ? p : ToScreen(p); };
    // A finger left down by an earlier touch is lifted in its own frame first, so the game sees
    // that touch end before the swipe begins.
    if (!_input->Idle()) {
        _input->LiftAll();
        Step();
    }
    TouchFrame(TouchPhase::Began, place(from), false);
    // With the default of 12 the moves stand at 1/12, 2/12 and so on up to 12/12 of the way. The
    // began and ended frames come on top, so the command takes 14 frames.
    for (int k = 1; k <= frames; ++k)
        TouchFrame(TouchPhase::Moved,
                   place(from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames))),
                   false);
    TouchFrame(TouchPhase::Ended, place(to), false);
    return Ok();
}

json SimSession::Frames(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "n"});
    // The count has no default: a missing "n" is an error, while 0 is allowed and runs nothing.
    Step(cmd["n"].Int({0, MaxFrames}));
    return Ok();
}

json SimSession::Seconds(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "s"});
    double s = cmd["s"].Number({0, MaxFrames * FrameTime});
    // Rounded to the nearest whole frame: time worth 2.4 frames runs 2, 2.6 runs 3, and less than
    // half a frame runs none.
    Step(static_cast<int>(std::lround(s / FrameTime)));
    return Ok();
}

json SimSession::Seed(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "value"});
    AssetValue v = cmd["value"];
    v.Number();  // there, and a number
    const json& j = v.json();
    // The value is read from the JSON itself, not from the double above, which would lose digits
    // beyond 2^53. The unsigned test refuses -1 and 1.5, and also 3.0, since that is stored as a
    // floating-point number.
    if (!j.is_number_unsigned())
        v.Fail("expected a whole number of at least 0, got " + AssetValue::Describe(j));
    _world->random().Seed(j.get<uint64_t>());
    return Ok();
}

json SimSession::Background(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "value"});
    _world->Service<SoundService>().SetBackground(cmd["value"].Bool());
    return Ok();
}

json SimSession::Screen(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "width", "height"});
    int w = cmd["width"].Int({1, MaxScreenSide});
    int h = cmd["height"].Int({1, MaxScreenSide});
    tanglo::Screen::SetResolution(w, h);
    return Ok();
}

// Plays the stored solution through real touches, move by move, and reports whether the level was
// won. It runs on the board as it stands, so ropes already pinned are passed over and a partly
// solved board can be finished.
json SimSession::Solve(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "speed"});
    float speed = cmd["speed"].FloatOr(SolveSpeed);
    if (!(speed > 0)) cmd["speed"].Fail("must be greater than 0");
    Level* level = CurrentLevel();
    // The game may have changed levels since the last command, so _board is refreshed before its
    // solution is looked at.
    SyncBoard();
    if (!level || !_board) return Error("solve: no board in play (use the board command)");
    if (_board->solution.empty()) return Error("solve: this board has no stored solution");

    // Any frame can replace the level (a lift that lands on Retry, a skip):
    // the solution belongs to the board it started on, so it stops there.
    const std::shared_ptr<const LevelData> board = _board;
    const Ref<Level> started = level;
    for (const SolutionMove& move : board->solution) {
        if (GameManager::GameState == State::Won) break;
        level = CurrentLevel();
        // The cast turns a negative hole index into a huge one, so this single test covers both
        // ends of the range. Leaving the loop is not an error; the answer then says whether the
        // level was won so far.
        if (!level || level != started.Get() ||
            static_cast<size_t>(move.hole) >= level->RopeHoles().size())
            break;
        RopeHole* hole = level->RopeHoles()[static_cast<size_t>(move.hole)].Get();
        Rope3D* rope = hole ? hole->Rope.Get() : nullptr;
        // An empty hole or a rope already in its socket needs no move, so the rest of the solution
        // goes on.
        if (!rope || rope->IsPinned) continue;
        PlayMove(rope, move, &level->node(), speed);
        Step(SolveSettleFrames);
    }
    // Fetched again because the frames just played may have freed the level. Both signs of a win
    // are asked, as the level can count as won before the game state says so.
    level = CurrentLevel();
    bool won = GameManager::GameState == State::Won || (level && level->IsLevelWon());
    return {{"won", won}};
}

// Carries one rope along its waypoints with the finger and lets go at the end. The result tells
// whether the drag controller held this very rope after the first touch; the moves are played
// through even when it did not. The references are checked again after frames because any frame
// can free the rope or the board.
bool SimSession::PlayMove(const Ref<Rope3D>& rope, const SolutionMove& move, const Ref<Node>& board,
                          float speed) {
    if (!_input->Idle()) {
        _input->LiftAll();
        Step();
    }
    // That frame, like every later one, may have freed the rope and the board.
    if (!rope || !board) return false;
    Vector2 finger = XY(rope->GetKnobPosition());
    TouchFrame(TouchPhase::Began, ToScreen(finger), false);
    GameManager* gm = GameManager::Instance();
    bool took =
        rope && gm && gm->RopeDragController && gm->RopeDragController->PulledRope() == rope.Get();

    // A player watches the knob, not the finger: the knob sits ahead of the
    // rope's end and swings with it, so each leg steers by where it is.
    constexpr float kClose = 0.01f;
    // A knob held back by something on the board may never reach the waypoint, so each leg gives
    // up after this many frames and the next one starts from wherever the knob is.
    constexpr int kFramesPerLeg = 600;
    for (const Vector2& waypoint : move.waypoints) {
        if (!rope || !board) break;
        // Waypoints are stored in the board's own coordinates. Going through the board node's
        // transform makes the same moves fit a board that was built turned.
        const Vector2 target = XY(board->TransformPoint(Vector3(waypoint, 0.f)));
        for (int f = 0; f < kFramesPerLeg && rope; ++f) {
            Vector2 miss = target - XY(rope->GetKnobPosition());
            float dist = Magnitude(miss);
            if (dist <= kClose) break;
            // The finger moves by what the knob still lacks, at most `speed` per frame: 0.5 away
            // at speed 0.2 moves 0.2, and 0.05 away moves 0.05. The finger keeps its offset from
            // the knob and may end up beyond the waypoint. The break above keeps dist above zero
            // for the division.
            finger += miss * (std::min(speed, dist) / dist);
            TouchFrame(TouchPhase::Moved, ToScreen(finger), false);
        }
    }
    // The finger rests in place before the release, which gives a knob that is still swinging time
    // to come closer to where it will be let go.
    for (int f = 0; f < SolveHoldFrames; ++f)
        TouchFrame(TouchPhase::Stationary, ToScreen(finger), false);
    TouchFrame(TouchPhase::Ended, ToScreen(finger), false);
    return took;
}

// Begins a new game from the given settings, with fresh SDK events. Everything is collected in
// locals and copied to the session only at the end, so a bad field leaves both the running game
// and the session's settings as they were. A field left out goes back to its default rather than
// to what the last start gave.
json SimSession::Start(const AssetValue& cmd) {
    cmd.OnlyKeys(
        {"cmd", "prefs", "ads", "date", "debug", "adId", "adIdError", "allowedIds", "enableDebug"});
    // Everything is read and checked before the running game is touched.
    auto prefs = std::make_shared<MemoryPrefs>();
    // With a data folder the file is the only source of prefs, so any given value is refused
    // instead of being dropped. A JSON null counts as left out, here and for most optional fields
    // below.
    if (AssetValue p = cmd["prefs"]; _dataDir && p.present() && !p.json().is_null()) {
        p.Fail("the preferences are the data folder's prefs.json; leave \"prefs\" out");
    } else if (p.present() && !p.json().is_null()) {
        if (!p.json().is_object()) p.Fail("expected an object of key: int | float | string");
        try {
            const PrefsKeyTypes types = GamePrefsKeys::Types();
            // Values are checked against the known key types. The store's exception is turned into
            // a reader error so that the message names the "prefs" field.
            prefs->Assign(p.json(), &types);
        } catch (const std::invalid_argument& e) {
            p.Fail(e.what());
        }
    }
    PublisherSettings publisher = QuietAds();
    if (AssetValue ads = cmd["ads"]; ads.present() && !ads.json().is_null()) {
        ads.OnlyKeys({"enabled", "ready", "rewardedFinish"});
        // Giving an "ads" object without "enabled" turns ads on; without the object, the build's
        // own setting stays.
        publisher.adsEnabled = ads["enabled"].BoolOr(true);
        if (AssetValue ready = ads["ready"]; ready.present()) {
            // "ready" is either the word "all" or a list. Each form sets the flag and empties the
            // list first, so the two cannot be mixed; an empty list means that no placement is
            // ready.
            if (ready.json().is_string()) {
                if (ready.String() != "all") ready.Fail("expected \"all\" or a list of placements");
                publisher.allReady = true;
                publisher.readyPlacements.clear();
            } else {
                publisher.allReady = false;
                publisher.readyPlacements.clear();
                for (const AssetValue& item : ready.Items()) {
                    std::string name = item.String();
                    // A name the build does not know is refused, since otherwise a typing error
                    // would look like an ad that is not ready.
                    if (!publisher.placements.count(name))
                        item.Fail("\"" + name + "\" is not one of the placements");
                    publisher.readyPlacements.insert(name);
                }
            }
        }
        if (AssetValue finish = ads["rewardedFinish"]; finish.present()) {
            // True is short for a rewarded ad watched to the end and false for one closed early;
            // otherwise the value must be one of the named finishes.
            if (finish.json().is_boolean())
                publisher.rewardedFinish =
                    finish.Bool() ? RewardedFinish::Watched : RewardedFinish::Closed;
            else
                publisher.rewardedFinish = finish.Enum(ParseRewardedFinish, "rewardedFinish value");
        }
    }
    auto date = ParseDate(cmd["date"].StringOr(DefaultDate));
    if (!date) cmd["date"].Fail("expected a local date and time such as \"2026-12-23T10:00:00\"");
    bool developer = cmd["debug"].BoolOr(false);
    publisher.advertisingId = cmd["adId"].StringOr("");
    publisher.advertisingIdError = cmd["adIdError"].StringOr("");
    std::optional<std::vector<std::string>> allowedIds;
    if (AssetValue ids = cmd["allowedIds"]; ids.present() && !ids.json().is_null()) {
        // The list is created before its items are read, so an empty one stays different from none
        // at all: it allows nobody, while a missing one keeps the build's ids.
        allowedIds.emplace();
        for (const AssetValue& item : ids.Items()) {
            std::string id = item.String();
            if (id.empty()) item.Fail("an advertising id must not be empty");
            allowedIds->push_back(std::move(id));
        }
    }
    std::optional<bool> enableDebug;
    if (AssetValue e = cmd["enableDebug"]; e.present() && !e.json().is_null())
        enableDebug = e.Bool();

    // All checks are done by now, so from here the session's settings change and the old game is
    // given up.
    _developerBuild = developer;
    _allowedIds = std::move(allowedIds);
    _enableDebug = enableDebug;
    _publisher = std::move(publisher);
    _date = *date;
    std::shared_ptr<PrefsStore> store = prefs;
    // A relaunch reads the folder's file afresh, as a new process would.
    if (_dataDir) store = std::make_shared<FilePrefs>(*_dataDir, GamePrefsKeys::Types());
    // If the boot fails, the previous game is already gone and the new settings remain in the
    // session.
    if (!Launch(std::move(store), true)) return Error("start: the game did not finish booting");
    return Ok();
}

// Quits and reopens the game as a player would: the same prefs store goes on, and the SDKs keep
// the events recorded so far, both unlike start.
json SimSession::Restart(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "days"});
    int days = cmd["days"].IntOr(0, {0, MaxRestartDays});
    // The days add up over restarts: two restarts with 1 put the date two days on. The time of day
    // returns to that of _date, so a game begun at 10:00 and played for five minutes reopens at
    // 10:00.
    _date += std::chrono::days(days);
    std::shared_ptr<PrefsStore> prefs = _prefs;
    if (!Launch(prefs, false)) return Error("restart: the game did not finish booting");
    return Ok();
}

json SimSession::Click(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "target"});
    std::string target = cmd["target"].String();
    auto* events = _world->FindService<UIEventSystem>();
    if (!events) return Error("click: the game has no UI");
    // A click is a press of its own, so it is refused while an earlier touch still holds the
    // finger down.
    if (!_input->Idle()) return Error("click: a finger is down; lift it first (touch none)");
    // Stays empty when the click went through; otherwise it holds the reason, from the item search
    // or from the event system, and becomes the error.
    std::string why;
    if (SimShop::IsItemName(target)) {
        GameManager* gm = GameManager::Instance();
        const SkinScreen* shop = gm && gm->UIManager ? gm->UIManager->SkinScreen.Get() : nullptr;
        // Shop items are found by their item name, not by node path, which matches how UiName
        // lists them under "controls".
        Node* item = SimShop::FindItem(shop, target, why);
        if (item) why = events->Click(item);
    } else {
        why = events->Click(target);
    }
    if (!why.empty()) return Error("click: " + why);
    // One frame runs so that the game has reacted to the click before the script asks for the
    // state.
    Step();
    return Ok();
}

InputField* SimSession::FocusedField() const {
    for (InputField* f : _world->FindObjectsOfType<InputField>())
        if (f->isFocused()) return f;
    return nullptr;
}

json SimSession::Key(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "key"});
    std::string key = cmd["key"].String();
    if (key != "back" && key != "backspace" && key != "enter")
        cmd["key"].Fail("expected \"back\", \"backspace\" or \"enter\"");
    // Back belongs to the whole game and needs no focus; the two editing keys make sense only with
    // a text field to receive them.
    if (key == "back") {
        _input->PressBack();
    } else {
        if (!FocusedField()) return Error("key: no text field has focus; click one first");
        if (key == "backspace")
            _input->Backspace();
        else
            _input->Submit();
    }
    Step();
    return Ok();
}

json SimSession::Type(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "text"});
    std::string text = cmd["text"].String();
    if (!FocusedField()) return Error("type: no text field has focus; click one first");
    // The text is handed to the input source and reaches the focused field in the frame that
    // follows, so the step belongs to the command.
    _input->Type(std::move(text));
    Step();
    return Ok();
}

json SimSession::LevelCmd(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "index"});
    int index = cmd["index"].Int({0, PlayerManager::MaxLevel});
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->PlayerManager || !gm->LevelManager)
        return Error("level: the game has no level manager");
    // A fresh source drops a finger still held on the old level, as the board command does.
    _input = std::make_shared<ScriptedInputSource>();
    Input::SetSource(_input);
    // The index is stored first because CreateLevel takes no argument. Unlike the board command,
    // this changes the player's own level index, and it does not start the level itself.
    gm->PlayerManager->SetCurrentLevel(index);
    gm->CreateLevel();
    SyncBoard();
    return Ok();
}

json SimSession::Console(const AssetValue& cmd) {
    cmd.OnlyKeys({"cmd", "line", "visible"});
    DebugConsole* console = _world->FindService<DebugConsole>();
    if (!console || !console->started())
        return Error(
            "console: the debug tools were not added on this launch (start with \"debug\": "
            "true, or an \"adId\" on \"allowedIds\")");
    std::optional<std::string> line;
    if (cmd.Has("line")) line = cmd["line"].String();
    std::optional<bool> visible;
    if (cmd.Has("visible")) visible = cmd["visible"].Bool();
    if (!line && !visible) return Error("console: give a \"line\" to run or \"visible\"");
    // Visibility is set before the line runs, so when both are given the line has the last word.
    if (visible) console->SetVisible(*visible);
    json printed = json::array();
    if (line) {
        uint64_t before = console->lineCount();
        console->Execute(*line);
        std::vector<DebugConsole::Line> lines = console->Lines();
        // The running count tells how many lines the command added, but the console may hold fewer
        // than that. If the count goes from 100 to 105 and 3 lines are held, all 3 are returned;
        // if 200 are held, the loop starts at 195.
        size_t fresh =
            static_cast<size_t>(std::min<uint64_t>(console->lineCount() - before, lines.size()));
        for (size_t i = lines.size() - fresh; i < lines.size(); ++i) {
            const DebugConsole::Line& l = lines[i];
            // The echo of the typed command is left out, so the answer holds only what the command
            // printed.
            if (l.echo) continue;
            printed.push_back(l.level == Debug::Level::Error ? "error: " + l.text : l.text);
        }
    }
    Step();
    return {{"ok", true}, {"lines", std::move(printed)}};
}

// Lists the controls a press would reach right now, by the names UiName gives them. A control
// counts when it is active, accepts input, has its centre on the screen and is itself what a press
// at that centre would hit.
json SimSession::Controls() {
    json out = json::array();
    auto* events = _world->FindService<UIEventSystem>();
    // While the pointer is down the list is empty, in line with the click command, which refuses
    // to act then.
    if (!events || events->pointerDown()) return out;
    // Layout is brought up to date first, since the tests below depend on where the controls lie.
    UILayout::Rebuild(*_world);
    for (Canvas* canvas : UIRaycaster::CanvasesInDrawOrder(*_world)) {
        for (PointerHandler* control : canvas->node().GetComponentsInChildren<PointerHandler>()) {
            if (!control->HandlesPress() || !control->isActiveAndEnabled() ||
                !control->AcceptsInput())
                continue;
            RectTransform* rt = RectTransform::Of(control->node());
            if (!rt) continue;
            Vector2 at = rt->screenCenter();
            if (!(at.x >= 0 && at.y >= 0 && at.x <= tanglo::Screen::width() &&
                  at.y <= tanglo::Screen::height()))
                continue;
            // A control covered at its centre by something else fails here: the press would go to
            // what lies on top.
            if (events->PressTargetAt(at) == control)
                out.push_back(UiName(control->node(), *canvas));
        }
    }
    return out;
}

json SimSession::Texts() {
    json out = json::object();
    GameManager* gm = GameManager::Instance();
    // The info text is left out of the list because State reports it by itself, together with its
    // alpha.
    const Text* info = gm && gm->UIManager ? gm->UIManager->InfoText.Get() : nullptr;
    for (Canvas* canvas : UIRaycaster::CanvasesInDrawOrder(*_world))
        for (Text* label : canvas->node().GetComponentsInChildren<Text>())
            if (label != info && label->IsVisible())
                out[UiName(label->node(), *canvas)] = label->text();
    return out;
}

json SimSession::State() {
    World::SetCurrent(_world.get());
    json s;
    s["gameState"] = StateName(GameManager::GameState);
    Level* level = CurrentLevel();
    // The level may already be won while the game state has not yet moved to Won, so either
    // counts, as in solve.
    s["won"] = GameManager::GameState == State::Won || (level && level->IsLevelWon());
    SyncBoard();
    s["board"] = _board ? json(_board->name) : json(nullptr);
    s["frame"] = _world->time().frameCount - _frameBase;
    s["resolution"] = json::array({tanglo::Screen::width(), tanglo::Screen::height()});
    json ropes = json::array(), pins = json::array(), sockets = json::array(),
         obstacles = json::array();
    GameManager* gm = GameManager::Instance();
    Rope3D* pulled = gm && gm->RopeDragController ? gm->RopeDragController->PulledRope() : nullptr;
    // Which rope the finger holds, as an index into "ropes" (null: none).
    s["pulledRope"] = nullptr;
    if (level) {
        for (const auto& h : level->RopeHoles()) {
            RopeHole* hole = h.Get();
            Rope3D* rope = hole ? hole->Rope.Get() : nullptr;
            if (!rope) continue;
            // The count before this rope is added is the index it will get. Holes without a rope
            // are skipped, so this is not a hole number: with hole 0 empty and the rope of hole 1
            // held, the answer is 0.
            if (rope == pulled) s["pulledRope"] = ropes.size();
            json r;
            r["color"] = RopeColorName(rope->RopeColor());
            json points = json::array();
            for (const Vector3& p : rope->Points()) points.push_back(Vec(p));
            r["points"] = std::move(points);
            r["pinned"] = rope->IsPinned;
            r["intersecting"] = rope->Intersecting();
            const MeshRenderer* tube =
                rope->Visual() ? rope->Visual()->GetComponent<MeshRenderer>() : nullptr;
            const Material* tubeMaterial = tube ? tube->drawnMaterial() : nullptr;
            r["tubeColor"] = tubeMaterial ? ColorJson(tubeMaterial->color()) : json(nullptr);
            r["hatched"] = tube && tube->overlay.hatch;
            r["bands"] = tube ? tube->overlay.bands : 0u;
            r["knob"] = Vec(rope->GetKnobPosition());
            ropes.push_back(std::move(r));
        }
        for (const auto& w : level->WallPins()) {
            WallPin* pin = w.Get();
            if (!pin) continue;
            json p;
            p["color"] = RopeColorName(pin->Color);
            p["position"] = Vec(pin->node().position());
            // A pin without a polygon collider reports an empty outline, not null.
            json outline = json::array();
            if (auto* col = pin->GetComponent<PolygonCollider2D>())
                for (const Vector2& v : col->worldPoints()) outline.push_back(Vec(v));
            p["polygon"] = std::move(outline);
            p["correct"] = pin->IsCorrectTouch();
            p["touching"] = pin->TouchingCount();
            p["material"] = pin->ShownMaterial();
            p["hatched"] = pin->Visual && pin->Visual->overlay.hatch;
            pins.push_back(std::move(p));
        }
        for (const auto& k : level->RopeSockets()) {
            RopeSocket* socket = k.Get();
            if (!socket) continue;
            json o;
            o["color"] = RopeColorName(socket->SocketColor);
            o["position"] = Vec(socket->node().position());
            o["pinPoint"] = socket->PinPoint ? Vec(socket->PinPoint->position()) : json(nullptr);
            o["snapped"] = socket->IsSnapped();
            o["pinned"] = static_cast<bool>(socket->PinnedRope);
            // One entry per ring, with null for a missing one, so that positions in the list keep
            // matching the rings.
            json alphas = json::array();
            if (socket->SnapVisual)
                for (const auto& ring : socket->SnapVisual->VisualRenderers)
                    alphas.push_back(ring ? json(ring->color.a) : json(nullptr));
            o["ringAlphas"] = std::move(alphas);
            sockets.push_back(std::move(o));
        }
        for (const auto& b : level->Obstacles()) {
            Obstacle* obstacle = b.Get();
            if (!obstacle) continue;
            obstacles.push_back({{"position", Vec(obstacle->node().position())},
                                 {"warning", obstacle->Intersecting()}});
        }
    }
    s["ropes"] = std::move(ropes);
    s["wallPins"] = std::move(pins);
    s["sockets"] = std::move(sockets);
    s["obstacles"] = std::move(obstacles);

    UIManager* ui = gm ? gm->UIManager.Get() : nullptr;
    s["screen"] = ui ? json(UIScreensName(ui->CurrentScreen())) : json(nullptr);
    s["level"] = gm ? gm->GetCurrentLevel() : 0;
    s["gems"] = PlayerManager::CollectedGemCount();
    s["giftProgress"] = PlayerManager::CurrentGiftProgress();
    SkinPtr skin = gm && gm->SkinManager ? gm->SkinManager->CurrentHoopSkin() : nullptr;
    s["activeSkin"] = skin ? json(skin->SkinName) : json(nullptr);
    s["shop"] = SimShop::State(ui ? ui->SkinScreen.Get() : nullptr);
    s["controls"] = Controls();
    s["texts"] = Texts();
    const Text* info = ui ? ui->InfoText.Get() : nullptr;
    s["infoText"] = info ? json{{"text", info->text()}, {"alpha", info->color().a}} : json(nullptr);
    const DebugTools* tools = _world->FindObjectOfType<DebugTools>();
    const DebugConsole* console = _world->FindService<DebugConsole>();
    // "added" belongs to this world's tools, while "logging" is a flag of the whole process and
    // can have been set by another session.
    s["debugTools"] = {{"added", tools && tools->IsDebug},
                       {"logging", Log::IsDebug},
                       {"consoleVisible", console && console->visible()}};

    // The tutorial hand as the player sees it, in screen pixels.
    json tutorial = nullptr;
    if (TutorialHand* hand = ui ? ui->Hand.Get() : nullptr) {
        // The board's own lesson, found when it was built; a hint's
        // tutorial added later is reported under "hint".
        Tutorial* t = level ? dynamic_cast<Tutorial*>(level->Tutorial.component()) : nullptr;
        // A hidden hand keeps its node and place, so position and sprite are given only while it
        // is really active.
        bool shown = hand->node().activeInHierarchy();
        Text* guide = ui->GuideText.Get();
        bool guideShown = guide && guide->node().activeInHierarchy();
        tutorial = {
            {"active", t && t->running()},
            {"hand", shown ? Vec(XY(hand->node().position())) : json(nullptr)},
            {"sprite", shown ? json(hand->IsPressing() ? "pressed" : "released") : json(nullptr)},
            {"guideText", guideShown ? json(guide->text()) : json(nullptr)}};
    }
    s["tutorial"] = std::move(tutorial);

    json hint = nullptr;
    GameScreen* game = ui ? ui->GameScreen.Get() : nullptr;
    if (HintManager* hints = game ? game->HintManager.Get() : nullptr) {
        HintPlan::Kind kind = hints->Showing();
        const HintPlan& plan = hints->LastPlan();
        json path = nullptr;
        // The last plan is read whatever is showing, so its path and hole are reported only while
        // a rope hint is on screen; otherwise both are null.
        if (kind == HintPlan::Kind::Rope) {
            path = json::array();
            for (const Vector3& p : plan.path) path.push_back(Vec(XY(p)));
        }
        hint = {{"cost", hints->Settings.HintCost},
                {"pay", hints->Affordable(PlayerManager::CollectedGemCount()) ? "gems" : "video"},
                {"showing", kind == HintPlan::Kind::Rope    ? json("rope")
                            : kind == HintPlan::Kind::Retry ? json("retry")
                                                            : json(nullptr)},
                {"hole", kind == HintPlan::Kind::Rope ? json(plan.hole) : json(nullptr)},
                {"path", std::move(path)}};
    }
    s["hint"] = std::move(hint);

    SettingManager* settings =
        ui && ui->StartScreen ? ui->StartScreen->SettingManager.Get() : nullptr;
    s["settings"] =
        settings ? json{{"open", settings->IsOpen()},
                        {"vibrationToggle", settings->Vibration && settings->Vibration->isOn()},
                        {"hapticsEnabled", static_cast<bool>(TapticManager::TapticEnabled)},
                        {"symbolsToggle", settings->Symbols && settings->Symbols->isOn()},
                        {"symbolsShown", SymbolsShown(*_world)}}
                 : json(nullptr);
    // The guard matters: indexing into a JSON null would turn it into an object, and missing
    // settings would no longer read as null.
    if (settings) s["settings"]["soundToggle"] = settings->Sound && settings->Sound->isOn();
    const SoundService& sound = _world->Service<SoundService>();
    s["sound"] = {{"enabled", sound.enabled()}, {"background", sound.background()}};

    json views = json::array();
    if (ui && ui->ExitScreen && ui->ExitScreen->IsShown()) views.push_back("ExitView");
    if (ui && ui->NoticeUsView && ui->NoticeUsView->node().activeSelf())
        views.push_back("NoticeUsView");
    RatePopup* popup = ui ? ui->CurrentRatePopup() : nullptr;
    if (popup) views.push_back("RatePopup");
    s["views"] = std::move(views);
    // The popup's details come with all their keys or as a single null, so a script can test
    // "ratePopup" before reading inside it.
    if (popup) {
        const Text* message = popup->MessageText.Get();
        s["ratePopup"] = {
            {"stars", popup->selectedStarCount()},
            {"panel", popup->commentPanelShown() ? "comment" : "stars"},
            {"comment", popup->CommentField ? json(popup->CommentField->text()) : json(nullptr)},
            {"message",
             message && message->node().activeSelf() ? json(message->text()) : json(nullptr)},
            {"voluntary", popup->isVoluntary()}};
    } else {
        s["ratePopup"] = nullptr;
    }
    s["quit"] = Application::QuitRequested(*_world);
    return s;
}

}  // namespace tanglo
