#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades an RGBAProtocol target from opaque (255) to transparent (0); the reverse is FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);

    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override;

private:
    FadeOut() = default;
};

} // namespace engine
