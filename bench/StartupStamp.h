// The start-up probes print, when the drawing panel has been painted for the
// first time, the monotonic clock in nanoseconds and end at once. The paint
// benchmark starts them and takes the time from just before the start.
#pragma once

#include <time.h>
#include <unistd.h>

#include <cstdio>

inline long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

[[noreturn]] inline void StampFirstPaintAndEnd()
{
    std::printf("%lld\n", MonotonicNanoseconds());
    std::fflush(stdout);
    _exit(0);
}
