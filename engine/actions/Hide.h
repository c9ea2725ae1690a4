#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target invisible. Reverse: Show.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    Hide() = default;
};

} // namespace engine
