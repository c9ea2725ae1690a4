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

} // namespace engine
