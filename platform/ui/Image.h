// A UI picture: a sprite (most often a procedural shape) tinted by the
// graphic's colour, drawn whole, or partly for progress fills and dials.
#pragma once

#include <map>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace tanglo {

enum class ImageType { Simple, Sliced, Tiled, Filled };
// Filled images reveal from the fill origin: for Horizontal 0 = left,
// 1 = right; Vertical 0 = bottom, 1 = top; radial fills 0 = bottom, 1 =
// right, 2 = top, 3 = left (Radial90 uses the corners in the same order).
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    const Sprite& sprite() const { return _sprite; }
    void SetSprite(Sprite s) { _sprite = std::move(s); }
    // The procedural shape drawn ("" when the sprite is a texture or none).
    const std::string& shape() const { return _sprite.shape; }
    // Shows a procedural shape instead of the current sprite.
    void SetShape(std::string shape) { _sprite = Sprite::Shape(std::move(shape), _sprite.size); }
    // Named numbers the shape is drawn with ("cornerRadius", "thickness",
    // "points"); the renderer knows which shape reads which.
    float shapeParam(const std::string& key, float fallback = 0.f) const;
    void SetShapeParam(const std::string& key, float value) { _shapeParams[key] = value; }
    const std::map<std::string, float>& shapeParams() const { return _shapeParams; }

    ImageType type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    // Share shown by a Filled image, clamped to [0, 1]; NaN is ignored.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float f);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int o) { _fillOrigin = o; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

private:
    Sprite _sprite;
    std::map<std::string, float> _shapeParams;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace tanglo
