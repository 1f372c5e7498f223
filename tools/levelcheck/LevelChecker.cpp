// Every check plays a record through the sim's own commands ("board" with
// the level inline, then "solve"), so what is proven is what a player's
// touches would do. The live level is read afterwards for the reasons a
// rope stayed free, in the game's own terms.
#include "tools/levelcheck/LevelChecker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/GameScreen.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StartHint.h"
#include "game/flow/StartScreen.h"
#include "game/flow/UIManager.h"
#include "game/level/Level.h"
#include "game/level/LevelLoader.h"
#include "game/level/Obstacle.h"
#include "game/level/RopeHole.h"
#include "game/level/WallPin.h"
#include "game/rope/Rope3D.h"
#include "game/sim/SimSession.h"
#include "platform/core/Assets.h"
#include "platform/core/Assets/AssetError.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInk.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILayout.h"
#include "tools/levelcheck/BoardFit.h"
#include "tools/levelcheck/LevelWriter.h"
#include "tools/levelcheck/WallCheck.h"

namespace tanglo {

namespace {

using nlohmann::json;

// A pinned rope's path is its free path without the end, plus the five
// points of the end curve; a free rope that wraps nothing has six points.
constexpr int kPinnedPointsWithoutCorners = Rope3D::StartRopePointCount - 1 + 5;

std::string Num(float v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}

std::string MoveName(const LevelData& board, size_t i) {
    const SolutionMove& m = board.solution[i];
    return "solution[" + std::to_string(i) + "] (hole " + std::to_string(m.hole) + ", " +
           RopeColorName(board.holes[static_cast<size_t>(m.hole)].color) + ")";
}

Level* LiveLevel() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->LevelManager ? gm->LevelManager->CurrentLevel.Get() : nullptr;
}

template <class T>
int IndexOf(const std::vector<Ref<T>>& list, const T* item) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == item) return static_cast<int>(i);
    return -1;
}

std::string PinName(const Level& level, const WallPin* pin) {
    return "wallPins[" + std::to_string(IndexOf(level.WallPins(), pin)) + "] (" +
           RopeColorName(pin->Color) + ")";
}

std::string RopeName(const Level& level, const Rope3D* rope) {
    for (size_t i = 0; i < level.RopeHoles().size(); ++i) {
        const RopeHole* h = level.RopeHoles()[i].Get();
        if (h && h->Rope.Get() == rope)
            return std::string("the ") + RopeColorName(rope->RopeColor()) + " rope (hole " +
                   std::to_string(i) + ")";
    }
    return "another rope";
}

// "GameScreen.Skip" for the control a graphic belongs to: the path below
// the canvas, as the sim names controls.
std::string ControlName(const Node& n) {
    std::vector<std::string> names;
    for (const Node* at = &n; at && !at->GetComponent<Canvas>(); at = at->parent())
        names.push_back(at->name());
    std::string s;
    for (auto it = names.rbegin(); it != names.rend(); ++it) s += (s.empty() ? "" : ".") + *it;
    return s;
}

