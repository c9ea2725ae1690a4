#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to the given factors; lands on them exactly.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    bool initWithDuration(float seconds, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;

    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

} // namespace engine
