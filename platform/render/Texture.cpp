/*
 * Stores colours as bytes and reads them back as floats, both pixel methods using the same
 * row-by-row index into the buffer the constructor sizes. Writes outside the picture are dropped,
 * while reads outside it take the nearest edge pixel.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tanglo {

namespace {

// The negated test also sends NaN to 0, which a plain v <= 0 would let through to the rounding.
// 0.5 gives 127.5 and is stored as 128.
uint8_t ToByte(float v) {
    if (!(v > 0.f)) return 0;
    if (v >= 1.f) return 255;
    return static_cast<uint8_t>(std::lround(v * 255.f));
}

}  // namespace

Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : _name(std::move(name)), _width(width), _height(height), _format(format) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        throw std::invalid_argument("Texture \"" + _name + "\": size " + std::to_string(width) +
                                    "x" + std::to_string(height) + " is outside 1.." +
                                    std::to_string(MaxSide));
    _pixels.assign(
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels()),
        0);
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // In a 4-wide RGBA picture, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) *
               static_cast<size_t>(channels());
    if (_format == TextureFormat::R8) {
        _pixels[i] = ToByte(c.r);
        return;
    }
    _pixels[i] = ToByte(c.r);
    _pixels[i + 1] = ToByte(c.g);
    _pixels[i + 2] = ToByte(c.b);
    _pixels[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) *
               static_cast<size_t>(channels());
    if (_format == TextureFormat::R8) {
        // One channel reads back as opaque grey; only red was stored.
        float v = _pixels[i] / 255.f;
        return {v, v, v, 1.f};
    }
    return {_pixels[i] / 255.f, _pixels[i + 1] / 255.f, _pixels[i + 2] / 255.f,
            _pixels[i + 3] / 255.f};
}

}  // namespace tanglo
