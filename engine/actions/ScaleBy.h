#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's scale at start by the given factors; the reverse divides by them.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override;

private:
    ScaleBy() = default;

    float m_factorX = 1, m_factorY = 1;
};

} // namespace engine
