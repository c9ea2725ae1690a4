/*
 * Compiles a vertex and a fragment shader and links them into a program whose name the caller then
 * owns. A failure at either stage ends in 0, with GL's log on stderr.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <cstdio>

namespace engine {

namespace {

// Returns 0 on failure with the shader object already deleted, so the caller has nothing to
// release. The owner text tells apart messages from different users.
GLuint compile(GLenum type, const char* source, const char* owner) {
    GLuint shader = glCreateShader(type);
    if (shader == 0) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "%s: shader compile failed: %s\n", owner, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned ShaderProgram::link(const char* vertexSource, const char* fragmentSource,
                             std::initializer_list<Attribute> attributes, const char* owner) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, owner);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, owner);
    GLuint program = 0;
    if (vs != 0 && fs != 0) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // A bound location takes effect at the next link, so this has to come before
        // glLinkProgram.
        for (const Attribute& attribute : attributes) glBindAttribLocation(program, attribute.location, attribute.name);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[512] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            std::fprintf(stderr, "%s: program link failed: %s\n", owner, log);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // GL keeps a deleted shader alive while it is attached to a program, so the linked program
    // stays usable. When one shader failed, this releases the other.
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return program;
}

} // namespace engine
