// Layouts come from one seeded generator drawn in a fixed order, so a seed
// always gives the same board. Candidates are scored on how much the
// obvious moves fail (straight ropes that cross, hit a pin of another
// colour or an obstacle) against how many route choices still solve the
// board; the best few are played in the sim, and only a board the game
// wins, upright and turned, is returned.
#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/level/LevelLoader.h"
#include "game/sim/SimSession.h"
#include "tools/levelcheck/BoardFit.h"
#include "tools/levelcheck/LevelWriter.h"
#include "tools/levelcheck/WallFramer.h"
#include "tools/levelgen/FreeSpace.h"

namespace tanglo {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoutesPerRope = 40;
constexpr int kCombinationCap = 64;
constexpr int kSearchNodeCap = 20000;
constexpr int kProvenCandidates = 8;
// Pin placements tried per rope, and how many working ones are enough to
// choose from.
constexpr int kPinAttempts = 400;
constexpr size_t kPinOptions = 12;
// Knob orbits tried in turn when a board's first solution does not play.
constexpr float kOrbits[] = {0.5f, 0.65f, 0.4f, 0.8f, 0.3f};

// Gray, the obstacles' own shade, comes in only for an eighth rope; the
// seven keep their order so a seed makes the board it always made.
const RopeColor kPalette[] = {RopeColor::Red,   RopeColor::Blue,   RopeColor::Yellow,
                              RopeColor::Green, RopeColor::Purple, RopeColor::Orange,
                              RopeColor::Pink,  RopeColor::Gray};
constexpr int kUsualColours = 7;

float Uniform(std::mt19937_64& rng, float lo, float hi) {
    double u = static_cast<double>(rng() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * static_cast<float>(u);
}

int Pick(std::mt19937_64& rng, int n) {
    return static_cast<int>(rng() % static_cast<uint64_t>(n));
}

std::vector<Vector2> RegularPolygon(float radius, int sides, float phase) {
    std::vector<Vector2> out;
    for (int i = 0; i < sides; ++i) {
        float a = phase + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

std::vector<Vector2> Bar(float length, float thickness, float angle) {
    Vector2 u(std::cos(angle), std::sin(angle)), n(-u.y, u.x);
    Vector2 a = u * (length / 2), b = n * (thickness / 2);
    return {-a - b, a - b, a + b, -a + b};
}

// Round discs that pieces keep apart.
struct Space {
    struct Disc {
        Vector2 c;
        float r;
        // 1: only there upright, -1: only turned, 0: both ways up. What is
        // only there one way up never meets what is only there the other.
        int side = 0;
        // Room kept for the start screen's hint rather than taken by a
        // piece: pins may be let in (the hint then moves aside).
        bool hint = false;
    };
    std::vector<Disc> taken;

    bool Free(const std::vector<Disc>& discs, bool overHint = false) const {
        for (const Disc& d : discs)
            for (const Disc& t : taken)
                if (!(overHint && t.hint) && d.side * t.side >= 0 &&
                    Magnitude(d.c - t.c) < d.r + t.r)
                    return false;
        return true;
    }
    void Take(const std::vector<Disc>& discs) {
        taken.insert(taken.end(), discs.begin(), discs.end());
    }
};

std::vector<Space::Disc> HoleDiscs(Vector2 h) {
    // The hole, the fresh rope and its knob, which start to the right on
    // the screen both ways up: so to the left of the hole on the board
    // when it is turned.
    return {{h, 0.45f, 0},
            {h + Vector2(0.45f, 0), 0.4f, 1},
            {h + Vector2(0.8f, 0), 0.45f, 1},
            {h - Vector2(0.45f, 0), 0.4f, -1},
            {h - Vector2(0.8f, 0), 0.45f, -1}};
}

// Where the start screen's "tap to start" line and its hand lie over the
// board, on every screen shape and either way up: no piece may sit under
// them.
std::vector<Space::Disc> HintDiscs() {
    std::vector<Space::Disc> out;
    for (float side : {-1.f, 1.f}) {
        for (float x = -1.9f; x <= 1.9f + 1e-3f; x += 0.3f)
            out.push_back({{x, side * 1.85f}, 0.35f, 0, true});
        out.push_back({{side * 0.25f, side * 1.2f}, 0.5f, 0, true});
    }
    return out;
}

// Piece positions on a 0.1 grid: tidy files, and boards easy to tune.
Vector2 Snapped(Vector2 p) {
    return {std::round(p.x * 10) / 10, std::round(p.y * 10) / 10};
}

std::string Fixed(float v, int decimals = 1) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(decimals);
    s << v;
    return s.str();
}

// One layout in the making, handed from stage to stage: the board so far,
// the room its pieces take, the routes of the ropes laid (in laying order)
// and the order ropes are laid and played in. Every stage draws from the
// one generator in turn, so the stages must keep their order.
struct Draft {
    Draft(const LevelGenerator::Options& options, std::mt19937_64& random, int ropes)
        : o(options), rng(random), n(ropes) {}

    const LevelGenerator::Options& o;
    std::mt19937_64& rng;
    int n = 0;  // ropes
    LevelData board;
    Space space;
    std::vector<RopeRouter::Route> routes;
    std::vector<int> order;
    int decoysLeft = 0;

    std::pair<Vector2, Vector2> Straight(int r) const {
        return std::make_pair(board.holes[static_cast<size_t>(r)].position,
                              board.sockets[static_cast<size_t>(r)].position);
    }
    std::vector<Space::Disc> PinDiscs(Vector2 p) const {
        return std::vector<Space::Disc>{{p, o.pinRadius + 0.15f}};
    }
};

std::vector<Space::Disc> SocketDiscs(Vector2 p) {
    return std::vector<Space::Disc>{{p, 0.55f}};
}

bool InPinArea(Vector2 p) {
    return std::abs(p.x) <= 2.3f && std::abs(p.y) <= 4.2f;
}

WallPinData PinOf(const Draft& d, int r, Vector2 at) {
    WallPinData w;
    w.color = d.board.holes[static_cast<size_t>(r)].color;
    w.position = at;
    w.polygon = RegularPolygon(d.o.pinRadius, 8, kPi / 8);
    return w;
}

template <class T>
void Shuffle(std::mt19937_64& rng, std::vector<T>& v) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
        std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(Pick(rng, i + 1))]);
}

