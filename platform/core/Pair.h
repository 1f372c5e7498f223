// A plain two-field value: queue entries such as (step, count) of a rope's
// pending moves or (event name, parameters) of the analytics queue.
#pragma once

#include <utility>

namespace tanglo {

template <class A, class B>
struct Pair {
    A first{};
    B second{};

    Pair() = default;
    Pair(A f, B s) : first(std::move(f)), second(std::move(s)) {}

    // auto [step, count] = pair; works as well.
    void Deconstruct(A& f, B& s) const {
        f = first;
        s = second;
    }

    bool operator==(const Pair&) const = default;
};

}  // namespace tanglo
