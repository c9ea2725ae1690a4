// The fan-out of life-cycle events to delegates, checked with probe delegates.
#include "app/KrApplication.h"
#include "app/KrApplicationDelegate.h"
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kerrow::KrApplication;
using kerrow::KrApplicationDelegate;

namespace {

using Log = std::vector<std::string>;

// Records every event it gets as "<name>.<event>".
class Probe : public KrApplicationDelegate {
public:
    // The log is held by reference: the probes of a test share the fixture's log, so the entries
    // of several probes stand in the order in which they were called.
    Probe(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    // The application object is shared between tests, while probes are locals of a test body.
    // Without this removal the next test's events would go to a destroyed probe.
    ~Probe() { KrApplication::getInstance()->removeDelegate(this); }
    void applicationWillResignActive() override { record("resign"); }
    void applicationDidBecomeActive() override { record("active"); }
    void applicationDidEnterBackground() override { record("background"); }
    void applicationWillEnterForeground() override { record("foreground"); }
    // Called on the next event it receives, once.
    KrApplicationDelegate* addOnNextEvent = nullptr;

private:
    void record(const char* event) {
        // Logged before the addition below, so a probe that adds another one still comes first in
        // the log.
        m_log.push_back(m_name + "." + event);
        if (addOnNextEvent != nullptr) {
            KrApplication::getInstance()->addDelegate(addOnNextEvent);
            addOnNextEvent = nullptr;
        }
    }
    std::string m_name;
    Log& m_log;
};

// Overrides nothing: every event reaches it and does nothing.
class Silent : public KrApplicationDelegate {};

// The log is a member of the fixture and so outlives the probes, which refer to it and are locals
// of the test bodies.
class KrApplicationTest : public testing::Test {
protected:
    KrApplication* app() { return KrApplication::getInstance(); }
    engine::AutoreleasePoolScope m_pool;
    Log m_log;
};

// Registered as the game registers its three services: game manager, sound manager, localisation.
TEST_F(KrApplicationTest, EveryEventReachesTheDelegatesInRegistrationOrder) {
    Probe gameManager("game", m_log), soundManager("sound", m_log), localization("localization", m_log);
    app()->addDelegate(&gameManager);
    app()->addDelegate(&soundManager);
    app()->addDelegate(&localization);
    struct Case {
        void (KrApplication::*event)();
        const char* name;
    };
    const Case cases[] = {{&KrApplication::applicationWillResignActive, "resign"},
                          {&KrApplication::applicationDidBecomeActive, "active"},
                          {&KrApplication::applicationDidEnterBackground, "background"},
                          {&KrApplication::applicationWillEnterForeground, "foreground"}};
    for (const Case& c : cases) {
        // Emptied for each event, so the comparison sees the three entries of this event alone.
        m_log.clear();
        (app()->*c.event)();
        const std::string e = c.name;
        EXPECT_EQ(m_log, (Log{"game." + e, "sound." + e, "localization." + e}));
    }
}

TEST_F(KrApplicationTest, AddingTwiceRegistersOnceAndRemovingAStrangerChangesNothing) {
    Probe a("a", m_log), b("b", m_log), stranger("stranger", m_log);
    app()->addDelegate(&a);
    // A second registration would show below as a second "a.resign".
    app()->addDelegate(&a);
    app()->addDelegate(&b);
    // Null is accepted and adds nothing; the event sent further down would otherwise be called on
    // it.
    app()->addDelegate(nullptr);
    EXPECT_TRUE(app()->containsDelegate(&a));
    EXPECT_FALSE(app()->containsDelegate(&stranger));
    EXPECT_FALSE(app()->containsDelegate(nullptr));
    // Removing what was not registered must leave a and b in place and in order.
    app()->removeDelegate(&stranger);
    app()->removeDelegate(nullptr);
    app()->applicationWillResignActive();
    EXPECT_EQ(m_log, (Log{"a.resign", "b.resign"}));

    m_log.clear();
    app()->removeDelegate(&a);
    EXPECT_FALSE(app()->containsDelegate(&a));
    app()->applicationWillResignActive();
    EXPECT_EQ(m_log, (Log{"b.resign"}));
    // Added again, it goes to the end.
    m_log.clear();
    app()->addDelegate(&a);
    app()->applicationDidBecomeActive();
    EXPECT_EQ(m_log, (Log{"b.active", "a.active"}));
}

TEST_F(KrApplicationTest, ADelegateAddedDuringAPassIsCalledInTheSamePass) {
    Probe first("first", m_log), late("late", m_log);
    // The probe called late is not registered itself: first adds it from inside the event, while
    // the pass over the delegates is running. The pass must therefore notice an addition at its
    // end.
    first.addOnNextEvent = &late;
    app()->addDelegate(&first);
    app()->applicationWillResignActive();
    EXPECT_EQ(m_log, (Log{"first.resign", "late.resign"}));
}

TEST_F(KrApplicationTest, ADelegateNeedsToOverrideOnlyWhatItUses) {
    Silent silent;
    Probe after("after", m_log);
    app()->addDelegate(&silent);
    app()->addDelegate(&after);
    app()->applicationDidEnterBackground();
    app()->applicationWillEnterForeground();
    EXPECT_EQ(m_log, (Log{"after.background", "after.foreground"}));
    // Silent has no destructor that takes it out, as Probe has, so this is done by hand before the
    // local object goes away.
    app()->removeDelegate(&silent);
}

} // namespace
