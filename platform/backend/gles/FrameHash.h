// A running 64-bit hash of what a frame would draw. Two frames with the
// same hash draw the same picture, so the renderer may leave the last one
// on screen; a collision only costs one missed redraw, never a wrong state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tanglo {

class FrameHash {
public:
    void Add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Mix(w);
        }
        if (n) {
            uint64_t w = 0;
            std::memcpy(&w, p, n);
            Mix(w ^ (uint64_t(n) << 56));
        }
    }
    template <class T>
    void AddValue(const T& v) {
        Add(&v, sizeof v);
    }
    void AddString(std::string_view s) {
        AddValue(s.size());
        Add(s.data(), s.size());
    }
    uint64_t value() const { return _h; }

private:
    void Mix(uint64_t w) {
        _h ^= w * 0x9E3779B97F4A7C15ull;
        _h = (_h << 27 | _h >> 37) * 0xC2B2AE3D27D4EB4Full;
    }
    uint64_t _h = 0x84222325CBF29CE4ull;
};

}  // namespace tanglo
