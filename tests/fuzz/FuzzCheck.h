// The fuzz targets' invariant check: a broken invariant is reported with
// its condition and place, then stops the run as a crash, which libFuzzer
// keeps the input of.
#pragma once

#include <cstdio>

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);     \
            __builtin_trap();                                                                      \
        }                                                                                          \
    } while (0)
