#pragma once

#include "engine/base/Object.h"
#include "engine/base/Selectors.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Runs timed callbacks and per-frame updates. Targets are borrowed: the scheduler retains a target
// only while calling into it, and a target must be unscheduled before it goes (Node does this in
// cleanup() and in its destructor). Scheduling and unscheduling from inside a callback is safe,
// for the running target as for any other; entries added during a step first run in the next one.
class Scheduler : public Object {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    // Update priority of the engine's own targets (the action manager); runs before everything else.
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler() = default;
    ~Scheduler() override;

    // Calls target->*selector(elapsed) every interval seconds (0 = every frame); the first call
    // comes after delay seconds when delay > 0, then repeat more calls follow (kRepeatForever =
    // no end). At most one call per frame; the argument is the time since the previous call.
    // Scheduling a selector that is already scheduled for the target replaces its parameters.
    // When the target is already known (scheduled or paused), it keeps its paused state and
    // `paused` is ignored.
    void scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, unsigned repeat, float delay,
                          bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Object* target, float interval, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, Object* target);
    bool isScheduled(SEL_SCHEDULE selector, Object* target) const;

    // Calls target->update(dt) every frame; lower priorities run first, equal ones in order of
    // scheduling. A target has at most one update entry; scheduling again changes its priority.
    void scheduleUpdateForTarget(Object* target, int priority, bool paused);
    void unscheduleUpdateForTarget(Object* target);

    void unscheduleAllForTarget(Object* target);
    // Everything, including the engine's own entries (Director::reset registers them again).
    void unscheduleAll();

    // Pausing stops a target's timers and update (their clocks stop too) until resumed. The pause
    // is kept for a target with nothing scheduled too (what it schedules later waits), until it
    // is resumed or unscheduleAllForTarget forgets it.
    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(Object* target) const;

    // One step: updates in priority order, then timers in order of scheduling. dt in seconds, scaled.
    void update(float dt) override;
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

private:
    struct Timer {
        Object* target = nullptr;
        SEL_SCHEDULE selector = nullptr;
        float interval = 0;
        float delay = 0;
        float elapsed = 0;
        unsigned repeat = 0;
        unsigned timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
        bool paused = false;
    };
    struct UpdateEntry {
        Object* target = nullptr;
        int priority = 0;
        bool removed = false;
        bool paused = false;
    };
    // What is known about one target: its timers (in scheduling order) and its update entry.
    struct TargetEntry {
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<UpdateEntry> update;
        bool paused = false;
    };

    void runTimer(const std::shared_ptr<Timer>& timer, float dt);
    void removeTimer(const std::shared_ptr<Timer>& timer);
    void dropTargetIfEmpty(Object* target);

    std::unordered_map<Object*, TargetEntry> m_targets;
    std::vector<std::shared_ptr<UpdateEntry>> m_updates; // sorted by priority, stable
    std::vector<std::shared_ptr<Timer>> m_timers;        // in scheduling order
    float m_timeScale = 1.0f;
};

} // namespace engine