// Why the game would not pin this free rope, as the drag controller and the
// socket decide it: crossing something, a pin of its colour untouched, or
// the knob not over a socket of its colour.
std::string WhyFree(const Level& level, const Rope3D& rope) {
    std::vector<std::string> reasons;
    for (const auto& other : rope.IntersectionRopes())
        if (other) reasons.push_back("crosses " + RopeName(level, other.Get()));
    for (const auto& w : rope.IntersectionWalls())
        if (auto* pin = dynamic_cast<const WallPin*>(w.Get());
            pin && pin->Color != rope.RopeColor())
            reasons.push_back("touches " + PinName(level, pin) + ", a pin of another colour");
    if (rope.IntersectingObstacleCount > 0) {
        std::string which;
        for (size_t i = 0; i < level.Obstacles().size(); ++i)
            if (level.Obstacles()[i] && level.Obstacles()[i]->Intersecting())
                which += (which.empty() ? " obstacles[" : ", obstacles[") + std::to_string(i) + "]";
        reasons.push_back("crosses" + (which.empty() ? std::string(" an obstacle") : which));
    }
    if (reasons.empty())
        for (WallPin* pin : level.GetAllUntouchedPins(rope.RopeColor()))
            reasons.push_back("does not touch " + PinName(level, pin));
    if (reasons.empty()) {
        Vector3 k = rope.GetKnobPosition();
        // A release over the interface never reaches the board.
        Graphic* cover = nullptr;
        if (Camera* cam = Camera::main())
            if (World* w = World::Current())
                cover = w->Service<UIEventSystem>().RaycastGraphic(
                    XY(cam->WorldToScreenPoint({k.x, k.y, 0})));
        if (cover)
            reasons.push_back("ends with its knob at (" + Num(k.x) + ", " + Num(k.y) + ") under " +
                              ControlName(cover->node()) +
                              ", which takes the touch, so the release never reaches the board");
        else
            reasons.push_back("ends with its knob at (" + Num(k.x) + ", " + Num(k.y) +
                              "), not over a free " + RopeColorName(rope.RopeColor()) + " socket");
    }
    std::string s;
    for (const std::string& r : reasons) s += (s.empty() ? "" : "; ") + r;
    return s;
}

std::string WhyIncorrect(const Level& level, const WallPin& pin) {
    std::string wrong;
    for (const auto& r : pin.TouchingRopes())
        if (r && r->RopeColor() != pin.Color)
            wrong += (wrong.empty() ? "" : ", ") + RopeName(level, r.Get());
    if (!wrong.empty()) return PinName(level, &pin) + " is touched by " + wrong;
    return PinName(level, &pin) + " is touched by no " + RopeColorName(pin.Color) + " rope";
}

float SolutionLength(const LevelData& board) {
    float length = 0;
    for (const SolutionMove& m : board.solution) {
        const HoleData& h = board.holes[static_cast<size_t>(m.hole)];
        Vector2 at = h.position + Vector2(BoardFit::StartEndOffset + h.knobOffset, 0);
        for (const Vector2& w : m.waypoints) {
            length += Magnitude(w - at);
            at = w;
        }
    }
    return length;
}

LevelData WithSolution(const LevelData& board, std::vector<SolutionMove> solution) {
    LevelData d = board;
    d.solution = std::move(solution);
    return d;
}

}  // namespace

bool LevelChecker::ShowsStartScreen(const LevelData& board, bool turned) {
    // Replays always wait for a tap; the first boards start at once.
    return turned || BoardIndex(board.file) >= FirstIndexWithStartScreen;
}

LevelChecker::LevelChecker(SimSession& sim) : _sim(sim) {}

LevelChecker::Play LevelChecker::PlayBoard(const LevelData& board, bool turned) {
    Play p;
    // Each play starts afresh: a win moves the stored level on, and with it
    // what the screen shows over the board.
    StartAtIndexOf(board);
    json record = json::parse(LevelToJson(board, "", true).dump());
    json answer = _sim.Handle({{"cmd", "board"}, {"level", std::move(record)}, {"turned", turned}});
    if (answer.contains("error")) {
        p.error = answer["error"].get<std::string>();
        return p;
    }
    const int start = _sim.State()["frame"].get<int>();
    if (!board.solution.empty()) {
        answer = _sim.Handle({{"cmd", "solve"}});
        if (answer.contains("error")) {
            p.error = answer["error"].get<std::string>();
            return p;
        }
    }
    json state = _sim.State();
    p.won = state["won"].get<bool>();
    p.frames = state["frame"].get<int>() - start;
    Level* level = LiveLevel();
    if (!level) {
        p.error = "the game built no level";
        return p;
    }
    for (const auto& h : level->RopeHoles()) {
        const Rope3D* rope = h && h->Rope ? h->Rope.Get() : nullptr;
        p.pinned.push_back(rope && rope->IsPinned);
        p.points.push_back(rope ? rope->Points() : std::vector<Vector3>{});
        p.freeReason.push_back(rope && !rope->IsPinned ? WhyFree(*level, *rope) : "");
        if (rope && !rope->IsPinned)
            p.why.push_back(RopeName(*level, rope) + " is free: it " + p.freeReason.back());
    }
    for (const auto& w : level->WallPins())
        if (w && !w->IsCorrectTouch()) p.why.push_back(WhyIncorrect(*level, *w));
    return p;
}

