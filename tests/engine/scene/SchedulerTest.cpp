/*
 * Checks when scheduled callbacks run, in which order and with which elapsed time. The fixture
 * puts a scene on stage first, so that probes added to it are running and their callbacks are not
 * paused; each test then schedules callbacks and steps the director with chosen frame times. A
 * probe writes its ticks, updates and destruction into a journal, and stores the times passed to
 * tick() in m_args. Its onTick hook lets a test unschedule, add or destroy targets in the middle
 * of a scheduler step, which is where the order of events matters most.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/TestDirector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A node whose callbacks run a test-provided function.
class Probe : public Node {
public:
    // log may be null: the probe then writes no journal but still collects its times in m_args.
    static Probe* create(std::vector<std::string>* log, std::string name) {
        auto* p = new Probe();
        p->m_log = log;
        p->m_name = std::move(name);
        p->autorelease();
        return p;
    }
    ~Probe() override {
        if (m_log) m_log->push_back("dead " + m_name);
    }
    // The hook runs last, because it may take the node off the stage and drop references to it;
    // the entries are already written by then.
    void tick(float dt) {
        m_args.push_back(dt);
        if (m_log) m_log->push_back("tick " + m_name);
        if (onTick) onTick();
    }
    void other(float) {
        if (m_log) m_log->push_back("other " + m_name);
    }
    // Leaves m_args alone, so the size of m_args counts calls of tick() and not updates.
    void update(float dt) override {
        if (m_log) m_log->push_back("update " + m_name);
        if (onTick) onTick();
    }

    std::function<void()> onTick;
    std::vector<float> m_args;

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        td.director()->runWithScene(scene);
        // Queued scenes take the stage in a step. Without this one, probes added by a test would
        // not be running and their callbacks would stay paused.
        td.step();
    }
    // The returned pointer is borrowed: after a frame has drained the pool, the scene's reference
    // is what keeps the probe alive.
    Probe* add(const std::string& name) {
        Probe* p = Probe::create(&log, name);
        scene->addChild(p);
        return p;
    }

    std::vector<std::string> log; // outlives the nodes, which log their end
    testsupport::TestDirector td;
    AutoreleasePoolScope pool;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(SchedulerTest, IntervalAcrossUnevenFramesFiresOncePerFrameWithTheElapsedTime) {
    Probe* p = add("p");
    p->schedule(schedule_selector(Probe::tick), 0.5f);
    std::vector<int> fired;
    // Multiples of one eighth are exact in binary, so the sums can be compared with == below.
    const float dts[] = {0.25f, 0.375f, 0.75f, 0.125f, 0.25f, 0.125f};
    for (int i = 0; i < 6; ++i) {
        const std::size_t before = p->m_args.size();
        td.step(dts[i]);
        if (p->m_args.size() > before) fired.push_back(i);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 5}));
    // The overshoot is passed on to the callback but not carried over: 0.25 + 0.375 fires with
    // 0.625, then the clock starts from zero and 0.75 fires once with 0.75. The last three frames
    // add up to exactly 0.5.
    EXPECT_EQ(p->m_args, (std::vector<float>{0.625f, 0.75f, 0.5f}));
}

TEST_F(SchedulerTest, IntervalZeroRunsEveryFrameAndScheduleIsPausedUntilTheNodeRuns) {
    // Held by the test, since the node has no parent yet and the steps drain the pool.
    Retained<Probe> p(Probe::create(&log, "p"));
    p->schedule(schedule_selector(Probe::tick));
    td.step(0.1f, 2);
    EXPECT_TRUE(p->m_args.empty());
    scene->addChild(p);
    // Entering the running scene lifts the pause, and an interval of zero then gives one call per
    // frame.
    td.step(0.1f, 3);
    EXPECT_EQ(p->m_args.size(), 3u);
}

TEST_F(SchedulerTest, DelayThenRepeatCountsExtraCalls) {
    Probe* p = add("p");
    // Interval 0.5, two repeats, delay 1.0. The first call comes when the delay has passed and the
    // repeats are extra, so there are three calls, at 1.0, 1.5 and 2.0.
    p->schedule(schedule_selector(Probe::tick), 0.5f, 2, 1.0f);
    std::vector<float> times;
    float t = 0;
    // Runs for 4 seconds, twice as long as needed, so that a call too many would show up.
    for (int i = 0; i < 16; ++i) {
        const std::size_t before = p->m_args.size();
        td.step(0.25f);
        t += 0.25f;
        if (p->m_args.size() > before) times.push_back(t);
    }
    EXPECT_EQ(times, (std::vector<float>{1.0f, 1.5f, 2.0f}));
    // After its last repeat the entry removes itself; nobody has to unschedule it.
    EXPECT_FALSE(td.director()->getScheduler()->isScheduled(schedule_selector(Probe::tick), p));

    Probe* once = add("once");
    once->scheduleOnce(schedule_selector(Probe::tick), 0.5f);
    td.step(0.25f, 8);
    EXPECT_EQ(once->m_args, (std::vector<float>{0.5f}));
}

TEST_F(SchedulerTest, UnschedulingInsideACallbackStopsItselfAndOthersAtOnce) {
    Probe* a = add("a");
    Probe* b = add("b");
    a->schedule(schedule_selector(Probe::tick));
    b->schedule(schedule_selector(Probe::tick));
    a->onTick = [&] {
        a->unschedule(schedule_selector(Probe::tick));
        b->unscheduleAllSelectors();
    };
    td.step(0.1f, 3);
    // b was due later in the same step and still does not run, so unscheduling takes effect at
    // once and not at the end of the step.
    EXPECT_EQ(log, (std::vector<std::string>{"tick a"}));
}

TEST_F(SchedulerTest, EntriesAddedDuringAStepRunFromTheNextOne) {
    Probe* a = add("a");
    Probe* b = add("b");
    a->schedule(schedule_selector(Probe::tick));
    a->onTick = [&] {
        b->schedule(schedule_selector(Probe::tick));
        // Rescheduling yourself from your own callback keeps you scheduled.
        a->schedule(schedule_selector(Probe::tick));
    };
    td.step(0.1f);
    // b is scheduled from inside this step and has to wait for the next one, even though it comes
    // after a.
    EXPECT_EQ(log, (std::vector<std::string>{"tick a"}));
    td.step(0.1f);
    // The journal is not cleared in between: the first entry is from the first step, the other two
    // from the second.
    EXPECT_EQ(log, (std::vector<std::string>{"tick a", "tick a", "tick b"}));
}

TEST_F(SchedulerTest, PausedTargetsStopTheirClock) {
    Probe* p = add("p");
    p->schedule(schedule_selector(Probe::tick), 1.0f);
    td.step(0.75f);
    td.director()->getScheduler()->pauseTarget(p);
    EXPECT_TRUE(td.director()->getScheduler()->isTargetPaused(p));
    // Three seconds go by while paused, and none of it counts towards the interval.
    td.step(0.75f, 4);
    EXPECT_TRUE(p->m_args.empty());
    td.director()->getScheduler()->resumeTarget(p);
    td.step(0.25f);
    // The 0.75 gathered before the pause is kept, so another 0.25 completes the interval and the
    // callback gets 1.0.
    EXPECT_EQ(p->m_args, (std::vector<float>{1.0f}));
}

TEST_F(SchedulerTest, APauseIsKeptForATargetThatSchedulesLater) {
    Probe* p = add("p");
    Scheduler* s = td.director()->getScheduler();
    s->pauseTarget(p); // as a widget's lock does
    p->scheduleOnce(schedule_selector(Probe::tick), 0.25f);
    td.step(0.25f, 4);
    // The delay of 0.25 would have passed in the first of these four frames. The pause was set
    // before the target had an entry, and it holds for the one added later.
    EXPECT_TRUE(p->m_args.empty());
    s->resumeTarget(p);
    td.step(0.25f);
    EXPECT_EQ(p->m_args.size(), 1u);
    // Unscheduling everything forgets the pause too.
    s->pauseTarget(p);
    p->unscheduleAllSelectors();
    EXPECT_FALSE(s->isTargetPaused(p));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    Probe* late = add("late");
    Probe* early = add("early");
    Probe* zeroA = add("zeroA");
    Probe* zeroB = add("zeroB");
    late->scheduleUpdateWithPriority(5);
    zeroA->scheduleUpdate();
    early->scheduleUpdateWithPriority(-1);
    zeroB->scheduleUpdate();
    zeroA->schedule(schedule_selector(Probe::other));
    td.step(0.1f);
    // Updates go from the lowest priority to the highest: -1, then 0 in order of scheduling, then
    // 5. Selectors follow after the updates, so "other zeroA" is last.
    EXPECT_EQ(log, (std::vector<std::string>{"update early", "update zeroA", "update zeroB", "update late",
                                             "other zeroA"}));
    log.clear();
    // Removes the update entry alone; the selector scheduled on the same node goes on running.
    zeroA->unscheduleUpdate();
    td.step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"update early", "update zeroB", "update late", "other zeroA"}));
}

TEST_F(SchedulerTest, ACallbackMayRemoveAndDestroyItsOwnNodeOrItsParent) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Probe* self = Probe::create(&log, "self");
    Probe* sibling = Probe::create(&log, "sibling");
    holder->addChild(self);
    holder->addChild(sibling);
    self->schedule(schedule_selector(Probe::tick));
    // A second entry on the same target, which must not run once the first has taken the node off
    // the stage.
    self->schedule(schedule_selector(Probe::other));
    sibling->schedule(schedule_selector(Probe::tick));
    self->onTick = [&] { holder->removeFromParent(); };
    AutoreleasePool::current()->drain(); // the scene holds the last reference to everything below
    td.step(0.1f);
    // The running callback kept its node until it returned; nothing of the subtree ran afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"tick self", "dead sibling", "dead self"}));
    td.step(0.1f);
    // Another frame adds nothing, so no entry of the destroyed nodes was left behind.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SchedulerTest, DestroyingAnotherTargetInACallbackSkipsIt) {
    Probe* killer = add("killer");
    Probe* victim = add("victim");
    killer->schedule(schedule_selector(Probe::tick));
    victim->scheduleUpdateWithPriority(10);
    victim->schedule(schedule_selector(Probe::tick));
    // Removed without cleanup, so cleanup does not take the callbacks away. The scene held the
    // last reference after the drain, so destruction itself has to end them.
    killer->onTick = [&] { victim->removeFromParentAndCleanup(false); };
    AutoreleasePool::current()->drain();
    td.step(0.1f);
    // The victim's update had already run, because updates come before selectors. Its tick was due
    // after the killer's and is skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"update victim", "tick killer", "dead victim"}));
}

TEST_F(SchedulerTest, TimeScaleStretchesTime) {
    Probe* p = add("p");
    p->schedule(schedule_selector(Probe::tick), 1.0f);
    td.director()->getScheduler()->setTimeScale(2.0f);
    td.step(0.5f);
    // Half a second of frame time counts as one: 0.5 * 2 reaches the interval of 1.0, and the
    // callback is given the scaled time.
    EXPECT_EQ(p->m_args, (std::vector<float>{1.0f}));
}

TEST_F(SchedulerTest, PlainObjectsCanBeTargets) {
    Scheduler* s = td.director()->getScheduler();
    Retained<Probe> p(Probe::create(nullptr, "p"));
    // Goes to the scheduler directly and passes false for paused, so the target ticks without
    // being in a scene.
    s->scheduleSelector(schedule_selector(Probe::tick), p, 0.0f, false);
    s->scheduleUpdateForTarget(p, 0, true);
    td.step(0.1f);
    EXPECT_EQ(p->m_args.size(), 1u);
    s->unscheduleAll();
    td.step(0.1f);
    // Still one: unscheduleAll() dropped the entry, so the second step calls nothing.
    EXPECT_EQ(p->m_args.size(), 1u);
}
