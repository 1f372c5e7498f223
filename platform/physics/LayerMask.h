// Physics layers: the fixed table of layer names and the bit masks that
// queries filter on.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tanglo {

// The table is part of the game's data contract (boards name their layers),
// so it is fixed here rather than configurable:
//   0 "Default", 5 "UI", 8 "Wall", 9 "Rope", 10 "Pin", 11 "Obstacle", 12 "Ground".
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int Everything = ~0;
    static constexpr int Nothing = 0;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const { return InMask(layer, value); }

    // Layer number of a name in the table, -1 for a name it does not hold.
    static int NameToLayer(std::string_view name);
    // Name of a layer number, "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask with the bits of every named layer; unknown names add nothing, so
    // a typo shows up as a query that never hits rather than as a crash.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    // Whether a layer number lies in a mask; layers outside 0..31 never do.
    static constexpr bool InMask(int layer, int mask) {
        return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u);
    }
};

}  // namespace tanglo
