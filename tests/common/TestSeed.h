// The seed of a random test: KVL_TEST_SEED when it is given (the older
// KVL_RANDOM_SEED is read too), else the test's own fixed seed, so that every
// run draws the same inputs unless asked otherwise. It is printed with how to
// replay the run, and recorded in the test's report.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

inline std::uint64_t TestSeed(std::uint64_t fixedSeed, const char* what)
{
    std::uint64_t seed = fixedSeed;
    for (const char* name : {"KVL_TEST_SEED", "KVL_RANDOM_SEED"}) {
        const char* text = std::getenv(name);
        if (text && *text) {
            seed = std::strtoull(text, nullptr, 10);
            break;
        }
    }
    std::cout << "[ seed     ] " << seed << " for " << what
              << "; replay with KVL_TEST_SEED=" << seed
              << (seed == fixedSeed ? " (the fixed seed)" : " (given)") << std::endl;
    testing::Test::RecordProperty("seed", std::to_string(seed));
    return seed;
}
