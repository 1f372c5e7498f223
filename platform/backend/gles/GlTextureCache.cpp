/*
 * Keeps one GL texture per live picture, keyed by its address. Get compares the stored owner and
 * version with the picture's and uploads the whole image again when either differs; Collect drops
 * entries whose picture has died or gone unused too long. Both, and the destructor, need the GL
 * context current.
 */
#include "platform/backend/gles/GlTextureCache.h"

namespace tanglo {

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : _entries)
        if (e.id) glDeleteTextures(1, &e.id);
}

GLuint GlTextureCache::Get(const std::shared_ptr<const Texture>& texture, long frame) {
    if (!texture) return 0;
    auto [it, added] = _entries.try_emplace(texture.get());
    Entry& e = it->second;
    // A freed picture's address can be reused. The weak owner tells the newcomer apart even if its
    // version number happens to match.
    if (!added && e.owner.lock() != texture) {
        if (e.id) glDeleteTextures(1, &e.id);
        e = Entry{};
        added = true;
    }
    if (added || e.version != texture->version()) {
        if (!e.id) glGenTextures(1, &e.id);
        e.owner = texture;
        e.version = texture->version();
        ++_uploads;
        glBindTexture(GL_TEXTURE_2D, e.id);
        // Rows are tightly packed. With the default alignment of 4, a one-byte picture 5 pixels
        // wide would be read as 8 bytes a row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        bool rgba = texture->format() == TextureFormat::RGBA8;
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, texture->width(), texture->height(),
                     0, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, texture->pixels().data());
        GLint wrap = texture->wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (texture->mipmaps()) {
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        } else {
            // Must be set even without mipmaps: GL's default filter expects a full mipmap chain
            // and would treat the texture as incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
    }
    e.lastUsed = frame;
    return e.id;
}

void GlTextureCache::Collect(long frame, long idleFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.owner.expired() || frame - it->second.lastUsed > idleFrames) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tanglo
