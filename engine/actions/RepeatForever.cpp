/*
 * Drives the inner action through step and restarts it whenever it is done. The inner action
 * starts and stops together with this one, so a set target also means that there is an inner run.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/actions/ActionInterval.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    if (!repeat->initWithAction(action)) {
        delete repeat;
        return nullptr;
    }
    repeat->autorelease();
    return repeat;
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    m_inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    ++m_run;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_target) m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* const target = m_target;
    if (!target) return;
    const unsigned run = m_run;
    // A callback inside the inner step may stop this action or start it again; a changed target or
    // counter reveals either.
    auto interrupted = [&] { return m_run != run || m_target != target; };

    m_inner->step(dt);
    if (interrupted()) return;
    if (m_inner->getDuration() <= 0) {
        // Nothing to carry over: one run per frame.
        m_inner->stop();
        m_inner->startWithTarget(target);
        return;
    }
    while (m_inner->isDone()) {
        // With a duration of 1 s and 2.3 s elapsed, 1.3 s go to the next run; that one ends too,
        // and the loop hands 0.3 s to the one after.
        const float overflow = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->stop();
        m_inner->startWithTarget(target);
        m_inner->step(0); // the new run's first step: its state at time 0
        if (interrupted() || !(overflow > 0)) return;
        m_inner->step(overflow);
        if (interrupted()) return;
    }
}

RepeatForever* RepeatForever::reverse() const {
    // The cast also yields null when the inner action has no reverse.
    auto* inner = dynamic_cast<ActionInterval*>(m_inner->reverse());
    return inner ? RepeatForever::create(inner) : nullptr;
}

} // namespace engine
