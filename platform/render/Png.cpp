// The file is written beside its final name and renamed over it, so an
// interrupted run never leaves half a PNG where a tool expects a picture.
#include "platform/render/Png.h"

#include <algorithm>
#include <system_error>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FOPEN_WIN
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace tanglo {

// Checks the size before touching the disk, flips the rows, writes the temporary file and renames
// it into place; a picture already at the path stays until that rename succeeds.
std::string Png::WriteRgba(const std::filesystem::path& path, int width, int height,
                           const std::vector<uint8_t>& bottomUpRgba) {
    if (width < 1 || height < 1) return "nothing to write: the frame is empty";
    size_t stride = static_cast<size_t>(width) * 4;
    // The row copies below rely on this: a 2x3 frame needs exactly 2 * 4 * 3 = 24 bytes.
    if (bottomUpRgba.size() != stride * static_cast<size_t>(height))
        return "pixel buffer does not match " + std::to_string(width) + "x" +
               std::to_string(height);
    std::vector<uint8_t> topDown(bottomUpRgba.size());
    // Row y lands in row height - 1 - y, so with 3 rows the first goes last and the middle one
    // stays.
    for (int y = 0; y < height; ++y)
        std::copy_n(
            bottomUpRgba.begin() + static_cast<long>(stride * static_cast<size_t>(y)), stride,
            topDown.begin() + static_cast<long>(stride * static_cast<size_t>(height - 1 - y)));

    std::filesystem::path temp = path;
    // Appended to the full name, giving shot.png.part in the same folder, so the rename stays
    // within one file system.
    temp += ".part";
    if (!stbi_write_png(temp.string().c_str(), width, height, 4, topDown.data(),
                        static_cast<int>(stride))) {
        // A failed write may have left part of the file.
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return "cannot write " + path.string();
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return "cannot write " + path.string() + ": " + ec.message();
    }
    return {};
}

Png::Image Png::ReadRgba(const std::filesystem::path& path) {
    Image img;
    int n = 0;
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count
    // and is not used, so the size below multiplies by 4.
    unsigned char* data = stbi_load(path.string().c_str(), &img.width, &img.height, &n, 4);
    if (!data) {
        img.error = "cannot read " + path.string() + ": " + stbi_failure_reason();
        img.width = img.height = 0;
        return img;
    }
    img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
    stbi_image_free(data);
    return img;
}

}  // namespace tanglo