// --- Placing the ends ---

struct Area {
    float x0, x1, y0, y1;
};

// A point of the area whose discs are free, on the grid; its discs are
// taken.
template <class DiscsAt>
std::optional<Vector2> Place(Draft& d, const Area& a, DiscsAt discsAt) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        Vector2 p = Snapped(Vector2(Uniform(d.rng, a.x0, a.x1), Uniform(d.rng, a.y0, a.y1)));
        auto discs = discsAt(p);
        if (d.space.Free(discs)) {
            d.space.Take(discs);
            return p;
        }
    }
    return std::nullopt;
}

// An author's pieces, kept as they are, take their room first.
void TakePieces(Draft& d) {
    LevelData& b = d.board;
    b = *d.o.pieces;
    if (!d.o.name.empty()) b.name = d.o.name;
    b.solution.clear();
    for (const HoleData& h : b.holes) d.space.Take(HoleDiscs(h.position));
    for (const SocketData& s : b.sockets) d.space.Take(SocketDiscs(s.position));
    for (const WallPinData& w : b.wallPins) d.space.Take({{w.position, d.o.pinRadius + 0.25f}});
    for (const ObstacleData& ob : b.obstacles)
        for (const auto& poly : ob.polygons)
            for (const Vector2& v : poly) d.space.Take({{ob.position + v, 0.3f}});
}

// Holes and sockets: in bands at the bottom and the top (the bands grow
// toward the middle with many ropes), in columns on the left and the
// right, or anywhere. Holes keep |x| <= 1.6 so that, turned, the knob to
// the right of each still fits. The stage that failed, or nothing.
const char* PlaceEnds(Draft& d, const std::vector<RopeColor>& colors) {
    using Layout = LevelGenerator::Layout;
    const int n = d.n;
    // Many ropes spill over the start hint's band into the middle.
    const float band = n <= 3 ? 2.0f : 3.8f;
    Area holeArea{-1.6f, 1.6f, -4.3f, -4.3f + band}, socketArea{-2.2f, 2.2f, 4.3f - band, 4.3f};
    if (d.o.layout == Layout::Free) {
        holeArea = {-1.6f, 1.6f, -4.2f, 4.2f};
        socketArea = {-2.2f, 2.2f, -4.2f, 4.2f};
    } else if (d.o.layout == Layout::Sides) {
        holeArea = {-1.6f, -1.0f, -4.2f, 4.2f};
        socketArea = {1.5f, 2.2f, -4.2f, 4.2f};
    }
    std::vector<Vector2> holes, sockets;
    for (int i = 0; i < n; ++i) {
        auto h = Place(d, holeArea, HoleDiscs);
        if (!h) return "holes";
        holes.push_back(*h);
    }
    for (int i = 0; i < n; ++i) {
        std::optional<Vector2> s;
        for (int attempt = 0; attempt < 20 && !s; ++attempt) {
            s = Place(d, socketArea, SocketDiscs);
            // A rope that starts next to its socket is no puzzle.
            if (s && Magnitude(*s - holes[static_cast<size_t>(i)]) < 3.0f) {
                d.space.taken.pop_back();
                s.reset();
            }
        }
        if (!s) return "sockets";
        sockets.push_back(*s);
    }
    if (d.o.layout == Layout::Cross) {
        // Left-most hole to right-most socket and so on: every straight
        // rope would cross every other.
        std::vector<size_t> byX(static_cast<size_t>(n));
        for (size_t i = 0; i < byX.size(); ++i) byX[i] = i;
        std::sort(byX.begin(), byX.end(),
                  [&](size_t a, size_t b) { return holes[a].x < holes[b].x; });
        std::vector<Vector2> s = sockets;
        std::sort(s.begin(), s.end(), [](Vector2 a, Vector2 b) { return a.x > b.x; });
        for (size_t k = 0; k < byX.size(); ++k) sockets[byX[k]] = s[k];
    }
    for (int i = 0; i < n; ++i) {
        HoleData h;
        h.color = colors[static_cast<size_t>(i)];
        h.position = holes[static_cast<size_t>(i)];
        h.knobRadius = 0.4f;
        d.board.holes.push_back(h);
        SocketData s;
        s.color = h.color;
        s.position = sockets[static_cast<size_t>(i)];
        d.board.sockets.push_back(s);
    }
    return nullptr;
}

// --- Routing the ropes ---

// One way to lay a rope: the board with its new pins, the room they take,
// the routes of every rope laid so far (this one last), and what makes it
// worth taking.
struct Option {
    LevelData board;
    Space space;
    std::vector<RopeRouter::Route> routes;
    int decoys = 0;
    float interest = 0;
};

