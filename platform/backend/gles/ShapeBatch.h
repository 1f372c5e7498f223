// Collects quads for the shape program (UI pictures, glyphs, textures,
// world sprites, line segments) and draws them in as few calls as the
// texture and clip changes allow, in the order they were added.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace tanglo {

class GlProgram;

struct ShapeQuad {
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> corners;
    // The shape's own coordinates at the lower-left and upper-right corners.
    Vector2 localMin{-1.f}, localMax{1.f};
    Vector2 uvMin{0.f}, uvMax{1.f};
    Color color = Color::White();
    Vector4 shape{0.f};             // id, half width, half height, p0
    Vector4 params{0.f};            // p1, p2, outline, lip
    Vector4 fill{-1.f, 1.f, 0, 1};  // method (-1 none), amount, origin, clockwise

    // The same quad grown by `margin` shape units on every side, so the
    // anti-aliased edge of a shape that fills its rectangle is not cut off.
    ShapeQuad Grown(float margin) const;
};

class ShapeBatch {
public:
    ShapeBatch();
    ~ShapeBatch();
    ShapeBatch(const ShapeBatch&) = delete;
    ShapeBatch& operator=(const ShapeBatch&) = delete;

    // `program` is the full shape program. With a simple program set, the
    // quads it can draw go to it instead (the order of quads still holds;
    // a change of program draws what is queued first).
    void SetSimpleProgram(GlProgram* simple) { _simple = simple; }
    void Begin(GlProgram& program, const Matrix4& viewProj);
    // Changing either draws what is queued first. 0 binds no texture.
    void SetTexture(GLuint texture);
    // A clip in framebuffer pixels, or none.
    void SetClip(const std::optional<Rect>& clip);
    void Add(const ShapeQuad& quad);
    void Flush();
    void End();

    int drawCalls() const { return _drawCalls; }

private:
    struct Vertex {
        float pos[3], local[2], uv[2], color[4], shape[4], params[4], fill[4];
    };
    void UseProgram(GlProgram& program);

    GlProgram* _program = nullptr;  // the one in use
    GlProgram* _full = nullptr;
    GlProgram* _simple = nullptr;
    Matrix4 _viewProj{1.f};
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    GLuint _texture = 0;
    std::optional<Rect> _clip;
    std::vector<Vertex> _vertices;
    size_t _indexCapacity = 0;
    int _drawCalls = 0;
};

}  // namespace tanglo
