// Textures on the GPU, uploaded on first use and again whenever the picture's
// version moves (the glyph atlas grows while new characters show up).
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace tanglo {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of the texture, uploaded as needed; 0 for none.
    GLuint Get(const std::shared_ptr<const Texture>& texture, long frame);
    void Collect(long frame, long idleFrames = 600);
    // Uploads so far: a frame that uploaded a picture has changed.
    uint64_t uploads() const { return _uploads; }

private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = 0;
        long lastUsed = 0;
        std::weak_ptr<const Texture> owner;
    };
    std::unordered_map<const Texture*, Entry> _entries;
    uint64_t _uploads = 0;
};

}  // namespace tanglo