// The rope laid the other way round: a free way from its hole to its
// socket (through a point or two, maybe across another rope's straight
// way), with the rope's pins put at the way's corners. The bends round
// those pins, or nothing when this try gives no such way.
std::optional<std::vector<RopeRouter::Bend>> PinsAlongFreeWay(Draft& d, int r, int count,
                                                              const FreeSpace& room,
                                                              LevelData& trial, Space& trialSpace,
                                                              int& decoys) {
    std::mt19937_64& rng = d.rng;
    const int n = d.n;
    const Vector2 from = d.board.holes[static_cast<size_t>(r)].position;
    const Vector2 to = d.board.sockets[static_cast<size_t>(r)].position;
    std::vector<Vector2> vias;
    const int viaCount = Pick(rng, count + 1);
    for (int v = 0; v < viaCount; ++v) {
        for (int sample = 0; sample < 30; ++sample) {
            Vector2 q;
            bool decoy = d.decoysLeft - decoys > 0 && n > 1 && Uniform(rng, 0, 1) < 0.6f;
            if (decoy) {
                auto [a, b] = d.Straight((r + 1 + Pick(rng, n - 1)) % n);
                q = a + (b - a) * Uniform(rng, 0.3f, 0.7f);
            } else {
                q = Vector2(Uniform(rng, -2.1f, 2.1f), Uniform(rng, -4.0f, 4.0f));
            }
            if (!room.Open(q)) continue;
            vias.push_back(q);
            decoys += decoy ? 1 : 0;
            break;
        }
    }
    // In the order they lie along the rope's straight way.
    Vector2 dir = to - from;
    std::sort(vias.begin(), vias.end(), [&](Vector2 a, Vector2 b) {
        return glm::dot(a - from, dir) < glm::dot(b - from, dir);
    });
    std::vector<Vector2> way{from};
    vias.push_back(to);
    for (const Vector2& v : vias) {
        auto leg = room.Way(way.back(), v);
        if (!leg) return std::nullopt;
        way.insert(way.end(), leg->begin() + 1, leg->end());
    }
    const float wrap = d.o.pinRadius + d.board.navStandOff * 1.1f;
    std::vector<FreeSpace::CornerPin> corners = FreeSpace::CornerPins(way, wrap);
    // A free way may need fewer bends than asked for; never more.
    if (corners.empty() || static_cast<int>(corners.size()) > count) return std::nullopt;
    std::vector<RopeRouter::Bend> bends;
    for (const FreeSpace::CornerPin& c : corners) {
        if (!InPinArea(c.centre) || !trialSpace.Free(d.PinDiscs(c.centre), d.o.pinsUnderHint))
            return std::nullopt;
        trialSpace.Take(d.PinDiscs(c.centre));
        bends.push_back({static_cast<int>(trial.wallPins.size()), c.side});
        trial.wallPins.push_back(PinOf(d, r, c.centre));
    }
    return bends;
}

// `count` pins for the rope, each beside its own straight way (so it has to
// swing out), across another rope's (a decoy), just beyond an end of a rope
// already laid, or anywhere. False when one of them finds no room.
bool PinsBesideWays(Draft& d, int r, int count, LevelData& trial, Space& trialSpace, int& decoys) {
    std::mt19937_64& rng = d.rng;
    const int n = d.n;
    const float pinR = d.o.pinRadius;
    bool placed = true;
    for (int k = 0; k < count && placed; ++k) {
        placed = false;
        for (int sample = 0; sample < 40 && !placed; ++sample) {
            Vector2 q;
            bool decoy = false;
            if (d.decoysLeft - decoys > 0 && n > 1 && Uniform(rng, 0, 1) < 0.6f) {
                int across = (r + 1 + Pick(rng, n - 1)) % n;
                auto [a, b] = d.Straight(across);
                Vector2 nrm = Normalized(Vector2(a.y - b.y, b.x - a.x));
                q = a + (b - a) * Uniform(rng, 0.3f, 0.7f) + nrm * Uniform(rng, -0.15f, 0.15f);
                decoy = true;
            } else if (!d.routes.empty() && Uniform(rng, 0, 1) < 0.35f) {
                // Just beyond an end of a rope already laid, so this rope
                // can swing round that end instead of crossing.
                const RopeRouter::Route& q0 =
                    d.routes[static_cast<size_t>(Pick(rng, static_cast<int>(d.routes.size())))];
                const bool atSocket = Pick(rng, 2) == 1;
                Vector2 end = atSocket ? q0.path.back() : q0.path.front();
                Vector2 from = atSocket ? q0.path[q0.path.size() - 2] : q0.path[1];
                Vector2 out = Normalized(end - from);
                float a = Uniform(rng, -1.2f, 1.2f);
                Vector2 dir(out.x * std::cos(a) - out.y * std::sin(a),
                            out.x * std::sin(a) + out.y * std::cos(a));
                q = end + dir * Uniform(rng, 0.8f, 1.3f);
            } else if (Uniform(rng, 0, 1) < 0.7f) {
                auto [a, b] = d.Straight(r);
                Vector2 nrm = Normalized(Vector2(a.y - b.y, b.x - a.x));
                q = a + (b - a) * Uniform(rng, 0.15f, 0.85f) +
                    nrm * (Uniform(rng, 0.7f, 1.8f) * (Pick(rng, 2) ? 1.f : -1.f));
            } else {
                q = Vector2(Uniform(rng, -2.3f, 2.3f), Uniform(rng, -4.2f, 4.2f));
            }
            q = Snapped(q);
            if (!InPinArea(q) || !trialSpace.Free(d.PinDiscs(q), d.o.pinsUnderHint)) continue;
            // Not where a rope already laid runs: it would touch it.
            bool nearRope = false;
            for (const RopeRouter::Route& earlier : d.routes)
                nearRope = nearRope || RopeRouter::Distance(earlier.path, {q}) <
                                           pinR + RopeRouter::Settings{}.foreignGap + 0.05f;
            if (nearRope) continue;
            trialSpace.Take(d.PinDiscs(q));
            trial.wallPins.push_back(PinOf(d, r, q));
            decoys += decoy ? 1 : 0;
            placed = true;
        }
    }
    return placed;
}

