#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Retained.h"

namespace engine {

// Base of the eased actions: runs an inner interval action over the same duration with its time
// bent by a rate (rate > 0). The eased time is 0 at 0 and exactly 1 at 1.
class EaseRateAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return m_inner; }
    float getRate() const { return m_rate; }

protected:
    EaseRateAction() = default;
    bool initWithAction(ActionInterval* action, float rate);
    // The eased time for t in (0, 1).
    virtual float ease(float t) const = 0;
    // The reversed inner action (as an interval action), or null.
    ActionInterval* reversedInner() const;

    template <typename T>
    static T* make(ActionInterval* action, float rate) {
        auto* eased = new T();
        if (!eased->initWithAction(action, rate)) {
            delete eased;
            return nullptr;
        }
        eased->autorelease();
        return eased;
    }

private:
    Retained<ActionInterval> m_inner;
    float m_rate = 1;
};

} // namespace engine
