/*
 * Random circle queries run against a wavy ring of short segments, and each chain answer is
 * compared with a plain loop over the same segments. The loop calls the Geometry2D primitives
 * directly, so it shares none of the chain's skipping. Sweep, overlap and closest-point answers
 * are checked for open and closed chains, with and without extra thickness. A second test covers
 * point lists too short to form a normal chain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Geometry2D.h"
#include "platform/physics/SegmentChain2D.h"

using namespace tanglo;

namespace {

// The run boxes only skip work: on long chains every answer must equal the
// plain per-segment one.
TEST(SegmentChain2D, RunBoxesNeverChangeTheAnswer) {
    // The fixed seed repeats the same queries on each run, so a failing index printed by the
    // assertions can be reproduced.
    std::mt19937 gen(3);
    std::uniform_real_distribution<float> u(-1, 1);
    for (bool closed : {false, true})
        for (float grow : {0.f, 0.05f}) {
            std::vector<Vector2> pts;
            for (int k = 0; k < 61; ++k) {
                float t = k / 60.f * 6.2831853f;
                pts.push_back({std::cos(t) * (2 + 0.3f * std::sin(5 * t)), std::sin(t) * 2});
            }
            // Points 0 and 60 coincide after a full turn, so the closed chain drops the duplicate.
            // Both shapes then have 60 segments: 61 points less one when open, 60 points with a
            // closing edge when closed.
            if (closed) pts.pop_back();
            SegmentChain2D chain;
            chain.Build(pts, closed, grow);
            size_t segs = closed ? pts.size() : pts.size() - 1;
            ASSERT_EQ(chain.segmentCount(), segs);
            int hits = 0;
            for (int i = 0; i < 500; ++i) {
                CastQuery2D q;
                q.origin = {u(gen) * 3, u(gen) * 3};
                q.dir = Normalized(Vector2(u(gen), u(gen)));
                q.askedDir = q.dir;
                q.distance = std::fabs(u(gen)) * 1.5f;
                q.radius = std::fabs(u(gen)) * 0.2f;
                Vector2 end = q.origin + q.dir * q.distance;
                // The box covers the swept circle with the query's own radius. The extra thickness
                // belongs to the chain through Build and is not added here.
                q.boxMin = glm::min(q.origin, end) - Vector2(q.radius);
                q.boxMax = glm::max(q.origin, end) + Vector2(q.radius);

                float want = INFINITY, wantD = INFINITY;
                bool touches = false;
                for (size_t s = 0; s < segs; ++s) {
                    // The modulo joins the last point back to the first, which happens only when
                    // closed, since an open chain stops one segment earlier.
                    Vector2 a = pts[s], b = pts[(s + 1) % pts.size()];
                    // Thickening the chain by grow is the same as sweeping a circle of radius +
                    // grow against thin segments.
                    auto t = Geometry2D::CircleSweepSegment(q.origin, q.radius + grow, q.dir,
                                                            q.distance, a, b);
                    if (t) want = std::min(want, *t);
                    touches |= Geometry2D::SegmentIntersectsCircle(a, b, q.origin, q.radius + grow);
                    wantD = std::min(wantD, Geometry2D::SqrDistancePointSegment(q.origin, a, b));
                }
                CastContact2D got;
                bool hit = chain.Sweep(q, got);
                ASSERT_EQ(hit, want != INFINITY) << i;
                if (hit) {
                    EXPECT_NEAR(got.distance, want, 1e-5f) << i;
                    ++hits;
                }
                EXPECT_EQ(chain.TouchesCircle(q.origin, q.radius), touches) << i;
                float d2;
                // Closest writes a squared distance, measured to the bare segments without grow.
                chain.Closest(q.origin, d2);
                EXPECT_NEAR(d2, wantD, 1e-5f) << i;
            }
            EXPECT_GT(hits, 50);  // the queries reach the chain often enough to mean something
        }
}

TEST(SegmentChain2D, TooFewPointsHaveNoSegments) {
    SegmentChain2D chain;
    const std::vector<Vector2> one{{1, 1}};
    chain.Build(one, false, 0);
    EXPECT_EQ(chain.segmentCount(), 0u);
    EXPECT_FALSE(chain.TouchesCircle({1, 1}, 1));
    const std::vector<Vector2> two{{0, 0}, {1, 0}};
    chain.Build(two, true, 0);  // a closed pair is still one segment, not two
    EXPECT_EQ(chain.segmentCount(), 1u);
}

}  // namespace
