#pragma once

#include "engine/GLViewSDL.h"

namespace media_test {

// The process's one offscreen GL view (480 x 320), installed on the director with the renderer
// as its backend. Kept for the whole process.
engine::GLViewSDL* installView();

} // namespace media_test
