// Cost of a rope tracker's circle sweeps on a crowded board, as fractions of
// a 60 fps frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "FrameBudget.h"
#include "platform/core/World.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {

using tanglo::bench::ReportFrameBudget;
using namespace tanglo;

constexpr float kSweepRadius = 0.1f;
constexpr int kCastsPerIteration = 1000;

// Circle casts of radius 0.1 along the segments of a 60-segment rope, against
// 50 square wall pins and 8 other ropes of 60 points each, plus the rope's own
// edge collider, which its sweep always hits (as in the game).
//
// A 6 x 10 board under one level node: 5 x 10 pins 0.3 wide, 8 wavy ropes
// across it, and the swept rope running corner to corner through them.
struct Board {
    World world;
    EdgeCollider2D* swept = nullptr;
    std::vector<Vector2> sweptPoints;

    Board() {
        Node& level = world.CreateNode("Level");
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 10; ++j) {
                Node& pin = level.CreateChild("Pin");
                pin.SetLayer(LayerMask::NameToLayer("Wall"));
                pin.SetLocalPosition({0.6f + 1.2f * i, 0.5f + 1.0f * j, 0});
                const float h = 0.15f;
                pin.AddComponent<PolygonCollider2D>(
                    std::vector<Vector2>{{-h, -h}, {h, -h}, {h, h}, {-h, h}});
            }
        for (int r = 0; r < 8; ++r) {
            std::vector<Vector2> pts;
            for (int k = 0; k < 60; ++k) {
                float x = 6.f * k / 59.f;
                pts.push_back({x, 0.9f + 1.15f * r + 0.2f * std::sin(x * 2.f + r)});
            }
            Node& tracker = level.CreateChild("RopeColliders");
            tracker.SetLayer(LayerMask::NameToLayer("Rope"));
            tracker.AddComponent<EdgeCollider2D>(std::move(pts));
        }
        sweptPoints = SweptRope(0.f);
        Node& tracker = level.CreateChild("SweptRopeColliders");
        tracker.SetLayer(LayerMask::NameToLayer("Rope"));
        swept = &tracker.AddComponent<EdgeCollider2D>(sweptPoints);
    }

    // 61 points from (0.2, 0.2) to (5.8, 9.6), wiggling sideways by `phase`.
    static std::vector<Vector2> SweptRope(float phase) {
        std::vector<Vector2> pts;
        for (int k = 0; k <= 60; ++k) {
            float t = k / 60.f;
            Vector2 p{0.2f + 5.6f * t, 0.2f + 9.4f * t};
            pts.push_back(p + Vector2(0.15f * std::sin(t * 25.f + phase), 0));
        }
        return pts;
    }

    // The tracker's sweep of segment i: from its end back toward its start,
    // stopping 0.01 short, into a 32-hit buffer.
    int Sweep(size_t i, std::span<RaycastHit2D> hits) const {
        Vector2 a = sweptPoints[i], b = sweptPoints[i - 1];
        return Physics2D::CircleCastNonAlloc(a, kSweepRadius, b - a, Magnitude(b - a) - 0.01f,
                                             kMask, hits);
    }
    static inline const int kMask = LayerMask::GetMask("Rope", "Wall", "Obstacle");
};

// Arg 1: the queries' automatic transform sync is on (the default). Arg 0:
// it is off and the board is synced once per iteration, as a caller that
// knows nothing moves during its burst of casts may do.
void BM_CircleCasts1000(benchmark::State& state) {
    Board board;
    bool autoSync = state.range(0) != 0;
    Physics2D::SetAutoSyncTransforms(autoSync);
    std::array<RaycastHit2D, 32> hits;
    long total = 0;
    for (auto _ : state) {
        if (!autoSync) Physics2D::SyncTransforms();
        for (int c = 0; c < kCastsPerIteration; ++c) total += board.Sweep(1 + c % 60, hits);
        benchmark::ClobberMemory();
    }
    // Every sweep hits at least the rope's own collider; crossings add more.
    double perCast = static_cast<double>(total) / (state.iterations() * kCastsPerIteration);
    if (perCast <= 1.0) state.SkipWithError("the sweeps cross nothing; the board tests nothing");
    state.counters["hits_per_cast"] = perCast;
    ReportFrameBudget(state);
}
BENCHMARK(BM_CircleCasts1000)->ArgName("autoSync")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One tracker rebuild as the physics step does it while the rope is dragged:
// new points into the edge collider (the index entry is refreshed), then one
// sweep per segment.
void BM_TrackerRebuildAndSweep(benchmark::State& state) {
    Board board;
    std::array<RaycastHit2D, 32> hits;
    float phase = 0;
    for (auto _ : state) {
        phase += 0.1f;
        board.sweptPoints = Board::SweptRope(phase);
        board.swept->SetPoints(board.sweptPoints);
        int n = 0;
        for (size_t i = 1; i < board.sweptPoints.size(); ++i) n += board.Sweep(i, hits);
        benchmark::DoNotOptimize(n);
    }
    ReportFrameBudget(state);
}
BENCHMARK(BM_TrackerRebuildAndSweep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
