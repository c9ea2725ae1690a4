#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "kit/ui/wrLockableProtocol.h"

// A small lockable touch target like a button: it claims touches that begin inside it while it
// is unlocked, and counts a press when the touch ends inside without a lock in between. Locks
// nest; a lock ends the touch it follows.
class TestPad : public engine::Layer, public wrenlib::wrLockableProtocol {
public:
    static TestPad* create(float x, float y, float w, float h);

    void lock() override;
    void unlock() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch*) override { m_touch = nullptr; }

    int presses = 0;
    int lockCount = 0;
    bool tracking() const { return m_touch != nullptr; }

private:
    bool inside(engine::Touch* touch) const;
    engine::Touch* m_touch = nullptr;
};