// The rope's route on the trial board: every rope laid before must keep
// its way round its pins, and the new route (round `fixedBends`, or any)
// must keep apart from them and from the ropes played later, which still
// lie fresh at their holes. One of the routes that do is drawn.
std::optional<Option> RouteOnTrial(Draft& d, size_t step, LevelData trial, Space trialSpace,
                                   const std::vector<RopeRouter::Bend>& fixedBends, int decoys) {
    const int r = d.order[step];
    const int n = d.n;
    const float pinR = d.o.pinRadius;
    RopeRouter router(trial);
    std::vector<RopeRouter::Route> kept;
    for (const RopeRouter::Route& earlier : d.routes) {
        auto again = router.Check(earlier.hole, earlier.bends);
        if (!again) return std::nullopt;
        kept.push_back(std::move(*again));
    }
    std::vector<RopeRouter::Route> choices, candidates;
    if (fixedBends.empty()) {
        candidates = router.Routes(r, kRoutesPerRope);
    } else if (auto route = router.Check(r, fixedBends)) {
        candidates.push_back(std::move(*route));
    }
    for (RopeRouter::Route& route : candidates) {
        bool apart = true;
        for (const RopeRouter::Route& k : kept) apart = apart && router.Apart(route, k);
        for (size_t later = step + 1; later < d.order.size(); ++later)
            apart = apart && router.ClearOfFresh(route, d.order[later]);
        if (apart) choices.push_back(std::move(route));
    }
    if (choices.empty()) return std::nullopt;
    RopeRouter::Route pick =
        std::move(choices[static_cast<size_t>(Pick(d.rng, static_cast<int>(choices.size())))]);
    // How much the new pins stand in other ropes' straight ways, and how
    // far the route swings out from its own.
    float interest = 0;
    for (size_t p = d.board.wallPins.size(); p < trial.wallPins.size(); ++p)
        for (int other = 0; other < n; ++other) {
            if (other == r) continue;
            auto [a, b] = d.Straight(other);
            if (RopeRouter::Distance({a, b}, {trial.wallPins[p].position}) <
                pinR + RopeRouter::Settings{}.foreignGap)
                interest += 1.5f;
        }
    auto [a, b] = d.Straight(r);
    interest += 2 * (pick.length / std::max(0.1f, Magnitude(b - a)) - 1);
    kept.push_back(std::move(pick));
    return Option{std::move(trial), std::move(trialSpace), std::move(kept), decoys, interest};
}

// On a crowded board a rope that swings far out shuts the others in;
// there, half the time, the one that keeps closest to its straight way is
// taken. Otherwise a draw that favours the interesting ones.
size_t ChooseOption(Draft& d, const std::vector<Option>& options) {
    size_t chosen = 0;
    if (d.n >= 4 && Pick(d.rng, 2) == 0) {
        for (size_t k = 1; k < options.size(); ++k)
            if (options[k].routes.back().length < options[chosen].routes.back().length) chosen = k;
    } else {
        float total = 0;
        for (const Option& op : options) total += 1 + op.interest;
        float draw = Uniform(d.rng, 0, total);
        for (; chosen + 1 < options.size(); ++chosen) {
            draw -= 1 + options[chosen].interest;
            if (draw <= 0) break;
        }
    }
    return chosen;
}

// The rope laid `step`-th: many pin placements are tried and every one
// that routes is kept, then one is chosen. False when none routes.
bool LayRope(Draft& d, size_t step) {
    const int r = d.order[step];
    const int count =
        static_cast<size_t>(r) < d.o.pinsOf.size() ? d.o.pinsOf[static_cast<size_t>(r)] : d.o.pins;
    // A rope without pins of its own yet can also be laid the other way
    // round, pins after its way.
    bool ownPins = false;
    for (const WallPinData& w : d.board.wallPins)
        ownPins = ownPins || w.color == d.board.holes[static_cast<size_t>(r)].color;
    std::vector<int> laterHoles(d.order.begin() + static_cast<long>(step) + 1, d.order.end());
    std::optional<FreeSpace> room;
    if (!ownPins && count > 0) room.emplace(d.board, r, d.routes, laterHoles);
    std::vector<Option> options;
    for (int attempt = 0; attempt < kPinAttempts && options.size() < kPinOptions; ++attempt) {
        LevelData trial = d.board;
        Space trialSpace = d.space;
        int decoys = 0;
        std::vector<RopeRouter::Bend> fixedBends;
        if (room && Uniform(d.rng, 0, 1) < 0.6f) {
            auto bends = PinsAlongFreeWay(d, r, count, *room, trial, trialSpace, decoys);
            if (!bends) continue;
            fixedBends = std::move(*bends);
        } else if (!PinsBesideWays(d, r, count, trial, trialSpace, decoys)) {
            continue;
        }
        auto option =
            RouteOnTrial(d, step, std::move(trial), std::move(trialSpace), fixedBends, decoys);
        if (option) options.push_back(std::move(*option));
    }
    if (options.empty()) return false;
    Option& op = options[ChooseOption(d, options)];
    d.board = std::move(op.board);
    d.space = std::move(op.space);
    d.routes = std::move(op.routes);
    d.decoysLeft -= op.decoys;
    return true;
}

// --- Obstacles ---

// Bars across a rope's straight way, clear of every rope's route. False
// when one finds no room.
bool PlaceObstacles(Draft& d) {
    std::mt19937_64& rng = d.rng;
    for (int k = 0; k < d.o.obstacles; ++k) {
        std::optional<ObstacleData> placed;
        for (int attempt = 0; attempt < 300 && !placed; ++attempt) {
            // A rope that runs straight leaves no room for a bar across its
            // way; the ropes that swing out round pins do.
            const int across = Pick(rng, d.n);
            auto [a, b] = d.Straight(across);
            if (attempt % 2 == 0 && d.board.wallPins.size() > 0) {
                bool ownPins = false;
                for (const WallPinData& w : d.board.wallPins)
                    ownPins =
                        ownPins || w.color == d.board.holes[static_cast<size_t>(across)].color;
                if (!ownPins) continue;
            }
            Vector2 c = Snapped(a + (b - a) * Uniform(rng, 0.3f, 0.7f));
            float angle = std::atan2(b.y - a.y, b.x - a.x) + kPi / 2 + Uniform(rng, -0.4f, 0.4f);
            // Right angles and diagonals read better than odd slants.
            angle = std::round(angle / (kPi / 12)) * (kPi / 12);
            float length = std::round(Uniform(rng, attempt < 150 ? 1.0f : 0.6f, 2.2f) * 5) / 5;
            std::vector<Vector2> poly = Bar(length, 0.3f, angle);
            Vector2 u(std::cos(angle), std::sin(angle));
            std::vector<Space::Disc> discs;
            bool inside = true;
            for (float t = -0.5f; t <= 0.5f + 1e-3f; t += 0.25f) {
                Vector2 q = c + u * (length * t);
                discs.push_back({q, 0.4f});
                inside = inside && std::abs(q.x) <= 2.4f && std::abs(q.y) <= 4.3f;
            }
            if (!inside || !d.space.Free(discs)) continue;
            std::vector<Vector2> world;
            world.reserve(poly.size());
            for (const Vector2& v : poly) world.push_back(c + v);
            bool clear = true;
            for (const RopeRouter::Route& route : d.routes)
                clear = clear && RopeRouter::DistanceToOutline(route.path, world) >=
                                     RopeRouter::Settings{}.foreignGap;
            if (!clear) continue;
            d.space.Take(discs);
            ObstacleData ob;
            ob.position = c;
            ob.polygons.push_back(poly);
            placed = ob;
        }
        if (!placed) return false;
        d.board.obstacles.push_back(*placed);
    }
    return true;
}

