// Writing frames to PNG files (stb_image_write), for screenshots and for
// looking at what a render test saw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tanglo {

class Png {
public:
    // Writes width x height RGBA pixels. Rows are given bottom-up, as GL
    // reads them back, and stored top-down as image files expect. Returns
    // an empty string on success, else what went wrong; nothing is left
    // behind at `path` when it fails.
    static std::string WriteRgba(const std::filesystem::path& path, int width, int height,
                                 const std::vector<uint8_t>& bottomUpRgba);
    // Reads a PNG back (tests compare with it). Empty pixels and an error
    // message when the file cannot be read.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;  // top-down
        std::string error;
    };
    static Image ReadRgba(const std::filesystem::path& path);
};

}  // namespace tanglo
