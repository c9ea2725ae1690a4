#pragma once

#include <initializer_list>

namespace engine {

// Building GLES 2 programs from shader sources (the current context's).
class ShaderProgram {
public:
    // A vertex attribute bound to a location before linking.
    struct Attribute {
        unsigned location;
        const char* name;
    };

    // The linked program; 0 when a shader does not compile or the program does not link (the
    // GL's log goes to stderr, headed by `owner`). The shaders themselves are deleted either way.
    static unsigned link(const char* vertexSource, const char* fragmentSource,
                         std::initializer_list<Attribute> attributes, const char* owner);
};

} // namespace engine
