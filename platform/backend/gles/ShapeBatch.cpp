/*
 * Turns quads into four vertices each on the CPU and sends them to GL in one indexed draw per run
 * of quads sharing a program, texture and clip. Work goes through Begin, then any mix of
 * SetTexture, SetClip and Add, then End. The queue holds no state per quad, so whatever changes
 * the program, texture or clip must call Flush first, or earlier quads would be drawn with the
 * later state. Those early flushes also preserve the drawing order.
 */
#include "platform/backend/gles/ShapeBatch.h"

#include <cmath>

#include "platform/backend/gles/GlProgram.h"
#include "platform/backend/gles/ShapeLibrary.h"

namespace tanglo {

namespace {

// Quads per draw call at most; 16-bit indices reach 16384 quads.
constexpr size_t kMaxQuads = 16000;

}  // namespace

// Reads the axes off the edges at corner 0, so the quad must be a parallelogram. Local and uv
// ranges grow in step with the corners, which keeps the picture in place: a quad from -10 to 10
// with margin 1.5 becomes -11.5 to 11.5, and its uv goes from 0..1 to -0.075..1.075.
ShapeQuad ShapeQuad::Grown(float margin) const {
    ShapeQuad q = *this;
    Vector2 span = localMax - localMin;
    // A quad with no extent on one axis has no units to scale by; it comes back unchanged instead
    // of dividing by zero.
    if (std::abs(span.x) < 1e-6f || std::abs(span.y) < 1e-6f) return q;
    Vector3 ex = (corners[3] - corners[0]) / span.x;  // per local unit along x
    Vector3 ey = (corners[1] - corners[0]) / span.y;
    // A mirrored quad has a negative span, so the margin's sign follows it and the corners still
    // move outwards.
    Vector2 m{span.x > 0 ? margin : -margin, span.y > 0 ? margin : -margin};
    q.corners[0] = corners[0] - ex * m.x - ey * m.y;
    q.corners[1] = corners[1] - ex * m.x + ey * m.y;
    q.corners[2] = corners[2] + ex * m.x + ey * m.y;
    q.corners[3] = corners[3] + ex * m.x - ey * m.y;
    Vector2 duv = (uvMax - uvMin) / span;
    q.localMin = localMin - m;
    q.localMax = localMax + m;
    q.uvMin = uvMin - duv * m;
    q.uvMax = uvMax + duv * m;
    return q;
}

ShapeBatch::ShapeBatch() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    constexpr GLsizei stride = sizeof(Vertex);
    struct Attr {
        int size;
        size_t offset;
    };
    // The order gives the attribute locations 0 to 6 that a program used with this batch must
    // read. A new Vertex field needs a row here and a higher loop bound.
    const Attr attrs[] = {{3, offsetof(Vertex, pos)},   {2, offsetof(Vertex, local)},
                          {2, offsetof(Vertex, uv)},    {4, offsetof(Vertex, color)},
                          {4, offsetof(Vertex, shape)}, {4, offsetof(Vertex, params)},
                          {4, offsetof(Vertex, fill)}};
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attrs[i].offset));
    }
    // The vertex array records this binding, so Flush only has to bind the vertex array to get the
    // indices back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBindVertexArray(0);
}

ShapeBatch::~ShapeBatch() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
}

// Starts from texture 0 and no clip, and drops quads left from before. The matrix is stored ahead
// of UseProgram, which uploads it. The simple program set earlier stays in force.
void ShapeBatch::Begin(GlProgram& program, const Matrix4& viewProj) {
    _full = &program;
    _viewProj = viewProj;
    _texture = 0;
    _clip.reset();
    _vertices.clear();
    _drawCalls = 0;
    UseProgram(program);
    glDisable(GL_SCISSOR_TEST);
}