BoardReport LevelChecker::CheckFile(const std::filesystem::path& file, bool turned) {
    try {
        return CheckBoard(LoadLevelFile(file), turned);
    } catch (const AssetError& e) {
        BoardReport r;
        r.file = file.generic_string();
        // The loader's message already starts with the file.
        r.faults.push_back(e.what());
        return r;
    }
}

BoardReport LevelChecker::CheckBoard(const LevelData& board, bool turned) {
    BoardReport r;
    r.file = board.file;
    r.name = board.name;
    r.ropes = static_cast<int>(board.holes.size());
    r.pins = static_cast<int>(board.wallPins.size());
    r.obstacles = static_cast<int>(board.obstacles.size());
    r.solutionLength = SolutionLength(board);
    r.turnedChecked = turned;
    const std::string file = board.file + ": ";

    CheckFit(board, r, false);
    if (turned) CheckFit(board, r, true);
    for (const std::string& f : WallCheck::Faults(board)) r.faults.push_back(file + f);

    // Without a move for every rope there is nothing to play.
    size_t before = r.faults.size();
    if (board.holes.empty()) r.faults.push_back(file + "the board has no rope");
    if (board.solution.empty() && !board.holes.empty())
        r.faults.push_back(file + "no stored solution");
    std::vector<bool> played(board.holes.size(), false);
    for (const SolutionMove& m : board.solution) played[static_cast<size_t>(m.hole)] = true;
    for (size_t h = 0; h < played.size(); ++h)
        if (!played[h] && !board.solution.empty())
            r.faults.push_back(file + "the solution has no move for hole " + std::to_string(h) +
                               " (" + RopeColorName(board.holes[h].color) + ")");
    if (r.faults.size() != before) return r;

    CheckSolution(board, r, false);
    if (r.faults.size() != before) return r;
    CheckLeftOut(board, r);
    CheckHandSlack(board, r);
    // Turned as the game turns a replay: holder, camera and all, so the
    // screen's controls and the knob's lead on the finger fall where a
    // player meets them.
    if (turned) CheckSolution(board, r, true);
    return r;
}

void LevelChecker::StartAtIndexOf(const LevelData& board) {
    // The board is played with what a player at its level sees over it: from
    // the fifth level on, the banner along the bottom and the hint, skip and
    // retry buttons at the top. The buttons take the touches that reach
    // them; the banner, the ad network's view, lets a drag pass.
    const int index = std::max(0, BoardIndex(board.file));
    json ready = json::array({GameManager::BannerPlacement, GameScreen::SkipPlacement});
    _sim.Handle({{"cmd", "start"}, {"prefs", {{"LevelKey", index}}}, {"ads", {{"ready", ready}}}});
}

