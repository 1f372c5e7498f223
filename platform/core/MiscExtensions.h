// Small helpers the screens and loaders share: packed colours, the last
// element, and walks over a node's descendants (inactive ones included,
// destroyed ones skipped).
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Node.h"

namespace tanglo {

class MiscExtensions {
public:
    // 0xRRGGBBAA: red in bits 24..31, green 16..23, blue 8..15, alpha 0..7.
    static Color32 ToColor(uint32_t aCol);
    static Color32 ToColor(int aCol) { return ToColor(static_cast<uint32_t>(aCol)); }

    // Keeps the colour's red, green and blue and sets its alpha. Works on
    // anything with color()/SetColor(Color) or a public `color` field, so it
    // needs no UI type here.
    template <class Image>
    static void SetAlpha(Image& image, float alpha) {
        if constexpr (requires { image.SetColor(image.color()); }) {
            auto c = image.color();
            c.a = alpha;
            image.SetColor(c);
        } else {
            image.color.a = alpha;
        }
    }

    // The element at count - 1; throws std::out_of_range when empty.
    template <std::ranges::random_access_range Range>
    static decltype(auto) Last(Range&& list) {
        auto count = std::ranges::size(list);
        if (count == 0) throw std::out_of_range("Last of an empty list");
        return std::ranges::begin(list)[count - 1];
    }

    // The node and, depth first, all its descendants.
    static void SetLayerRecursively(Node& node, int newLayer);
    // Each direct child, in child order. The children are taken before the
    // first call, so the action may reparent or destroy them.
    static void ForEachChildren(Node& node, const std::function<void(Node&)>& action);
    // Pre-order over the descendants: a child, then its own children the
    // same way, then the next child. The node itself is not visited.
    static void ForEachChildrenRecursive(Node& node, const std::function<void(Node&)>& action);

    // Every T on every descendant, in ForEachChildrenRecursive order, the
    // node's own left out; inactive nodes and disabled components count.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenRecursively(Node& node) {
        std::vector<T*> out;
        ForEachChildrenRecursive(node, [&](Node& n) {
            for (T* c : n.GetComponents<T>()) out.push_back(c);
        });
        return out;
    }
};

}  // namespace tanglo
