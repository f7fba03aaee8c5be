// The seed of a randomized test: a fresh one on every run, printed, so that a
// failing run can be repeated with MERGE_DEMO_SEED=n.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>

inline std::uint64_t Seed()
{
    std::uint64_t seed = std::random_device{}();
    if (const char* given = std::getenv("MERGE_DEMO_SEED"))
        seed = std::strtoull(given, nullptr, 10);
    std::cout << "seed=" << seed << " (MERGE_DEMO_SEED=" << seed << " repeats this run)\n";
    return seed;
}
