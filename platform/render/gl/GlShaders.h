// The GLSL ES 3.00 sources of the renderer's programs: the lit board mesh
// (with its drop-shadow variant) and the 2D shape program that draws every
// UI picture, glyph, sprite and line as a signed-distance shape.
#pragma once

namespace tanglo {

struct GlShaders {
    static const char* MeshVertex();
    static const char* MeshFragment();
    static const char* ShapeVertex();
    static const char* ShapeFragment();
};

}  // namespace tanglo
