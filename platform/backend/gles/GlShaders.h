// The GLSL ES 3.00 sources of the renderer's programs: the lit board mesh
// (with its drop-shadow variant) and the 2D shape program that draws every
// UI picture, glyph, sprite and line as a signed-distance shape, and the
// copy that lays the board picture onto the window. The texts
// live in shaders/*.glsl and are embedded into the binary at build time.
//
// Lighting keeps a surface that faces the camera at exactly its material's
// colour, so the board shows the theme's colours as authored; only tilted
// surfaces (tube sides, the bevel skirts of the pieces) get lighter or darker,
// and the specular term is measured against that facing surface so flat
// tops stay clean.
#pragma once

namespace tanglo {

struct GlShaders {
    static const char* MeshVertex();
    static const char* MeshFragment();
    static const char* ShapeVertex();
    static const char* ShapeFragment();
    static const char* CopyVertex();
    static const char* CopyFragment();
};

}  // namespace tanglo
