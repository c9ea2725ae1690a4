/*
 * Runs the pad as a small state machine around m_touch: a claimed touch is stored, only that same
 * touch can count as a press, and a lock forgets it.
 */
#include "tests/kit/extras/TestPad.h"

TestPad* TestPad::create(float x, float y, float w, float h) {
    auto* pad = new TestPad();
    if (!pad->init()) {
        delete pad;
        return nullptr;
    }
    pad->ignoreAnchorPointForPosition(false);
    // With the anchor at the lower left corner, x and y give that corner and not the centre.
    pad->setAnchorPoint(engine::Point(0, 0));
    pad->setPosition(engine::Point(x, y));
    pad->setContentSize(engine::Size(w, h));
    pad->setTouchEnabled(true);
    pad->autorelease();
    return pad;
}

void TestPad::lock() {
    ++lockCount;
    // The later touchEnded() then no longer finds its touch, so no press is counted.
    m_touch = nullptr;
}

void TestPad::unlock() {
    // A surplus unlock is ignored, so the count never goes below zero.
    if (lockCount > 0) --lockCount;
}

bool TestPad::inside(engine::Touch* touch) const {
    const engine::Point p = convertTouchToNodeSpace(touch);
    return p.x >= 0 && p.y >= 0 && p.x <= getContentSize().width && p.y <= getContentSize().height;
}

bool TestPad::touchBegan(engine::Touch* touch) {
    if (lockCount > 0 || m_touch != nullptr || !inside(touch)) return false;
    m_touch = touch;
    return true;
}

void TestPad::touchEnded(engine::Touch* touch) {
    if (touch != m_touch) return;
    // Cleared even when the touch ends outside, so the pad can claim the next one.
    m_touch = nullptr;
    if (inside(touch)) ++presses;
}
