/*
 * Builds a framebuffer on demand and rebuilds it only when the requested size or sample count
 * changes. Ensure makes either a multisampled colour buffer or a colour texture, adds depth with
 * stencil, and records the size only once the driver accepts the whole. Callers run Ensure first,
 * bind fbo() to draw, then use BlitTo or the texture. GL calls are made throughout, destructor
 * included, so the context must be current.
 */
#include "platform/backend/gles/GlFramebuffer.h"

#include <algorithm>

namespace tanglo {

GlFramebuffer::~GlFramebuffer() {
    Free();
}

// Zeroing the names makes a second call harmless and sends the next Ensure down the building path.
void GlFramebuffer::Free() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteTextures(1, &_color);
    if (_colorRb) glDeleteRenderbuffers(1, &_colorRb);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _fbo = _color = _colorRb = _depth = 0;
    _width = _height = _samples = 0;
    _askedSamples = -1;
}

bool GlFramebuffer::Ensure(int width, int height, int samples) {
    // The request is compared, not what was granted: if 8 samples were asked and the driver gave
    // 4, comparing with 4 would rebuild on each call. This path binds nothing, while a rebuild
    // leaves framebuffer 0 bound.
    if (_fbo && width == _width && height == _height && samples == _askedSamples) return true;
    Free();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int use = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    if (use > 1) {
        glGenRenderbuffers(1, &_colorRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _colorRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorRb);
    } else {
        glGenTextures(1, &_color);
        glBindTexture(GL_TEXTURE_2D, _color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The texture has no mipmaps, and the default minifying filter needs them; without this it
        // could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    }
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    // Depth needs the same sample count as colour, or the framebuffer is incomplete.
    if (use > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, use, GL_DEPTH24_STENCIL8, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        // Nothing half made is kept, so the next call tries again from scratch.
        Free();
        return false;
    }
    _width = width;
    _height = height;
    _samples = use;
    _askedSamples = samples;
    return true;
}

void GlFramebuffer::BlitTo(GLuint target, int targetWidth, int targetHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // At equal sizes pixels map one to one, so nearest is exact.
    bool same = targetWidth == _width && targetHeight == _height;
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

}  // namespace tanglo
