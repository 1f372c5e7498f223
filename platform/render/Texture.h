// A picture in memory the renderer can upload: 8-bit RGBA or single-channel
// pixels, rows from the bottom up (the GL order), with how it wraps and
// filters. The game ships no image files, so every texture is made in code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tanglo {

enum class TextureFormat { RGBA8, R8 };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
    // Throws std::invalid_argument for a side below 1 or above MaxSide.
    Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA8);

    static constexpr int MaxSide = 8192;

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    int channels() const { return _format == TextureFormat::RGBA8 ? 4 : 1; }
    TextureWrap wrap() const { return _wrap; }
    void SetWrap(TextureWrap w) { _wrap = w; }
    bool mipmaps() const { return _mipmaps; }
    void SetMipmaps(bool m) { _mipmaps = m; }

    const std::vector<uint8_t>& pixels() const { return _pixels; }
    // Writable pixels; the caller marks the change with Touch().
    std::vector<uint8_t>& MutablePixels() { return _pixels; }
    // Bumped by every change, so uploaded copies know when to refresh.
    uint64_t version() const { return _version; }
    void Touch() { ++_version; }

    // Pixel (x, y), y counted from the bottom; outside the picture is ignored.
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;

private:
    std::string _name;
    int _width, _height;
    TextureFormat _format;
    TextureWrap _wrap = TextureWrap::Repeat;
    bool _mipmaps = true;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
};

}  // namespace tanglo
