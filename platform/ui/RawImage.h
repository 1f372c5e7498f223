// A UI rectangle showing a texture as it is (a render texture such as the
// skin preview), with the part of the texture given by a uv rectangle.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace tanglo {

class RawImage : public Graphic {
public:
    // The renderer's name for the texture ("" = nothing, drawn as colour).
    const std::string& texture() const { return _texture; }
    void SetTexture(std::string t) { _texture = std::move(t); }
    const Rect& uvRect() const { return _uvRect; }
    void SetUVRect(const Rect& r) { _uvRect = r; }

private:
    std::string _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace tanglo