// --- Decoy sockets ---

// A socket of a laid rope's colour on or beside the rope's straight way,
// clear of every route, which that rope cannot reach round its pins without
// running into another rope: the tempting short way that does not work.
bool PlaceDecoySockets(Draft& d) {
    std::mt19937_64& rng = d.rng;
    const RopeRouter::Settings set;
    for (int k = 0; k < d.o.decoySockets; ++k) {
        bool placed = false;
        for (int attempt = 0; attempt < 300 && !placed; ++attempt) {
            const int r = Pick(rng, d.n);
            const RopeColor colour = d.board.holes[static_cast<size_t>(r)].color;
            bool hasPins = false;
            for (const WallPinData& w : d.board.wallPins) hasPins = hasPins || w.color == colour;
            if (!hasPins) continue;
            auto [a, b] = d.Straight(r);
            Vector2 nrm = Normalized(Vector2(a.y - b.y, b.x - a.x));
            // Mostly near the short way, where it tempts; else anywhere.
            Vector2 q =
                Uniform(rng, 0, 1) < 0.5f
                    ? Snapped(a + (b - a) * Uniform(rng, 0.35f, 0.75f) +
                              nrm * Uniform(rng, -1.0f, 1.0f))
                    : Snapped(Vector2(Uniform(rng, -2.2f, 2.2f), Uniform(rng, -4.2f, 4.2f)));
            if (std::abs(q.x) > 2.2f || std::abs(q.y) > 4.2f) continue;
            if (Magnitude(q - a) < 1.6f || !d.space.Free(SocketDiscs(q))) continue;
            bool clear = true;
            for (const RopeRouter::Route& route : d.routes)
                clear = clear && RopeRouter::Distance(route.path, {q}) >= set.socketGap;
            if (!clear) continue;
            // Moved there, the rope's socket must leave it no route that
            // keeps apart from the others as laid.
            LevelData trial = d.board;
            for (SocketData& s : trial.sockets)
                if (s.color == colour) {
                    s.position = q;
                    break;
                }
            RopeRouter router(trial);
            bool reachable = false;
            for (const RopeRouter::Route& route : router.Routes(r, kRoutesPerRope)) {
                bool apart = true;
                for (const RopeRouter::Route& other : d.routes)
                    if (other.hole != r) apart = apart && router.Apart(route, other);
                reachable = reachable || apart;
                if (reachable) break;
            }
            if (reachable) continue;
            d.space.Take(SocketDiscs(q));
            SocketData decoy;
            decoy.color = colour;
            decoy.position = q;
            d.board.sockets.push_back(decoy);
            placed = true;
        }
        if (!placed) return false;
    }
    return true;
}

}  // namespace

LevelGenerator::LevelGenerator(SimSession& sim) : _sim(sim), _checker(sim) {}

std::optional<LevelGenerator::Layout> LevelGenerator::ParseLayout(const std::string& name) {
    if (name == "rows") return Layout::Rows;
    if (name == "cross") return Layout::Cross;
    if (name == "free") return Layout::Free;
    if (name == "sides") return Layout::Sides;
    return std::nullopt;
}

