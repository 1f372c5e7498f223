// Linked shader programs kept on disk (glProgramBinary), so a start after
// the first skips compiling and linking. One file per program, named by a
// hash of the driver's strings and both sources; a file the driver refuses
// (a new driver, a torn write) is deleted and the program built again.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace tanglo {

class ProgramCache {
public:
    // An empty folder turns the cache off.
    explicit ProgramCache(std::filesystem::path dir) : _dir(std::move(dir)) {}

    // $XDG_CACHE_HOME/tanglo, else ~/.cache/tanglo; empty (no cache) when
    // TANGLO_PROGRAM_CACHE is "0" or neither variable is set.
    static std::filesystem::path DefaultDirectory();

    bool enabled() const { return !_dir.empty(); }
    const std::filesystem::path& directory() const { return _dir; }
    // Where the program of these sources lives for the current driver.
    std::filesystem::path PathFor(const char* vertexSource, const char* fragmentSource) const;

    // A linked program from the cache, or 0 when there is none usable.
    GLuint Load(const char* vertexSource, const char* fragmentSource) const;
    // Keeps a linked program (linked with the retrievable hint); false when
    // the driver offers no binary or the file cannot be written.
    bool Store(GLuint program, const char* vertexSource, const char* fragmentSource) const;

private:
    std::filesystem::path _dir;
};

}  // namespace tanglo
