/*
 * Plays two actions as one, dividing the progress at the first part's share of the total duration.
 * startWithTarget only resets the state; update starts each part when its turn comes, so the
 * second part begins from the state in which the first left the target.
 */
#include "engine/actions/Sequence.h"

#include "engine/actions/DelayTime.h"
#include "engine/base/Array.h"

#include <cstdarg>
#include <vector>

namespace engine {

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    auto* action = new Sequence();
    if (!action->initWithTwoActions(first, second)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

Sequence* Sequence::createFromList(FiniteTimeAction* const* actions, std::size_t count) {
    if (count == 0) return nullptr;
    // A single action gets an empty partner so that it still runs as a sequence.
    if (count == 1) return createWithTwoActions(actions[0], DelayTime::create(0));
    Sequence* result = createWithTwoActions(actions[0], actions[1]);
    // Actions a, b, c become ((a, b), c). A null element makes its pair fail, which ends the loop
    // and returns null.
    for (std::size_t i = 2; result && i < count; ++i) result = createWithTwoActions(result, actions[i]);
    return result;
}

Sequence* Sequence::create(FiniteTimeAction* first, ...) {
    std::vector<FiniteTimeAction*> list;
    va_list args;
    va_start(args, first);
    // va_arg reads a pointer each time, so the list must end in a null pointer, not a plain 0.
    for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) list.push_back(a);
    va_end(args);
    return createFromList(list.data(), list.size());
}

Sequence* Sequence::create(Array* actions) {
    if (!actions) return nullptr;
    std::vector<FiniteTimeAction*> list;
    for (Object* o : *actions) {
        auto* a = objectCast<FiniteTimeAction>(o);
        if (!a) return nullptr;
        list.push_back(a);
    }
    return createFromList(list.data(), list.size());
}

bool Sequence::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    // One object cannot fill both parts, as they would share a single running state.
    if (!first || !second || first == second) return false;
    const float total = first->getDuration() + second->getDuration();
    if (!ActionInterval::initWithDuration(total)) return false;
    m_actions[0] = first;
    m_actions[1] = second;
    // Parts of 1 s and 3 s split at 0.25. If neither has a length, the split is 1 and both run
    // once t reaches 1.
    m_split = total > 0 ? first->getDuration() / total : 1;
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = -1;
    ++m_run;
}

void Sequence::stop() {
    if (m_current == 0 || m_current == 1) {
        const int running = m_current;
        // Marked before the part is stopped, so that a nested stop or update finds no running
        // part.
        m_current = 2;
        m_actions[running]->stop();
    }
    m_current = 2;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* const target = m_target;
    if (!target || m_current == 2) return;
    const unsigned run = m_run;
    // A callback of a part may stop (or restart) this sequence; then it must not go on.
    auto interrupted = [&] { return m_run != run || m_target != target || m_current == 2; };

    if (m_current < 0) {
        m_current = 0;
        m_actions[0]->startWithTarget(target);
    }
    if (t < m_split) {
        // Once the second part is running, a t below the split changes nothing; the first part is
        // not resumed.
        if (m_current == 0) m_actions[0]->update(t / m_split);
        return;
    }
    if (m_current == 0) {
        m_actions[0]->update(1);
        if (interrupted()) return;
        m_current = 1;
        m_actions[0]->stop();
        m_actions[1]->startWithTarget(target);
    }
    // With a split of 0.25, t = 0.4 gives the second part 0.15 / 0.75 = 0.2. A split of 1 leaves
    // it no room, so it goes straight to its end instead of dividing by zero.
    m_actions[1]->update(m_split < 1 ? (t - m_split) / (1 - m_split) : 1);
}

FiniteTimeAction* Sequence::reverse() const {
    FiniteTimeAction* second = m_actions[1]->reverse();
    FiniteTimeAction* first = m_actions[0]->reverse();
    if (!first || !second) return nullptr;
    return createWithTwoActions(second, first);
}

} // namespace engine