// Place the ends, route the ropes one by one (each with its pins), put
// obstacles in the straight ways, and prove the board fits the screen
// upright and turned.
std::optional<LevelGenerator::Laid> LevelGenerator::Lay(const Options& o,
                                                        std::mt19937_64& rng) const {
    auto Fail = [this](const char* stage) -> std::optional<Laid> {
        ++_unplacedAt[stage];
        return std::nullopt;
    };
    const int n = o.pieces ? static_cast<int>(o.pieces->holes.size()) : o.ropes;
    std::vector<RopeColor> colors(std::begin(kPalette),
                                  std::begin(kPalette) + (n > kUsualColours ? n : kUsualColours));
    Shuffle(rng, colors);

    Draft d(o, rng, n);
    d.board.name = o.name;
    d.space.Take(HintDiscs());
    if (o.pieces) {
        TakePieces(d);
    } else if (const char* failed = PlaceEnds(d, colors)) {
        return Fail(failed);
    }

    // Ropes one at a time, in a random order: place the rope's pins, then
    // take one of its routes that keeps apart from the ropes already laid,
    // which must still hold with the new pins.
    d.order.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) d.order[static_cast<size_t>(i)] = i;
    Shuffle(rng, d.order);
    d.decoysLeft = o.decoys;
    for (size_t step = 0; step < d.order.size(); ++step)
        if (!LayRope(d, step)) return Fail("ropes");

    if (!PlaceObstacles(d)) return Fail("obstacles");
    if (!PlaceDecoySockets(d)) return Fail("decoy sockets");

    d.board.RotatedOffsetY = BoardFit::SuggestRotatedOffsetY(d.board);
    if (!BoardFit::Faults(d.board, false).empty() || !BoardFit::Faults(d.board, true).empty())
        return Fail("fit");
    Laid laid;
    laid.board = std::move(d.board);
    laid.routes = std::move(d.routes);
    // Routes in hole order.
    std::sort(
        laid.routes.begin(), laid.routes.end(),
        [](const RopeRouter::Route& a, const RopeRouter::Route& b) { return a.hole < b.hole; });
    laid.order = std::move(d.order);
    return laid;
}
std::optional<LevelGenerator::Solved> LevelGenerator::Solve(
    const LevelData& board, const std::vector<int>& playOrder,
    const std::vector<RopeRouter::Route>* known) const {
    RopeRouter router(board);
    const size_t n = board.holes.size();
    std::vector<size_t> rank(n, 0);
    for (size_t i = 0; i < playOrder.size(); ++i) rank[static_cast<size_t>(playOrder[i])] = i;
    std::vector<std::vector<RopeRouter::Route>> routes(n);
    std::vector<size_t> knownAt(n, 0);
    auto sameBends = [](const RopeRouter::Route& a, const RopeRouter::Route& b) {
        if (a.bends.size() != b.bends.size()) return false;
        for (size_t i = 0; i < a.bends.size(); ++i)
            if (a.bends[i].pin != b.bends[i].pin || a.bends[i].side != b.bends[i].side)
                return false;
        return true;
    };
    for (size_t h = 0; h < n; ++h) {
        routes[h] = router.Routes(static_cast<int>(h), kRoutesPerRope);
        if (known && h < known->size()) {
            const RopeRouter::Route& k = (*known)[h];
            auto it = std::find_if(routes[h].begin(), routes[h].end(),
                                   [&](const RopeRouter::Route& r) { return sameBends(r, k); });
            if (it == routes[h].end()) {
                routes[h].push_back(k);
                it = routes[h].end() - 1;
            }
            knownAt[h] = static_cast<size_t>(it - routes[h].begin());
        }
        if (routes[h].empty()) return std::nullopt;
    }
    // Ropes with the fewest choices first.
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return routes[a].size() < routes[b].size(); });

    std::map<std::tuple<size_t, size_t, size_t, size_t>, bool> apart;
    auto Apart = [&](size_t ra, size_t ia, size_t rb, size_t ib) {
        if (ra > rb) {
            std::swap(ra, rb);
            std::swap(ia, ib);
        }
        auto key = std::make_tuple(ra, ia, rb, ib);
        auto it = apart.find(key);
        if (it != apart.end()) return it->second;
        const RopeRouter::Route& a = routes[ra][ia];
        const RopeRouter::Route& b = routes[rb][ib];
        bool ok = router.Apart(a, b) && (rank[ra] < rank[rb] ? router.ClearOfFresh(a, b.hole)
                                                             : router.ClearOfFresh(b, a.hole));
        apart.emplace(key, ok);
        return ok;
    };

    std::vector<size_t> pick(n, 0), best;
    float bestLength = 1e30f;
    int combinations = 0, nodes = 0;
    auto search = [&](auto& self, size_t depth) -> void {
        if (combinations >= kCombinationCap || nodes >= kSearchNodeCap) return;
        if (depth == n) {
            ++combinations;
            float length = 0;
            for (size_t h = 0; h < n; ++h) length += routes[h][pick[h]].length;
            if (length < bestLength) {
                bestLength = length;
                best = pick;
            }
            return;
        }
        size_t r = order[depth];
        for (size_t i = 0; i < routes[r].size(); ++i) {
            ++nodes;
            bool ok = true;
            for (size_t k = 0; k < depth && ok; ++k) ok = Apart(r, i, order[k], pick[order[k]]);
            if (!ok) continue;
            pick[r] = i;
            self(self, depth + 1);
        }
    };
    search(search, 0);
    if (best.empty() && known && known->size() == n) {
        best = knownAt;
        combinations = std::max(combinations, 1);
    }
    if (best.empty()) return std::nullopt;

    Solved s;
    s.order = playOrder;
    s.combinations = combinations;
    for (size_t h = 0; h < n; ++h) s.routes.push_back(routes[h][best[h]]);

    // How much the obvious moves fail.
    const RopeRouter::Settings& set = router.settings();
    int blocked = 0, crossing = 0, greedy = 0, detours = 0;
    std::vector<std::vector<Vector2>> straight(n);
    for (size_t h = 0; h < n; ++h) {
        straight[h] = {board.holes[h].position, router.PinPointOf(static_cast<int>(h))};
        bool hit = false;
        for (size_t p = 0; p < board.wallPins.size(); ++p)
            if (board.wallPins[p].color != board.holes[h].color &&
                RopeRouter::DistanceToOutline(straight[h], router.PinOutline(static_cast<int>(p))) <
                    set.foreignGap)
                hit = true;
        for (const ObstacleData& o : board.obstacles)
            for (const auto& poly : o.polygons) {
                std::vector<Vector2> world;
                world.reserve(poly.size());
                for (const Vector2& v : poly) world.push_back(o.position + v);
                if (RopeRouter::DistanceToOutline(straight[h], world) < set.foreignGap) hit = true;
            }
        blocked += hit ? 1 : 0;
        detours += best[h] > 0 ? 1 : 0;
    }
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b) {
            if (RopeRouter::Distance(straight[a], straight[b]) < set.ropeGap) ++crossing;
            if (!Apart(a, 0, b, 0)) ++greedy;
        }
    int bends = 0;
    for (const auto& r : s.routes) bends += static_cast<int>(r.bends.size());
    s.score = 1.0f * static_cast<float>(blocked) + 1.2f * static_cast<float>(crossing) +
              1.5f * static_cast<float>(greedy) + 0.8f * static_cast<float>(detours) +
              0.2f * static_cast<float>(bends) -
              0.8f * std::log2(static_cast<float>(std::max(1, combinations)));
    if (blocked + crossing + greedy + detours == 0) s.score -= 5;
    std::ostringstream sum;
    sum << "score " << Fixed(s.score) << ": " << blocked << " straight ropes blocked, " << crossing
        << " straight pairs crossing, " << greedy << " shortest pairs clashing, " << detours
        << " ropes not on their shortest route, " << bends << " bends, "
        << (combinations >= kCombinationCap ? std::to_string(kCombinationCap) + "+"
                                            : std::to_string(combinations))
        << " route choices";
    s.summary = sum.str();
    return s;
}