// Uniforms belong to a program, so both are set again on each switch. Unit 0 is the one Flush
// binds the texture to.
void ShapeBatch::UseProgram(GlProgram& program) {
    _program = &program;
    program.Use();
    program.Set("uViewProj", _viewProj);
    program.Set("uTexture", 0);
}

void ShapeBatch::SetTexture(GLuint texture) {
    if (texture == _texture) return;
    Flush();
    _texture = texture;
}

void ShapeBatch::SetClip(const std::optional<Rect>& clip) {
    if (clip == _clip) return;
    Flush();
    _clip = clip;
}

void ShapeBatch::Add(const ShapeQuad& q) {
    if (_full) {
        // A quad with a fill method always needs the full program. The id is rounded by floor(x +
        // 0.5), because a plain cast would turn a negative id such as -1.9 into -1 instead of -2.
        const bool simple =
            _simple && q.fill.x < -0.5f &&
            ShapeLibrary::DrawnBySimpleProgram(static_cast<int>(std::floor(q.shape.x + 0.5f)));
        GlProgram* want = simple ? _simple : _full;
        if (want != _program) {
            Flush();
            UseProgram(*want);
        }
    }
    // 16000 quads make 64000 vertices, so the highest index is 63999 and fits 16 bits.
    if (_vertices.size() / 4 >= kMaxQuads) Flush();
    const Vector2 local[4] = {{q.localMin.x, q.localMin.y},
                              {q.localMin.x, q.localMax.y},
                              {q.localMax.x, q.localMax.y},
                              {q.localMax.x, q.localMin.y}};
    const Vector2 uv[4] = {{q.uvMin.x, q.uvMin.y},
                           {q.uvMin.x, q.uvMax.y},
                           {q.uvMax.x, q.uvMax.y},
                           {q.uvMax.x, q.uvMin.y}};
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        v.pos[0] = q.corners[i].x, v.pos[1] = q.corners[i].y, v.pos[2] = q.corners[i].z;
        v.local[0] = local[i].x, v.local[1] = local[i].y;
        v.uv[0] = uv[i].x, v.uv[1] = uv[i].y;
        v.color[0] = q.color.r, v.color[1] = q.color.g, v.color[2] = q.color.b,
        v.color[3] = q.color.a;
        for (int k = 0; k < 4; ++k) {
            v.shape[k] = q.shape[k];
            v.params[k] = q.params[k];
            v.fill[k] = q.fill[k];
        }
        _vertices.push_back(v);
    }
}

void ShapeBatch::Flush() {
    // Outside Begin and End there is no program, and nothing is drawn.
    if (_vertices.empty() || !_program) return;
    size_t quads = _vertices.size() / 4;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    // Built whole at the first draw and never again, since Add keeps the queue within kMaxQuads.
    // Quad 1 gets the indices 4, 5, 6 and 4, 6, 7.
    if (quads > _indexCapacity) {
        std::vector<uint16_t> idx;
        idx.reserve(kMaxQuads * 6);
        for (size_t i = 0; i < kMaxQuads; ++i) {
            auto b = static_cast<uint16_t>(i * 4);
            idx.insert(idx.end(), {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                                   static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(),
                     GL_STATIC_DRAW);
        _indexCapacity = kMaxQuads;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    if (_clip) {
        glEnable(GL_SCISSOR_TEST);
        // Rounded outwards so partly covered pixels stay: a clip from 10.3 to 15.5 becomes x 10,
        // width 6. The width and height stop at 0 because glScissor rejects negative ones.
        int x = static_cast<int>(std::floor(_clip->x));
        int y = static_cast<int>(std::floor(_clip->y));
        int w = std::max(0, static_cast<int>(std::ceil(_clip->xMax())) - x);
        int h = std::max(0, static_cast<int>(std::ceil(_clip->yMax())) - y);
        glScissor(x, y, w, h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    _vertices.clear();
    glBindVertexArray(0);
}

void ShapeBatch::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    _program = _full = nullptr;
}

}  // namespace tanglo
