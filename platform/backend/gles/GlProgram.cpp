/*
 * Turns a pair of GLSL sources into a linked program, either from the disk cache or by compiling,
 * and sets its uniforms by name. Build hands a program over through Adopt only once it is usable,
 * so a failed Build leaves the previous program in place. The setters write to whichever program
 * is current, so Use has to come before them.
 */
#include "platform/backend/gles/GlProgram.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/backend/gles/ProgramCache.h"

namespace tanglo {

namespace {

// The driver's log for a shader or a program: both keep it the same way
// behind their own pair of calls.
template <typename GetIv, typename GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the closing zero and is 0 when there is no log. At least one
    // zeroed char is kept, so the result is then an empty string.
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + InfoLog(s, glGetShaderiv, glGetShaderInfoLog);
        // On failure nothing is left to clean up: the caller gets 0 and the log in error, which
        // must be read before this delete.
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

void GlProgram::Adopt(GLuint p) {
    if (_program) glDeleteProgram(_program);
    _program = p;
    // Locations belong to one linked program, so those of the old one may not be used with the
    // new.
    _locations.clear();
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error,
                      const ProgramCache* cache) {
    _fromCache = false;
    if (cache) {
        if (GLuint p = cache->Load(vertexSource, fragmentSource)) {
            Adopt(p);
            _fromCache = true;
            return true;
        }
    }
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Has to be set before linking, since it takes effect at the link.
    if (cache) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(p);
    // While attached, the shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(p, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(p);
        return false;
    }
    Adopt(p);
    if (cache) cache->Store(p, vertexSource, fragmentSource);
    return true;
}

GLint GlProgram::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    GLint loc = glGetUniformLocation(_program, name);
    // A name the program does not use gives -1, which is kept as well. GL ignores uniform writes
    // to -1, so setting such a name does nothing.
    _locations.emplace(name, loc);
    return loc;
}

void GlProgram::Set(const char* name, const Matrix4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace tanglo
