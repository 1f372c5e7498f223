// The textures materials and sprites name: made in code on first use (the
// rope's stripes, plain white) or registered by whoever painted them. One
// library per process, like the other asset stores.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace tanglo {

class TextureLibrary {
public:
    // The rope tube's stripes: one soft dark band per repeat along v, so
    // a tube tiled by its length shows the rope sliding.
    static constexpr const char* Rope = "rope";
    static constexpr const char* White = "white";

    // The named texture, made on first use; null for a name nobody knows.
    static std::shared_ptr<const Texture> Get(const std::string& name);
    // Adds or replaces a texture under its own name. A null texture is
    // ignored.
    static void Register(std::shared_ptr<const Texture> texture);
    // Forgets registered textures (the procedural ones come back on use).
    static void Clear();
    // The names made in code.
    static std::vector<std::string> ProceduralNames();

    // The stripe pattern itself, brightness 0..1 at a place along the
    // rope (one repeat per unit of v).
    static float RopeStripe(float v);
};

}  // namespace tanglo
