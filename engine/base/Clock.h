#pragma once

#include <cstdint>

namespace engine {

// The wall-clock time the game reads (rate-us days, reminders, the random seed), in seconds since
// the epoch. It is the system's time unless a time was set: then it reads that time and moves
// only when advance() is called (the host advances it with each frame it drives), so a run with a
// set clock repeats exactly. GL thread only.
class Clock {
public:
    static double now();
    // now(), rounded down to whole seconds.
    static std::int64_t seconds();
    // From now on the clock reads `seconds` and moves only by advance().
    static void set(double seconds);
    // Moves a set clock on; the system's time is not moved.
    static void advance(double seconds);
    // Back to the system's time.
    static void useSystemTime();
    static bool isSet();

    // The seed of the game's random numbers at launch: the time (seconds()) unless a seed was
    // set, which then replaces it (a host's fixed seed).
    static long timeSeed();
    static void setSeed(long seed);
    static void clearSeed();
};

} // namespace engine
