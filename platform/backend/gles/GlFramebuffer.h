// An offscreen draw target: colour with depth and stencil, either
// multisampled (the board, for smooth mesh edges) or backed by a texture
// that can be read, shown (render textures) or saved.
#pragma once

#include <GLES3/gl3.h>

namespace tanglo {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // (Re)makes the target when its size or sampling changes. samples above
    // 1 ask for multisampling (clamped to what the driver offers); the
    // colour is then not a texture. False when the driver refuses.
    bool Ensure(int width, int height, int samples);
    void Free();

    GLuint fbo() const { return _fbo; }
    // 0 for a multisampled target.
    GLuint colorTexture() const { return _color; }
    int width() const { return _width; }
    int height() const { return _height; }
    int samples() const { return _samples; }

    // Copies (and resolves) the colour into another framebuffer, 0 being
    // the window's, of the given size.
    void BlitTo(GLuint target, int targetWidth, int targetHeight) const;

private:
    GLuint _fbo = 0, _color = 0, _colorRb = 0, _depth = 0;
    int _width = 0, _height = 0, _samples = 0, _askedSamples = -1;
};

}  // namespace tanglo
