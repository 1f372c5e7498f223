// Draws Dear ImGui's draw lists with OpenGL ES 3.0, over whatever the bound
// framebuffer holds. Debian's OpenGL 3 backend for ImGui is built for
// desktop GL (it loads libGL itself and speaks desktop GLSL), which our
// GLES 3 context (and WebGL 2) does not offer; this is the small part of it
// a GLES context needs.
#pragma once

#include <string>

struct ImDrawData;

namespace tanglo {

class ImDrawRenderer {
public:
    // Builds the program; needs the GL context current.
    ImDrawRenderer();
    ~ImDrawRenderer();
    ImDrawRenderer(const ImDrawRenderer&) = delete;
    ImDrawRenderer& operator=(const ImDrawRenderer&) = delete;

    // False with the reason in error() when the shaders did not build;
    // then nothing is drawn.
    bool ready() const { return _program != 0; }
    const std::string& error() const { return _error; }

    // Uploads the current ImGui context's font atlas (again after the
    // fonts change) and hands its texture to ImGui.
    void UploadFonts();
    // Draws into a framebuffer of `fbWidth` x `fbHeight` pixels and puts the
    // GL state it changed back.
    void Render(const ImDrawData* data, int fbWidth, int fbHeight);

private:
    unsigned _program = 0, _vao = 0, _vbo = 0, _ebo = 0, _fontTexture = 0;
    int _locProjection = -1, _locTexture = -1;
    std::string _error;
};

}  // namespace tanglo
