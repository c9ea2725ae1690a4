/*
 * Runs per-frame updates and interval timers for borrowed targets. Each entry is shared by two
 * places: the target's record in m_targets, used for lookup, pausing and removal, and a flat list
 * (m_updates or m_timers) that sets the running order. A step walks copies of the flat lists, so
 * callbacks may change the lists freely, while the removed and paused flags on the shared entries
 * carry such changes into the running step. Code that adds or removes an entry must keep both
 * places in agreement.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/Retained.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() { unscheduleAll(); }

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, unsigned repeat,
                                 float delay, bool paused) {
    if (!selector || !target) return;
    auto found = m_targets.find(target);
    // Checked before operator[] creates the record, since only a new target takes over the paused
    // argument.
    const bool known = found != m_targets.end();
    TargetEntry& entry = m_targets[target];
    if (!known) entry.paused = paused;
    for (const auto& timer : entry.timers) {
        if (timer->selector == selector) {
            // Rescheduling restarts the clock and the call count, but the timer keeps its place in
            // the order and its paused state.
            timer->interval = std::max(0.0f, interval);
            timer->repeat = repeat;
            timer->delay = delay;
            timer->useDelay = delay > 0;
            timer->elapsed = 0;
            timer->timesExecuted = 0;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->selector = selector;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    timer->paused = entry.paused;
    entry.timers.push_back(timer);
    m_timers.push_back(timer);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Object* target) {
    auto found = m_targets.find(target);
    if (found == m_targets.end()) return;
    for (const auto& timer : found->second.timers) {
        if (timer->selector == selector) {
            removeTimer(timer);
            return;
        }
    }
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Object* target) const {
    auto found = m_targets.find(target);
    if (found == m_targets.end()) return false;
    return std::any_of(found->second.timers.begin(), found->second.timers.end(),
                       [&](const auto& t) { return t->selector == selector; });
}

void Scheduler::removeTimer(const std::shared_ptr<Timer>& timer) {
    if (timer->removed) return;
    timer->removed = true;
    // The argument may refer to an element of the very vector erased from below, as it does when
    // unscheduleSelector calls; this copy keeps the timer alive and comparable.
    std::shared_ptr<Timer> keep = timer;
    auto found = m_targets.find(keep->target);
    if (found != m_targets.end()) {
        auto& timers = found->second.timers;
        timers.erase(std::remove(timers.begin(), timers.end(), keep), timers.end());
    }
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), keep), m_timers.end());
    dropTargetIfEmpty(keep->target);
}

// May erase the target's record, so iterators and references to it must not be used after this
// call.
void Scheduler::dropTargetIfEmpty(Object* target) {
    auto found = m_targets.find(target);
    // A paused target stays known, so what it schedules later waits for its resume.
    if (found != m_targets.end() && found->second.timers.empty() && !found->second.update && !found->second.paused) {
        m_targets.erase(found);
    }
}

void Scheduler::scheduleUpdateForTarget(Object* target, int priority, bool paused) {
    if (!target) return;
    auto found = m_targets.find(target);
    const bool known = found != m_targets.end();
    TargetEntry& entry = m_targets[target];
    if (!known) entry.paused = paused;
    if (entry.update) {
        if (entry.update->priority == priority) return;
        // A new priority means a new entry. The flag makes a running step skip the old one, and
        // the new one is not in that step's copy, so it first runs in the next step.
        std::shared_ptr<UpdateEntry> old = entry.update;
        old->removed = true;
        m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), old), m_updates.end());
    }
    auto update = std::make_shared<UpdateEntry>();
    update->target = target;
    update->priority = priority;
    update->paused = entry.paused;
    entry.update = update;
    // Finds the place behind all entries of equal priority: with 0, 5, 5, 10 a new 5 goes just
    // before the 10.
    auto at = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                               [](int p, const auto& e) { return p < e->priority; });
    m_updates.insert(at, update);
}

void Scheduler::unscheduleUpdateForTarget(Object* target) {
    auto found = m_targets.find(target);
    if (found == m_targets.end() || !found->second.update) return;
    // Moved out so that the record's pointer is null; otherwise dropTargetIfEmpty would still see
    // an update and keep the record.
    std::shared_ptr<UpdateEntry> update = std::move(found->second.update);
    update->removed = true;
    m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), update), m_updates.end());
    dropTargetIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(Object* target) {
    auto found = m_targets.find(target);
    if (found == m_targets.end()) return;
    found->second.paused = false; // forgotten with everything else
    // Copied because removeTimer erases from the record's own vector and may drop the whole record
    // with the last timer.
    const std::vector<std::shared_ptr<Timer>> timers = found->second.timers;
    for (const auto& timer : timers) removeTimer(timer);
    unscheduleUpdateForTarget(target);
    // Needed for a target that was known only for its pause; if the record is already gone, this
    // does nothing.
    dropTargetIfEmpty(target);
}

void Scheduler::unscheduleAll() {
    // Clearing the lists does not reach the copies held by a running step, so the flags stop the
    // rest of it.
    for (const auto& timer : m_timers) timer->removed = true;
    for (const auto& update : m_updates) update->removed = true;
    m_timers.clear();
    m_updates.clear();
    m_targets.clear();
}

void Scheduler::pauseTarget(Object* target) {
    if (!target) return;
    // Creates an empty record for an unknown target, which is how its pause is remembered.
    auto found = m_targets.try_emplace(target).first;
    found->second.paused = true;
    for (const auto& timer : found->second.timers) timer->paused = true;
    if (found->second.update) found->second.update->paused = true;
}

void Scheduler::resumeTarget(Object* target) {
    auto found = m_targets.find(target);
    if (found == m_targets.end()) return;
    found->second.paused = false;
    for (const auto& timer : found->second.timers) timer->paused = false;
    if (found->second.update) found->second.update->paused = false;
    // A record that was kept only for its pause has no use once resumed.
    dropTargetIfEmpty(target);
}

bool Scheduler::isTargetPaused(Object* target) const {
    auto found = m_targets.find(target);
    return found != m_targets.end() && found->second.paused;
}

void Scheduler::runTimer(const std::shared_ptr<Timer>& timer, float dt) {
    timer->elapsed += dt;
    // The delay replaces the interval for the first call only. With delay 2, interval 0.5 and
    // repeat 2, the first call comes after 2 seconds and two more follow at 0.5 second spacing.
    const float due = timer->useDelay ? timer->delay : timer->interval;
    if (timer->elapsed < due) return;
    // Book-keeping first: the callback may unschedule or reschedule this very selector.
    const float elapsed = timer->elapsed;
    // Time beyond the due point is not carried over: interval 0.1 and a step of 0.25 give one call
    // with 0.25, and counting restarts at 0.
    timer->elapsed = 0;
    timer->useDelay = false;
    ++timer->timesExecuted;
    // With repeat 2 the third call makes 3 > 2, so the timer is removed just before that last
    // call. It stays usable below because the caller's copy of the list still holds it.
    if (timer->repeat != kRepeatForever && timer->timesExecuted > timer->repeat) removeTimer(timer);
    Retained<Object> keep(timer->target);
    (timer->target->*(timer->selector))(elapsed);
}

void Scheduler::update(float dt) {
    // Updates and timers both get the scaled time, so delays and intervals stretch with it too.
    dt *= m_timeScale;
    // What is scheduled now runs in this step; whatever is added during it waits for the next.
    const std::vector<std::shared_ptr<UpdateEntry>> updates = m_updates;
    const std::vector<std::shared_ptr<Timer>> timers = m_timers;
    for (const auto& update : updates) {
        if (update->removed || update->paused) continue;
        Retained<Object> keep(update->target);
        update->target->update(dt);
    }
    for (const auto& timer : timers) {
        // Read right before each call, so a pause or removal by an earlier callback counts within
        // this step.
        if (timer->removed || timer->paused) continue;
        runTimer(timer, dt);
    }
}

} // namespace engine
