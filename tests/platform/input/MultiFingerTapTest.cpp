// Three fingers tapped together toggle the debug console; play never does.
#include <gtest/gtest.h>

#include "platform/input/MultiFingerTap.h"

namespace tanglo {
namespace {

// One step of a gesture. The steps are fed in list order, and their times must not run backwards.
struct Event {
    bool down;
    int64_t finger;
    double time;
};

// The accepted tap lasts 0.25 from first touch to last lift, and the one held for 1 is refused;
// the cases do not pin the limit between them. In the last case three different fingers take part,
// but at most two are down together.
TEST(MultiFingerTapTest, OnlyAQuickTapOfExactlyThreeFingersCounts) {
    const struct {
        const char* what;
        std::vector<Event> events;
        bool tap;
    } cases[] = {
        {"three down, three up",
         {{true, 1, 0},
          {true, 2, 0.05},
          {true, 3, 0.1},
          {false, 1, 0.2},
          {false, 2, 0.2},
          {false, 3, 0.25}},
         true},
        {"two fingers", {{true, 1, 0}, {true, 2, 0}, {false, 1, 0.1}, {false, 2, 0.1}}, false},
        {"held too long",
         {{true, 1, 0}, {true, 2, 0}, {true, 3, 0}, {false, 1, 1}, {false, 2, 1}, {false, 3, 1}},
         false},
        {"a fourth finger",
         {{true, 1, 0},
          {true, 2, 0},
          {true, 3, 0},
          {true, 4, 0},
          {false, 1, .1},
          {false, 2, .1},
          {false, 3, .1},
          {false, 4, .1}},
         false},
        {"one finger dragging while two tap, never three at once",
         {{true, 1, 0},
          {true, 2, 0},
          {false, 2, 0.1},
          {true, 3, 0.2},
          {false, 3, 0.3},
          {false, 1, 0.4}},
         false},
    };
    for (const auto& c : cases) {
        MultiFingerTap tap;
        int taps = 0;
        // Holds the answer to the latest event, and a finger going down clears it. Together with
        // the count this pins the moment of the tap: for the good case the three lifts must answer
        // false, false, true.
        bool last = false;
        for (const Event& e : c.events) {
            if (e.down) {
                tap.FingerDown(e.finger, e.time);
                last = false;
            } else {
                last = tap.FingerUp(e.finger, e.time);
                taps += last ? 1 : 0;
            }
        }
        EXPECT_EQ(taps, c.tap ? 1 : 0) << c.what;
        EXPECT_EQ(last, c.tap) << c.what << ": the tap is told on the last lift";
    }
}

// One detector sees both gestures, so the first must leave nothing behind. A start time kept from
// the first tap would make the second, which ends at 1.1, look held too long.
TEST(MultiFingerTapTest, TwoTapsInARowAreTwoTaps) {
    MultiFingerTap tap;
    int taps = 0;
    for (double t0 : {0.0, 1.0}) {
        for (int f = 0; f < 3; ++f) tap.FingerDown(f, t0);
        for (int f = 0; f < 3; ++f) taps += tap.FingerUp(f, t0 + 0.1) ? 1 : 0;
    }
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(tap.FingerUp(7, 3.0)) << "a lift of a finger never seen down";
}

}  // namespace
}  // namespace tanglo
