/*
 * Looks layers up by name or number with a linear scan of one fixed table, and combines the
 * numbers found into a bit mask.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <utility>

namespace tanglo {

namespace {
constexpr std::array<std::pair<int, std::string_view>, 7> kLayers{{
    {0, "Default"},
    {5, "UI"},
    {8, "Wall"},
    {9, "Rope"},
    {10, "Pin"},
    {11, "Obstacle"},
    {12, "Ground"},
}};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [layer, n] : kLayers)
        if (n == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [l, n] : kLayers)
        if (l == layer) return std::string(n);
    return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        // "Rope" and "Pin" give 512 + 1024 = 1536. The check also keeps -1 out of the shift, which
        // would be undefined.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace tanglo
