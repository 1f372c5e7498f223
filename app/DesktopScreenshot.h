// `tanglo --screenshot`: plays a sim script on the real renderer in an
// offscreen GL context and writes the final frame as a PNG.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace tanglo {

class DesktopScreenshot {
public:
    // Answers of the script's commands go to `out`, problems to `err`.
    // Exit code: 0 written, 1 when the script, the GL context or the file
    // failed (nothing is written then).
    static int Run(const std::filesystem::path& png,
                   const std::optional<std::filesystem::path>& script, std::ostream& out,
                   std::ostream& err);
};

}  // namespace tanglo
