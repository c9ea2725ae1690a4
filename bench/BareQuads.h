#pragma once
// The bare GLES2 side of the engine-against-bare benchmarks: textured quads in one vertex and
// index buffer, sent with the renderer's shader and blending and none of the engine. Quads are
// four vertices each, in the order top-left, bottom-left, top-right, bottom-right.
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

struct BareVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

class BareQuads {
public:
    std::vector<BareVertex> vertices;
    std::vector<std::uint16_t> indices;

    // The program and buffers; a GL context must be current. False when the program fails.
    bool init() {
        program = engine::ShaderProgram::link(kVertexShader, kFragmentShader,
                                              {{0, "a_position"}, {1, "a_color"}, {2, "a_texCoord"}}, "bench");
        if (program == 0) return false;
        projection = glGetUniformLocation(program, "u_projection");
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        vbo = buffers[0];
        ibo = buffers[1];
        return true;
    }

    // Two triangles for each whole quad of the vertices.
    void indexQuads() {
        indices.clear();
        for (std::size_t q = 0; q < vertices.size() / 4; ++q) {
            const auto base = std::uint16_t(q * 4);
            for (std::uint16_t k : {0, 1, 2, 2, 1, 3}) indices.push_back(std::uint16_t(base + k));
        }
    }

    // Clears the viewport and uploads the quads, projecting a design area of width x height
    // points onto it; then drawQuads sends a run of them with a texture.
    void begin(GLint x, GLint y, GLsizei viewportWidth, GLsizei viewportHeight, float width, float height) {
        glViewport(x, y, viewportWidth, viewportHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glUniform4f(projection, 2.0f / width, 2.0f / height, -1, -1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(BareVertex)), vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STREAM_DRAW);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(BareVertex), reinterpret_cast<void*>(offsetof(BareVertex, x)));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BareVertex),
                              reinterpret_cast<void*>(offsetof(BareVertex, r)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BareVertex), reinterpret_cast<void*>(offsetof(BareVertex, u)));
        glActiveTexture(GL_TEXTURE0);
    }

    void drawQuads(GLuint texture, std::size_t firstQuad, std::size_t quadCount) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, GLsizei(quadCount * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(firstQuad * 6 * sizeof(std::uint16_t)));
    }

private:
    static constexpr const char* kVertexShader = R"(
attribute vec2 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;
uniform vec4 u_projection; varying lowp vec4 v_color; varying highp vec2 v_texCoord;
void main() { gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
              v_color = a_color; v_texCoord = a_texCoord; })";
    static constexpr const char* kFragmentShader = R"(
precision mediump float; uniform sampler2D u_texture; varying lowp vec4 v_color; varying highp vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; })";

    GLuint program = 0, vbo = 0, ibo = 0;
    GLint projection = -1;
};

} // namespace bench
