/*
 * Draws ImGui's draw lists with one small shader program, one vertex array and a vertex and an
 * index buffer that are refilled for each list. The constructor builds all of it; if a shader
 * fails to compile or link, _program stays 0 and Render returns at once. UploadFonts stores the
 * font atlas in a texture and gives ImGui its name as the texture id, which comes back in the draw
 * commands for Render to bind. Render saves the GL state it is about to change, draws, and puts it
 * back, so it can run between other passes.
 */
#include "platform/backend/imgui/ImDrawRenderer.h"

#include <GLES3/gl3.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace tanglo {

namespace {

// The fixed attribute locations match the pointers set in the constructor. The #version line has
// to be the very first text of the source, so the raw string starts right after its bracket.
const char* kVertex = R"(#version 300 es
uniform mat4 u_projection;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

// Returns the shader, or 0 with the driver's log (cut to 1023 characters) in `error`, which stays
// untouched on success.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ImDrawRenderer::ImDrawRenderer() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, _error);
    // Skipped when the vertex shader failed, so _error keeps the first failure.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragment, _error) : 0;
    if (vs && fs) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok) {
            _program = program;
        } else {
            char log[1024] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            _error = log;
            glDeleteProgram(program);
        }
    }
    // Once attached, a shader marked for deletion lives as long as the program needs it, so this
    // is right after success and failure alike.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!_program) return;
    _locProjection = glGetUniformLocation(_program, "u_projection");
    _locTexture = glGetUniformLocation(_program, "u_texture");

    // Only these two bindings need saving: the element buffer binding belongs to the vertex array,
    // so it comes back with it.
    GLint previousVao = 0, previousBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Recorded in _vao because that is bound now; Render binds only _vao and gets the index buffer
    // with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          offset(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          offset(offsetof(ImDrawVert, uv)));
    // Normalised: the four colour bytes reach the shader as 0 to 1, so 255 arrives as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          offset(offsetof(ImDrawVert, col)));
    glBindVertexArray(static_cast<GLuint>(previousVao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));
}

// Needs the GL context current. After a failed build the buffer and program names are still 0 and
// are skipped.
ImDrawRenderer::~ImDrawRenderer() {
    if (_fontTexture) glDeleteTextures(1, &_fontTexture);
    if (_ebo) glDeleteBuffers(1, &_ebo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_program) glDeleteProgram(_program);
}

void ImDrawRenderer::UploadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Builds the atlas if that has not happened yet; the pixels belong to ImGui and last until
    // ClearTexData below.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    // A later upload refills the same texture, so the id does not change with the fonts.
    if (!_fontTexture) glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(_fontTexture)));
    // ImGui keeps its own copy; the GPU has it now.
    io.Fonts->ClearTexData();
}

void ImDrawRenderer::Render(const ImDrawData* data, int fbWidth, int fbHeight) {
    // Leaves before any GL state is touched.
    if (!_program || !data || fbWidth <= 0 || fbHeight <= 0 || data->CmdListsCount == 0) return;

    GLint lastProgram, lastTexture, lastActive, lastVao, lastBuffer, lastViewport[4],
        lastScissor[4];
    GLint lastSrcRgb, lastDstRgb, lastSrcAlpha, lastDstAlpha, lastEqRgb, lastEqAlpha;
    glGetIntegerv(GL_CURRENT_PROGRAM, &lastProgram);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &lastActive);
    // The texture binding is kept per unit, so unit 0 must be active before it is read, and is
    // still active when it is restored below.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &lastVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &lastBuffer);
    glGetIntegerv(GL_VIEWPORT, lastViewport);
    glGetIntegerv(GL_SCISSOR_BOX, lastScissor);
    glGetIntegerv(GL_BLEND_SRC_RGB, &lastSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &lastDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &lastSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &lastDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &lastEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &lastEqAlpha);
    GLboolean lastBlend = glIsEnabled(GL_BLEND), lastCull = glIsEnabled(GL_CULL_FACE),
              lastDepth = glIsEnabled(GL_DEPTH_TEST), lastStencil = glIsEnabled(GL_STENCIL_TEST),
              lastScissorTest = glIsEnabled(GL_SCISSOR_TEST);

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbWidth, fbHeight);

    const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
    // Column by column, maps display coordinates with y down to clip space with y up. For 800 x
    // 600 at the origin, x 0 goes to -1 and 800 to 1, while y 0 goes to 1 and 600 to -1.
    const float projection[16] = {
        2.f / (r - l),     0, 0,  0, 0, 2.f / (t - b), 0, 0, 0, 0, -1.f, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1.f};
    glUseProgram(_program);
    glUniform1i(_locTexture, 0);
    glUniformMatrix4fv(_locProjection, 1, GL_FALSE, projection);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);

    const ImVec2 offset = data->DisplayPos, scale = data->FramebufferScale;
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // Indices count from the list's own first vertex, so both buffers are replaced together.
        // VtxOffset is not applied to the draws, so ImGuiBackendFlags_RendererHasVtxOffset must
        // stay unset.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->VtxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (int c = 0; c < list->CmdBuffer.Size; ++c) {
            const ImDrawCmd& cmd = list->CmdBuffer[c];
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function that can be
                // called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(list, &cmd);
                continue;
            }
            // Clip rectangles are corner pairs in display units; taking off the display's origin
            // and scaling makes them framebuffer pixels.
            float x0 = (cmd.ClipRect.x - offset.x) * scale.x;
            float y0 = (cmd.ClipRect.y - offset.y) * scale.y;
            float x1 = (cmd.ClipRect.z - offset.x) * scale.x;
            float y1 = (cmd.ClipRect.w - offset.y) * scale.y;
            // Nothing would show, and glScissor rejects a negative size.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom. With fbHeight 1200 and scale 2, a clip from
            // y 10 to 60 becomes 20 to 120, so the box starts at 1080 and is 100 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fbHeight) - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // IdxOffset counts indices but GL wants bytes: with 2-byte indices, 300 becomes 600.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                           reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }

    glUseProgram(static_cast<GLuint>(lastProgram));
    // Goes back to unit 0 before the caller's active unit is selected again; the other order could
    // bind it to the wrong unit.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    glActiveTexture(static_cast<GLenum>(lastActive));
    glBindVertexArray(static_cast<GLuint>(lastVao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(lastBuffer));
    glBlendEquationSeparate(static_cast<GLenum>(lastEqRgb), static_cast<GLenum>(lastEqAlpha));
    glBlendFuncSeparate(static_cast<GLenum>(lastSrcRgb), static_cast<GLenum>(lastDstRgb),
                        static_cast<GLenum>(lastSrcAlpha), static_cast<GLenum>(lastDstAlpha));
    auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    restore(GL_BLEND, lastBlend);
    restore(GL_CULL_FACE, lastCull);
    restore(GL_DEPTH_TEST, lastDepth);
    restore(GL_STENCIL_TEST, lastStencil);
    restore(GL_SCISSOR_TEST, lastScissorTest);
    glViewport(lastViewport[0], lastViewport[1], lastViewport[2], lastViewport[3]);
    glScissor(lastScissor[0], lastScissor[1], lastScissor[2], lastScissor[3]);
}

}  // namespace tanglo
