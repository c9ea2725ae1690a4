#pragma once

#include "engine/scene/Node.h"

#include <cstddef>

namespace engine {

// The root of a tree the director runs. Its content size is the director's window size; it
// ignores its anchor point for positioning (anchor (0.5, 0.5), position = lower-left corner).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // How many image files the texture cache had failed to read when this scene was made: the
    // failures after that many happened while it was built or shown.
    std::size_t getMissingImagesMark() const { return m_missingImagesMark; }

protected:
    Scene();

private:
    std::size_t m_missingImagesMark;
};

} // namespace engine
