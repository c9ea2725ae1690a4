#pragma once

#include "engine/base/Color.h"

namespace engine {

// Vertex layouts handed to the renderer. Positions are in the drawing node's own space
// (points); the renderer transforms them. Texture coordinates run from (0, 0) at the texture's
// top-left to (1, 1) at its bottom-right.
struct Vertex2F {
    float x = 0, y = 0;
};
struct Vertex3F {
    float x = 0, y = 0, z = 0;
};
struct Tex2F {
    float u = 0, v = 0;
};
struct V2F_C4B_T2F {
    Vertex2F vertices;
    Color4B colors;
    Tex2F texCoords;
};
struct V3F_C4B_T2F {
    Vertex3F vertices;
    Color4B colors;
    Tex2F texCoords;
};
// Corners of a quad: top-left, bottom-left, top-right, bottom-right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl, bl, tr, br;
};

} // namespace engine
