#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the director runs. Its content size is the director's window size; it
// ignores its anchor point for positioning (anchor (0.5, 0.5), position = lower-left corner).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
