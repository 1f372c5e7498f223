// A linked GLSL program and its uniform locations, looked up once by name.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace tanglo {

class ProgramCache;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's log in `error`. With a
    // cache, a program linked before for this driver is loaded instead, and
    // a freshly linked one is kept there.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error,
               const ProgramCache* cache = nullptr);
    // Whether the last Build came from the cache.
    bool fromCache() const { return _fromCache; }
    bool valid() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }
    GLint Location(const char* name);

    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, const Vector2& v) { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, const Vector3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, const Vector4& v) {
        glUniform4f(Location(name), v.x, v.y, v.z, v.w);
    }
    void Set(const char* name, const Color& c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Matrix4& m);
    void Set(const char* name, const glm::mat3& m);

private:
    void Adopt(GLuint program);
    GLuint _program = 0;
    bool _fromCache = false;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace tanglo
