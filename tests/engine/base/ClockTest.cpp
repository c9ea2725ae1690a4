/*
 * Checks the switch between system time and a set time, and the seed taken from the clock. The
 * clock's state is static, so tests that set it end with useSystemTime().
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

using engine::Clock;

TEST(ClockTest, ReadsTheSystemTimeUntilATimeIsSet) {
    Clock::useSystemTime();
    const std::int64_t system = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(Clock::seconds()), static_cast<double>(system), 2.0);
    Clock::advance(1000.0); // the system's time is not moved
    EXPECT_NEAR(static_cast<double>(Clock::seconds()), static_cast<double>(system), 2.0);
    EXPECT_FALSE(Clock::isSet());
}

TEST(ClockTest, ASetClockMovesOnlyWhenAdvanced) {
    Clock::set(2147483647.5); // past 2038 in 32 bits once advanced
    EXPECT_EQ(Clock::seconds(), 2147483647);
    // Fractions add up across calls: 2147483647.5 + 1/60 + 0.5 is about 2147483648.017, which
    // seconds() cuts to 2147483648.
    Clock::advance(1.0 / 60.0);
    Clock::advance(0.5);
    EXPECT_EQ(Clock::seconds(), 2147483648LL);
    EXPECT_TRUE(Clock::isSet());
    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isSet());
}

TEST(ClockTest, TheTimeSeedIsTheClocksSecondsUnlessASeedReplacesIt) {
    Clock::set(1767225600.75);
    EXPECT_EQ(Clock::timeSeed(), 1767225600L);
    Clock::setSeed(7);
    EXPECT_EQ(Clock::timeSeed(), 7L);
    Clock::advance(10);
    EXPECT_EQ(Clock::timeSeed(), 7L);
    // The advance made under the fixed seed still counted: 1767225610.75 gives 1767225610.
    Clock::clearSeed();
    EXPECT_EQ(Clock::timeSeed(), 1767225610L);
    Clock::useSystemTime();
}
