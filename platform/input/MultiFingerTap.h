// Tells a tap of several fingers at once (three for the debug console)
// from the touches of play: that many fingers down together, all lifted
// again soon after the first went down. Fed with raw finger events, so it
// works whatever the game makes of touch 0.
#pragma once

#include <cstdint>
#include <set>

namespace tanglo {

class MultiFingerTap {
public:
    static constexpr double MaxSeconds = 0.6;

    explicit MultiFingerTap(int fingers = 3) : _fingers(fingers) {}

    void FingerDown(int64_t finger, double time);
    // True when this lift completes a tap.
    bool FingerUp(int64_t finger, double time);

private:
    int _fingers;
    std::set<int64_t> _down;
    double _firstDown = 0;
    // The gesture reached the finger count and nothing spoilt it yet.
    bool _armed = false;
    bool _spoilt = false;
};

}  // namespace tanglo
