#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes the opacity of an RGBAProtocol target from its opacity at start to a value; other
// targets are left alone.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    bool initWithDuration(float seconds, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;

    float m_from = 0;
    float m_to = 0;
};

// Fades an RGBAProtocol target from transparent (0) to opaque (255); the reverse is FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);

    void startWithTarget(Node* target) override;
    FiniteTimeAction* reverse() const override;

private:
    FadeIn() = default;
};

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
