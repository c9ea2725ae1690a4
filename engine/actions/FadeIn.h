#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades an RGBAProtocol target from transparent (0) to opaque (255); the reverse is FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);

    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override;

private:
    FadeIn() = default;
};

} // namespace engine
