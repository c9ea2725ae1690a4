/*
 * Serves the system's time or a set one from state shared by the whole process, without locks. The
 * seed override is separate: setting or clearing one leaves the other as it was.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
bool g_set = false;
double g_time = 0.0;
bool g_seedSet = false;
long g_seed = 0;
} // namespace

double Clock::now() {
    if (g_set) return g_time;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

std::int64_t Clock::seconds() {
    // Rounds down rather than towards zero, so a set time of -0.5 gives -1, not 0.
    return static_cast<std::int64_t>(std::floor(now()));
}

void Clock::set(double seconds) {
    g_set = true;
    g_time = seconds;
}

void Clock::advance(double seconds) {
    if (g_set) g_time += seconds;
}

void Clock::useSystemTime() {
    g_set = false;
    g_time = 0.0;
}

bool Clock::isSet() {
    return g_set;
}

long Clock::timeSeed() { return g_seedSet ? g_seed : static_cast<long>(seconds()); }

void Clock::setSeed(long seed) {
    g_seedSet = true;
    g_seed = seed;
}

void Clock::clearSeed() {
    g_seedSet = false;
    g_seed = 0;
}

} // namespace engine