BoardFit::Shown LevelChecker::ShownOn(const LevelData& board, bool turned,
                                      const BoardFit::ScreenShape& screen) {
    BoardFit::Shown shown = BoardFit::Plain(screen, turned ? board.RotatedOffsetY : 0.f);
    // The canvas fits itself to the screen once, when built, as on a phone;
    // so the screen is set before the game starts.
    _sim.Handle({{"cmd", "screen"}, {"width", screen.width}, {"height", screen.height}});
    StartAtIndexOf(board);
    json record = json::parse(LevelToJson(board, "", true).dump());
    json answer = _sim.Handle({{"cmd", "board"}, {"level", std::move(record)}, {"turned", turned}});
    if (!answer.contains("error")) _sim.Handle({{"cmd", "frames"}, {"n", 2}});
    GameManager* gm = GameManager::Instance();
    GameScreen* game = gm && gm->UIManager ? gm->UIManager->GameScreen.Get() : nullptr;
    Camera* cam = Camera::main();
    if (game && cam && !answer.contains("error")) {
        auto toWorld = [cam](Vector2 px) {
            Vector3 w = cam->ScreenToWorldPoint({px.x, px.y, 0.f});
            return Vector2(w.x, w.y);
        };
        Vector2 lo = toWorld({0, 0});
        Vector2 hi = toWorld({static_cast<float>(screen.width), static_cast<float>(screen.height)});
        shown.view = {"the view", lo.x, hi.x, lo.y, hi.y};
        UILayout::Rebuild(_sim.world());
        Node* banner = nullptr;
        if (auto* ads = _sim.world().FindService<AdPresenter>(); ads && ads->slotsNode())
            banner = ads->slotsNode()->Find(AdPresenter::BannerName);
        const std::pair<const char*, Node*> controls[] = {
            {"the level label", game->LevelNoText ? &game->LevelNoText->node() : nullptr},
            {"the retry button", game->Retry ? &game->Retry->node() : nullptr},
            {"the skip button", game->Skip ? &game->Skip->node() : nullptr},
            {"the hint button", game->Hint ? &game->Hint->node() : nullptr},
            {"the banner", banner}};
        auto cover = [&](const char* name, const std::vector<Vector3>& corners,
                         float margin = BoardFit::Margin) {
            BoardFit::Cover c{name, 1e30f, -1e30f, 1e30f, -1e30f, margin};
            for (const Vector3& corner : corners) {
                Vector2 w = toWorld({corner.x, corner.y});
                c.left = std::min(c.left, w.x);
                c.right = std::max(c.right, w.x);
                c.bottom = std::min(c.bottom, w.y);
                c.top = std::max(c.top, w.y);
            }
            shown.controls.push_back(std::move(c));
        };
        auto coverNode = [&](const char* name, Node* n, float margin = BoardFit::Margin) {
            if (!n || !n->activeInHierarchy()) return;
            if (RectTransform* rt = RectTransform::Of(*n)) {
                auto corners = rt->WorldCorners();
                cover(name, {corners.begin(), corners.end()}, margin);
            }
        };
        // What hangs off a control (the hint's price tag) covers the board as
        // much as the control does.
        auto coverTree = [&](const char* name, Node* n) {
            if (!n || !n->activeInHierarchy()) return;
            std::vector<Vector3> corners;
            for (RectTransform* rt : n->GetComponentsInChildren<RectTransform>())
                for (const Vector3& corner : rt->WorldCorners()) corners.push_back(corner);
            if (!corners.empty()) cover(name, corners);
        };
        for (const auto& [name, n] : controls) coverTree(name, n);
        // The first boards teach with a guide line along the bottom until
        // the first drag: like the start screen's overlays it may lie over
        // the frame, but over no piece.
        if (Text* text = gm->UIManager ? gm->UIManager->GuideText.Get() : nullptr) {
            const size_t before = shown.controls.size();
            coverNode(GuideCover, text->node().parent());
            if (shown.controls.size() > before) shown.controls.back().beforePlay = true;
        }
        const size_t duringPlay = shown.controls.size();
        if (ShowsStartScreen(board, turned)) {
            // Before the first touch the board waits under the start
            // screen: its buttons in the top corners and the hint over the
            // board's lower half. They are measured as laid out for this
            // screen, then put away again so play goes on as before.
            UIManager* ui = gm->UIManager.Get();
            StartScreen* start = ui->StartScreen.Get();
            Node* hint = ui->TapToStart.Get();
            const bool startWas = start && start->node().activeSelf();
            const bool hintWas = hint && hint->activeSelf();
            if (start) start->node().SetActive(true);
            if (hint) hint->SetActive(true);
            UILayout::Rebuild(_sim.world());
            // The hint finds its own place on the board, as in the game.
            if (StartHint* place = hint ? hint->GetComponent<StartHint>() : nullptr) place->Place();
            if (start) {
                coverNode("the settings button",
                          start->Settings ? &start->Settings->node() : nullptr);
                coverNode("the gem counter", start->GemCountWrapper.Get());
                coverNode("the skins button",
                          start->HoopSkins ? &start->HoopSkins->node() : nullptr);
            }
            if (hint) {
                coverNode("the tap-to-start hand", hint->Find("HandIcon"), BoardFit::HintMargin);
                if (Node* label = hint->Find("Label"))
                    if (Text* text = label->GetComponent<Text>();
                        text && label->activeInHierarchy()) {
                        auto ink = TextInk::WorldCorners(*text);
                        cover("the tap-to-start text", {ink.begin(), ink.end()},
                              BoardFit::HintMargin);
                    }
            }
            for (size_t i = duringPlay; i < shown.controls.size(); ++i)
                shown.controls[i].beforePlay = true;
            if (hint) hint->SetActive(hintWas);
            if (start) start->node().SetActive(startWas);
            UILayout::Rebuild(_sim.world());
        }
    }
    _sim.Handle({{"cmd", "screen"},
                 {"width", SimSession::DefaultScreenWidth},
                 {"height", SimSession::DefaultScreenHeight}});
    return shown;
}

