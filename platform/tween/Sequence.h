// A timeline of tweens and callbacks played as one tween. Tweens placed in
// a sequence belong to it: the manager stops driving them and the sequence
// moves them as its playhead passes. Its own ease (linear unless set)
// reshapes the whole timeline.
#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace tanglo {

class Sequence : public Tween {
public:
    Sequence();

    // Each returns false and changes nothing when the tween cannot be placed:
    // empty, killed, already in a sequence, or this sequence itself (or one
    // that holds it). An endless tween plays a single loop inside a sequence.
    bool Append(const std::shared_ptr<Tween>& t);  // after everything so far
    bool Join(const std::shared_ptr<Tween>& t);    // alongside the last placed tween
    bool Insert(float at, const std::shared_ptr<Tween>& t);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);  // moves everything later
    void AppendCallback(Callback cb);
    void InsertCallback(float at, Callback cb);

    // Kills the nested tweens (at any depth) aimed at `target`; the sequence
    // plays on. Returns how many.
    int KillNested(const Object* target, bool complete);
    bool HasNestedTarget(const Object* target) const;
    bool Contains(const Tween* t) const;

protected:
    void Apply(int loopIndex, float p) override;
    void ReleaseExtra() override;

private:
    struct Item {
        double at = 0;
        std::shared_ptr<Tween> tween;  // or, when null, a callback
        Callback callback;
        bool fired = false;
    };
    bool Place(double at, const std::shared_ptr<Tween>& t);
    void PlaceCallback(double at, Callback cb);
    void Grow(double end);
    // Moves the playhead to s (sequence time), driving the nested tweens.
    void DriveTo(double s);

    std::vector<Item> _items;  // by start time, placement order among equals
    double _lastPlacedAt = 0;
    double _pos = 0;
    int _lastLoop = 0;
};

}  // namespace tanglo
