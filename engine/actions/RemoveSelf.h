#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent, with cleanup (which stops its actions, this one included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

    void update(float t) override;

private:
    RemoveSelf() = default;
};

} // namespace engine