void LevelChecker::CheckFit(const LevelData& board, BoardReport& r, bool turned) {
    const std::string file =
        board.file + ": " +
        (turned ? "turned by 180° (RotatedOffsetY " + Num(board.RotatedOffsetY) + "): " : "");
    for (const std::string& f : BoardFit::Overlaps(board, turned)) r.faults.push_back(file + f);
    for (const BoardFit::ScreenShape& screen : BoardFit::Screens()) {
        const BoardFit::Shown shown = ShownOn(board, turned, screen);
        std::vector<std::string> faults = BoardFit::Faults(board, turned, shown);
        for (std::string& f : WallCheck::Faults(board, turned, shown))
            faults.push_back(std::move(f));
        for (const std::string& f : faults)
            // What a rope can reach is the same on every screen; say it once.
            if (&screen == &BoardFit::Screens().front() ||
                f.find("input area") == std::string::npos)
                r.faults.push_back(file + f);
    }
}

void LevelChecker::CheckSolution(const LevelData& board, BoardReport& r, bool turned) {
    const std::string prefix = turned ? "turned by 180°: " : "";
    const std::string file = board.file + ": " + prefix;
    Play p = PlayBoard(board, turned);
    if (!p.error.empty()) {
        r.faults.push_back(file + "the sim refused the board: " + p.error);
        return;
    }
    if (!p.won) {
        std::string why = FirstFailingMove(board, turned);
        if (why.empty())
            for (const std::string& w : p.why) why += (why.empty() ? "" : "; ") + w;
        r.faults.push_back(file + "the stored solution does not win: " + why);
        return;
    }
    // A knob that cannot follow the finger (a piece or a control of the
    // screen in its way) makes the solve wait out its patience: the board
    // is won, but a player would see the knob stall.
    const int expected = ExpectedFrames(board);
    if (p.frames > expected * 3 / 2 + 60) {
        r.faults.push_back(file + "a knob stops following the finger: the solution takes " +
                           std::to_string(p.frames) + " frames where its path needs about " +
                           std::to_string(expected));
        return;
    }
    if (!prefix.empty()) return;  // the figures are the upright board's
    r.frames = p.frames;
    r.ropeWraps.clear();
    r.wraps = 0;
    for (const auto& points : p.points) {
        int corners = std::max(0, static_cast<int>(points.size()) - kPinnedPointsWithoutCorners);
        r.ropeWraps.push_back(corners);
        r.wraps += corners;
    }
}

