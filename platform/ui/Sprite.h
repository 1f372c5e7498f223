// A picture an image shows. The game ships no binary art, so most sprites name
// a procedural shape (rounded rect, circle, ring, star, gem, hand); the pixel
// size and pixels per unit are what code reads from any sprite.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace tanglo {

struct Sprite {
    std::string name;            // "" = no sprite
    std::string shape;           // procedural shape, "" for a texture sprite
    Vector2 size{100.f, 100.f};  // pixels
    float pixelsPerUnit = 100.f;

    bool empty() const { return name.empty() && shape.empty(); }
    // The sprite's size in units.
    Vector2 boundsSize() const { return pixelsPerUnit > 0.f ? size / pixelsPerUnit : Vector2(0.f); }
    bool operator==(const Sprite&) const = default;

    static Sprite Shape(std::string shape, Vector2 sizePixels = {100.f, 100.f}) {
        Sprite s;
        s.name = shape;
        s.shape = std::move(shape);
        s.size = sizePixels;
        return s;
    }
    static Sprite Named(std::string name, Vector2 sizePixels = {100.f, 100.f}) {
        Sprite s;
        s.name = std::move(name);
        s.size = sizePixels;
        return s;
    }
};

}  // namespace tanglo