bool LevelGenerator::Prove(LevelData& board, const Solved& solved) {
    RopeRouter router(board);
    _lastRefusal.clear();
    _lastAttempt = LevelData{};
    // First each route's own orbit (the one its knob way was checked with),
    // then the same orbit for every rope, one after another.
    std::vector<float> orbits{0};
    orbits.insert(orbits.end(), std::begin(kOrbits), std::end(kOrbits));
    // Where the screens' controls lie depends on the pieces only.
    std::vector<BoardFit::Cover> covers;
    bool covered = false;
    for (float orbit : orbits) {
        LevelData d = board;
        d.solution.clear();
        for (int h : solved.order) {
            const RopeRouter::Route& r = solved.routes[static_cast<size_t>(h)];
            d.solution.push_back(
                {r.hole, orbit == 0 ? r.waypoints : router.Waypoints(r.hole, r.bends, orbit)});
        }
        if (std::any_of(d.solution.begin(), d.solution.end(),
                        [](const SolutionMove& m) { return m.waypoints.empty(); }))
            continue;
        // Framed as levelwalls frames it, so the board it writes is whole.
        if (!covered) {
            covers = WallFramer::Covers(d, _checker);
            covered = true;
        }
        WallFramer::Result frame = WallFramer::Choose(d, covers);
        if (!frame.error.empty()) {
            _lastRefusal += (_lastRefusal.empty() ? "" : "\n  ") + frame.error;
            return false;
        }
        d.walls = frame.walls;
        // Prove the board as it will be written, numbers rounded.
        d = ParseLevel(nlohmann::json::parse(LevelToJson(d).dump()), board.file);
        if (_lastAttempt.solution.empty()) _lastAttempt = d;
        LevelChecker::Play play = _checker.PlayBoard(d);
        const std::string tried = orbit == 0
                                      ? std::string("as routed: ")
                                      : "with the knob " + Fixed(orbit, 2) + " outside each pin: ";
        if (!play.won) {
            std::string why;
            for (const std::string& w : play.why) why += (why.empty() ? "" : "; ") + w;
            _lastRefusal += (_lastRefusal.empty() ? "" : "\n  ") + tried + "not won: " + why;
            continue;
        }
        // A knob that cannot reach a waypoint makes the sim wait out its
        // patience; such a solution wins slowly and shows a player nothing.
        if (play.frames > LevelChecker::ExpectedFrames(d) * 3 / 2 + 60) {
            _lastRefusal += (_lastRefusal.empty() ? "" : "\n  ") + tried +
                            "won, but a knob could not follow its waypoints (" +
                            std::to_string(play.frames) + " frames, not about " +
                            std::to_string(LevelChecker::ExpectedFrames(d)) + ")";
            continue;
        }
        BoardReport report = _checker.CheckBoard(d, true);
        if (!report.ok()) {
            _lastRefusal += (_lastRefusal.empty() ? "" : "\n  ") + tried + report.faults.front();
            continue;
        }
        board = d;
        return true;
    }
    return false;
}

std::optional<LevelGenerator::Result> LevelGenerator::Generate(const Options& o) {
    if (o.ropes < 1 || o.ropes > static_cast<int>(std::size(kPalette))) return std::nullopt;
    if (o.pieces && o.pieces->holes.size() > std::size(kPalette)) return std::nullopt;
    std::mt19937_64 rng(o.seed);
    _unplacedAt.clear();
    struct Candidate {
        LevelData board;
        Solved solved;
    };
    std::vector<Candidate> candidates;
    int unplaced = 0, unrouted = 0;
    std::map<std::string, int> unplain;  // routed, but short of what was asked
    for (int t = 0; t < o.tries; ++t) {
        auto laid = Lay(o, rng);
        if (!laid) {
            ++unplaced;
            continue;
        }
        auto solved = Solve(laid->board, laid->order, &laid->routes);
        if (!solved) {
            ++unrouted;
            continue;
        }
        if (o.detour > 0 && LongestDetour(laid->board, solved->routes) < o.detour) {
            ++unplain["detour too short"];
            continue;
        }
        if (o.ordered > 0 && static_cast<int>(ForcedOrder(laid->board).size()) < o.ordered) {
            ++unplain["order not forced"];
            continue;
        }
        candidates.push_back({std::move(laid->board), std::move(*solved)});
    }
    std::string where;
    for (const auto& [stage, count] : _unplacedAt)
        where += (where.empty() ? "" : ", ") + stage + " " + std::to_string(count);
    _stats = std::to_string(o.tries) + " layouts: " + std::to_string(unplaced) +
             " could not be placed" + (where.empty() ? "" : " (" + where + ")") + ", " +
             std::to_string(unrouted) + " had no routing, ";
    for (const auto& [why, count] : unplain) _stats += std::to_string(count) + " " + why + ", ";
    _stats += std::to_string(candidates.size()) + " candidates";
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.solved.score > b.solved.score; });
    int proven = 0;
    for (Candidate& c : candidates) {
        if (proven++ >= kProvenCandidates) break;
        if (!o.file.empty()) c.board.file = o.file;
        if (c.board.file.empty()) c.board.file = "generated";
        if (!Prove(c.board, c.solved)) continue;
        _stats += "; candidate " + std::to_string(proven) + " proven";
        return Result{c.board, c.solved.score, c.solved.combinations, c.solved.summary};
    }
    _stats +=
        "; none of the best " + std::to_string(std::min(proven, kProvenCandidates)) + " proven";
    return std::nullopt;
}