std::string LevelChecker::FirstFailingMove(const LevelData& board, bool turned) {
    for (size_t k = 1; k <= board.solution.size(); ++k) {
        std::vector<SolutionMove> prefix(board.solution.begin(),
                                         board.solution.begin() + static_cast<long>(k));
        Play p = PlayBoard(WithSolution(board, prefix), turned);
        if (!p.error.empty()) return "the sim refused the board: " + p.error;
        const size_t hole = static_cast<size_t>(board.solution[k - 1].hole);
        if (hole < p.pinned.size() && !p.pinned[hole])
            return MoveName(board, k - 1) + " leaves its rope free: it " + p.freeReason[hole];
    }
    return {};
}

void LevelChecker::CheckHandSlack(const LevelData& board, BoardReport& r) {
    const std::string file = board.file + ": ";
    const Vector2 shifts[] = {{HandSlack, 0}, {0, HandSlack}, {-HandSlack, 0}, {0, -HandSlack}};
    for (Vector2 shift : shifts) {
        std::vector<SolutionMove> moved = board.solution;
        for (SolutionMove& m : moved)
            for (size_t i = 0; i + 1 < m.waypoints.size(); ++i) m.waypoints[i] += shift;
        LevelData d = WithSolution(board, std::move(moved));
        Play p = PlayBoard(d);
        if (p.won) continue;
        std::string why =
            p.error.empty() ? FirstFailingMove(d, false) : "the sim refused it: " + p.error;
        if (why.empty())
            for (const std::string& w : p.why) why += (why.empty() ? "" : "; ") + w;
        r.faults.push_back(file + "with the way points moved by (" + Num(shift.x) + ", " +
                           Num(shift.y) + ") the solution no longer wins, so a player's hand " +
                           "must retrace it exactly: " + why);
        return;  // one shift is enough to show it
    }
}

void LevelChecker::CheckLeftOut(const LevelData& board, BoardReport& r) {
    const std::string file = board.file + ": ";
    for (size_t i = 0; i < board.solution.size(); ++i) {
        std::vector<SolutionMove> rest = board.solution;
        rest.erase(rest.begin() + static_cast<long>(i));
        Play p = PlayBoard(WithSolution(board, rest));
        const size_t hole = static_cast<size_t>(board.solution[i].hole);
        if (!p.error.empty()) {
            r.faults.push_back(file + "without " + MoveName(board, i) +
                               " the sim refused the board: " + p.error);
        } else if (p.won) {
            r.faults.push_back(file + "without " + MoveName(board, i) + " the board is still won");
        } else if (hole < p.pinned.size() && p.pinned[hole]) {
            r.faults.push_back(file + "without " + MoveName(board, i) +
                               " its rope is pinned anyway: another move drags its knob");
        }
    }
}

int LevelChecker::ExpectedFrames(const LevelData& board) {
    return static_cast<int>(SolutionLength(board) / SimSession::SolveSpeed) +
           static_cast<int>(board.solution.size()) *
               (SimSession::SolveHoldFrames + SimSession::SolveSettleFrames + 2);
}

int LevelChecker::BoardIndex(const std::filesystem::path& file) {
    std::string stem = file.stem().string();
    if (stem.empty() || stem.size() > 6 ||
        !std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
        return -1;
    return std::stoi(stem);
}

std::vector<std::filesystem::path> LevelChecker::BoardFiles(const std::vector<std::string>& args) {
    std::vector<std::filesystem::path> files;
    for (const std::string& a : args) {
        std::filesystem::path p(a);
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            for (const auto& f : Assets::ListJson(p)) files.push_back(f);
        } else if (std::filesystem::is_regular_file(p, ec)) {
            files.push_back(p);
        } else {
            throw AssetError(a, "", "no such level file or folder");
        }
    }
    return files;
}

}  // namespace tanglo
