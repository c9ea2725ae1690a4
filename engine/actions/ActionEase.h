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

// Starts slowly and speeds up: t to the power rate. Reverse: EaseOut of the reversed action.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    FiniteTimeAction* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseIn() = default;
    friend class EaseRateAction;
};

// Starts fast and slows down: t to the power 1 / rate. Reverse: EaseIn of the reversed action.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    FiniteTimeAction* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseOut() = default;
    friend class EaseRateAction;
};

// Slow at both ends: the first half eases in, the second eases out. Reverse: EaseInOut of the reversed action.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    FiniteTimeAction* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseInOut() = default;
    friend class EaseRateAction;
};

} // namespace engine
