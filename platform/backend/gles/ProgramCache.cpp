// The file is a small header (magic, binary format, length, checksum) and
// the driver's blob. It is written beside its place and renamed over it, so
// a reader sees a whole file or none.
#include "platform/backend/gles/ProgramCache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "platform/backend/gles/FrameHash.h"

namespace tanglo {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'T', 'G', 'L', 'P', 'R', 'O', 'G', '1'};
// Binaries are a few hundred kilobytes; anything far larger is not ours.
constexpr uint32_t kMaxBinary = 64u << 20;

// Written and read as raw bytes in the machine's own layout. The fields add up to 24 bytes with no
// padding, and changing them makes older files unreadable, so kMagic should change along with
// them.
struct Header {
    char magic[8];
    uint32_t format;
    uint32_t length;
    uint64_t checksum;
};

// glGetString gives null on failure, and a std::string may not be built from null.
std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

uint64_t Checksum(const std::vector<char>& blob) {
    FrameHash h;
    h.Add(blob.data(), blob.size());
    return h.value();
}

// A driver may support the calls yet offer no formats, in which case Load and Store both step
// aside.
bool DriverOffersBinaries() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

}  // namespace

fs::path ProgramCache::DefaultDirectory() {
    const char* off = std::getenv("TANGLO_PROGRAM_CACHE");
    if (off && std::strcmp(off, "0") == 0) return {};
    // A variable that is set but empty counts as unset, so the path never starts from an empty
    // folder.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / "tanglo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "tanglo";
    return {};
}

fs::path ProgramCache::PathFor(const char* vs, const char* fs) const {
    FrameHash h;
    // With the driver's strings in the hash, an updated driver looks for a different file rather
    // than loading the old one's binary.
    h.AddString(GlString(GL_VENDOR));
    h.AddString(GlString(GL_RENDERER));
    h.AddString(GlString(GL_VERSION));
    h.AddString(vs);
    h.AddString(fs);
    std::ostringstream name;
    // Padded to 16 digits, so a hash of 0xab ends in 00000000000000ab and names keep one length.
    name << "program-" << std::hex << std::setw(16) << std::setfill('0') << h.value() << ".bin";
    return _dir / name.str();
}

GLuint ProgramCache::Load(const char* vs, const char* fs) const {
    if (!enabled() || !DriverOffersBinaries()) return 0;
    // The parameter fs hides the namespace alias only as a plain name; before :: the lookup skips
    // variables, so fs::path still works.
    fs::path path = PathFor(vs, fs);
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    // Deletes the unusable file so the next start does not trip over it again. The error code form
    // keeps a failed removal from throwing.
    auto refuse = [&] {
        in.close();
        std::error_code ec;
        fs::remove(path, ec);
        return 0u;
    };
    Header h{};
    // The length is checked before the blob is allocated, so a damaged header cannot ask for
    // gigabytes.
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) ||
        std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.length == 0 || h.length > kMaxBinary)
        return refuse();
    std::vector<char> blob(h.length);
    if (!in.read(blob.data(), static_cast<std::streamsize>(blob.size())) ||
        Checksum(blob) != h.checksum)
        return refuse();
    GLuint p = glCreateProgram();
    glProgramBinary(p, h.format, blob.data(), static_cast<GLsizei>(blob.size()));
    GLint ok = 0;
    // glProgramBinary reports a refusal through the link status, just as a failed link would.
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(p);
        // Clear the error the refused binary may have raised.
        while (glGetError() != GL_NO_ERROR) {
        }
        return refuse();
    }
    return p;
}

bool ProgramCache::Store(GLuint program, const char* vs, const char* fs) const {
    if (!enabled() || !DriverOffersBinaries()) return false;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<uint32_t>(length) > kMaxBinary) return false;
    std::vector<char> blob(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, blob.data());
    if (written <= 0) return false;
    // The driver may write less than it announced. Length and checksum are taken from the trimmed
    // blob, so they match what Load will read.
    blob.resize(static_cast<size_t>(written));

    std::error_code ec;
    // A failure here is not checked, as opening the temporary file below would then fail too.
    fs::create_directories(_dir, ec);
    fs::path path = PathFor(vs, fs);
    fs::path tmp = path;
    // The process id keeps two running copies from writing into the same temporary file. It sits
    // in the same folder, so the rename stays within one file system.
    tmp += ".tmp" + std::to_string(::getpid());
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = format;
    h.length = static_cast<uint32_t>(blob.size());
    h.checksum = Checksum(blob);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(blob.data(), static_cast<std::streamsize>(blob.size()));
        // A failed write leaves the stream in a failed state, so this one test covers both writes
        // and the flush.
        if (!out.flush()) {
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    // Runs after the block above has closed the stream, and replaces a file already there.
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace tanglo