std::string LevelGenerator::Explain(const LevelData& board) {
    RopeRouter router(board);
    std::ostringstream out;
    std::vector<std::vector<RopeRouter::Route>> routes(board.holes.size());
    for (size_t h = 0; h < board.holes.size(); ++h) {
        const int hole = static_cast<int>(h);
        routes[h] = router.Routes(hole, kRoutesPerRope);
        out << "holes[" << h << "] (" << RopeColorName(board.holes[h].color)
            << "): " << routes[h].size() << " routes";
        if (!routes[h].empty()) {
            out << "\n";
            continue;
        }
        // Every order and side of its pins, with what stops it.
        std::vector<int> own;
        for (size_t p = 0; p < board.wallPins.size(); ++p)
            if (board.wallPins[p].color == board.holes[h].color) own.push_back(static_cast<int>(p));
        out << ":\n";
        do {
            for (unsigned mask = 0; mask < (1u << own.size()); ++mask) {
                std::vector<RopeRouter::Bend> bends;
                std::string name;
                for (size_t k = 0; k < own.size(); ++k) {
                    bends.push_back({own[k], (mask >> k) & 1u ? 1 : -1});
                    name += (k ? ", " : "") +
                            std::string(bends.back().side > 0 ? "right of" : "left of") +
                            " wallPins[" + std::to_string(own[k]) + "]";
                }
                out << "  " << (name.empty() ? "straight" : name) << ": "
                    << router.Problem(hole, bends) << "\n";
            }
        } while (std::next_permutation(own.begin(), own.end()));
    }
    for (size_t a = 0; a < routes.size(); ++a)
        for (size_t b = a + 1; b < routes.size(); ++b)
            if (!routes[a].empty() && !routes[b].empty()) {
                bool any = false;
                for (const auto& ra : routes[a])
                    for (const auto& rb : routes[b]) any = any || router.Apart(ra, rb);
                if (!any)
                    out << "holes[" << a << "] and holes[" << b
                        << "]: no two of their routes keep apart\n";
            }
    // Ropes that can only be played after another, because every route of
    // theirs runs over that one's fresh rope (upright or turned).
    for (size_t a = 0; a < routes.size(); ++a)
        for (size_t b = 0; b < routes.size(); ++b) {
            if (a == b || routes[a].empty()) continue;
            bool any = false;
            for (const auto& ra : routes[a])
                any = any || router.ClearOfFresh(ra, static_cast<int>(b));
            if (!any)
                out << "holes[" << a << "]: every route runs over the fresh rope of holes[" << b
                    << "], so holes[" << b << "] must be played first\n";
        }
    return out.str();
}

std::vector<std::pair<int, int>> LevelGenerator::ForcedOrder(const LevelData& board) {
    RopeRouter router(board);
    const int n = static_cast<int>(board.holes.size());
    std::vector<std::vector<RopeRouter::Route>> routes(static_cast<size_t>(n));
    for (int h = 0; h < n; ++h) routes[static_cast<size_t>(h)] = router.Routes(h, kRoutesPerRope);
    std::vector<std::pair<int, int>> out;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const auto& ra = routes[static_cast<size_t>(a)];
            if (a == b || ra.empty()) continue;
            bool any = false;
            for (const auto& r : ra) any = any || router.ClearOfFresh(r, b);
            if (!any) out.emplace_back(a, b);
        }
    return out;
}

float LevelGenerator::LongestDetour(const LevelData& board,
                                    const std::vector<RopeRouter::Route>& routes) {
    RopeRouter router(board);
    float longest = 0;
    for (const RopeRouter::Route& r : routes) {
        Vector2 from = board.holes[static_cast<size_t>(r.hole)].position;
        float straight = std::max(0.1f, Magnitude(router.PinPointOf(r.hole) - from));
        longest = std::max(longest, r.length / straight);
    }
    return longest;
}

std::optional<LevelGenerator::Result> LevelGenerator::Reroute(const LevelData& board) {
    // Orders of play to try. A rope every route of which runs over another
    // rope's fresh start must be played after it; orders keep to that.
    // First the board's own order (its stored solution's, else hole order)
    // as far as it allows, then shuffles from a fixed seed.
    const size_t n = board.holes.size();
    std::vector<int> first;
    for (const SolutionMove& m : board.solution) first.push_back(m.hole);
    if (first.size() != n) {
        first.clear();
        for (size_t h = 0; h < n; ++h) first.push_back(static_cast<int>(h));
    }
    RopeRouter router(board);
    std::vector<std::vector<RopeRouter::Route>> routes(n);
    for (size_t h = 0; h < n; ++h) routes[h] = router.Routes(static_cast<int>(h), kRoutesPerRope);
    std::vector<std::vector<bool>> after(n, std::vector<bool>(n, false));  // after[a][b]: a after b
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b) {
            if (a == b || routes[a].empty()) continue;
            bool any = false;
            for (const auto& r : routes[a])
                any = any || router.ClearOfFresh(r, static_cast<int>(b));
            after[a][b] = !any;
        }
    // A topological order that prefers `pref`'s sequence; cycles are broken
    // by taking the earliest rope left.
    auto ordered = [&](const std::vector<int>& pref) {
        std::vector<int> out;
        std::vector<bool> done(n, false);
        while (out.size() < n) {
            int pick = -1;
            for (int h : pref) {
                if (done[static_cast<size_t>(h)]) continue;
                bool ready = true;
                for (size_t b = 0; b < n; ++b)
                    ready = ready && (done[b] || !after[static_cast<size_t>(h)][b]);
                if (ready) {
                    pick = h;
                    break;
                }
            }
            if (pick < 0)
                for (int h : pref)
                    if (!done[static_cast<size_t>(h)]) {
                        pick = h;
                        break;
                    }
            done[static_cast<size_t>(pick)] = true;
            out.push_back(pick);
        }
        return out;
    };
    std::vector<std::vector<int>> orders = {ordered(first),
                                            ordered({first.rbegin(), first.rend()})};
    std::mt19937_64 rng(1);
    for (int k = 0; k < 24; ++k) {
        std::vector<int> o = first;
        for (int i = static_cast<int>(o.size()) - 1; i > 0; --i)
            std::swap(o[static_cast<size_t>(i)], o[static_cast<size_t>(Pick(rng, i + 1))]);
        o = ordered(o);
        if (std::find(orders.begin(), orders.end(), o) == orders.end()) orders.push_back(o);
    }
    _stats.clear();
    int routed = 0;
    for (const auto& order : orders) {
        auto solved = Solve(board, order);
        if (!solved) continue;
        ++routed;
        LevelData d = board;
        if (!Prove(d, *solved)) {
            _stats = "routes found, but the game did not take them:\n  " + _lastRefusal;
            continue;
        }
        _stats.clear();
        return Result{d, solved->score, solved->combinations, solved->summary};
    }
    if (routed == 0)
        _stats = "no routing keeps every rope clear of the others in any order of play";
    return std::nullopt;
}

}  // namespace tanglo
