/*
 * Checks how a reminder is chosen and named: the bounds are read as integers from the language
 * table, a random number is scaled to an index between them, and the index is put into the keys of
 * title and text. The functions are static, but the bounds depend on the language loaded last, so
 * the tests that read them load a table first.
 */
#include "engine/base/AutoreleasePool.h"
#include "game/services/KrNotificationsSupport.h"
#include "tests/game/services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

using kerrow::KrNotificationsSupport;

TEST(KrNotificationsSupport, KeysOfAReminder) {
    engine::AutoreleasePoolScope pool;
    EXPECT_EQ(KrNotificationsSupport::getTitleForNotification(3)->getString(), "notifications/3/title");
    EXPECT_EQ(KrNotificationsSupport::getTextForNotification(3)->getString(), "notifications/3/text");
    // The index goes into the key as decimal text without a range check.
    EXPECT_EQ(KrNotificationsSupport::getTitleForNotification(-1)->getString(), "notifications/-1/title");
}

TEST(KrNotificationsSupport, IntegersFromTheTable) {
    struct Case {
        const char* language;
        const char* key;
        int value;
    };
    // Text that is no number gives 0, and so does a missing key.
    const Case cases[] = {
        {"en", "notifications/min_index", 1},
        {"en", "notifications/max_index", 3},
        {"en", "notifications/missing", 0},  // the key itself comes back: no number
        {"en", "", 0},
        {"xx", "notifications/min_index", 0},  // "seven"
        {"xx", "notifications/max_index", 0},  // empty
    };
    for (const Case& c : cases) {
        servicestest::loadLocalization(c.language);
        EXPECT_EQ(KrNotificationsSupport::getIntForKey(c.key), c.value) << c.language << " " << c.key;
    }
    EXPECT_EQ(KrNotificationsSupport::getIntForKey(nullptr), 0);
}

TEST(KrNotificationsSupport, IndexStaysBelowMax) {
    struct Case {
        float r;
        int min;
        int max;
        int index;
    };
    // The index is min plus the whole part of r times the range. For 1 to 5 the range is 4: 0.2499
    // gives 0.9996 and stays at 1, 0.25 gives exactly 1 and moves to 2. An r of 1 would reach max
    // and is held at max - 1. The INT_MIN to INT_MAX range does not fit an int, so the result
    // depends on wider arithmetic.
    const Case cases[] = {
        {0.0f, 1, 5, 1},
        {0.2499f, 1, 5, 1},
        {0.25f, 1, 5, 2},
        {0.99f, 1, 5, 4},
        {1.0f, 1, 5, 4},  // lrand48() near 2^31 rounds to 1 in single precision
        {1.0f, 0, 1, 0},
        {0.5f, 3, 3, 3},  // no range: min
        {0.5f, 5, 1, 5},
        {1.0f, INT_MIN, INT_MAX, INT_MAX - 1},
        {0.0f, INT_MIN, INT_MAX, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KrNotificationsSupport::getIndexForNotification(c.r, c.min, c.max), c.index)
            << c.r << " " << c.min << " " << c.max;
    }
}

TEST(KrNotificationsSupport, RandomIndicesCoverTheRange) {
    struct Case {
        const char* language;
        std::set<int> expected;
    };
    // The English bounds are 1 and 3. As max is left out, only 1 and 2 can be drawn.
    const Case cases[] = {
        {"en", {1, 2}},
        {"xx", {0}},  // neither bound is a number: every index is 0
    };
    for (const Case& c : cases) {
        servicestest::loadLocalization(c.language);
        srand48(7);
        std::set<int> drawn;
        for (int i = 0; i < 200; ++i) drawn.insert(KrNotificationsSupport::getRandomIndexForNotification());
        EXPECT_EQ(drawn, c.expected) << c.language;
    }
}
