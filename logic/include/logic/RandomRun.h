// The random parameters of the random run.
#pragma once

#include <array>
#include <cstdint>

namespace mergedemo {

// One group's draws, each a whole number from 0 to 98.
struct RandomGroup {
    double first = 0;
    std::uint8_t count = 0;
    double step = 0;
};

// Six uniform draws from 0 to 98 made from one seed, in the order first
// element 1, count 1, step 1, first element 2, count 2, step 2. The same
// seed gives the same draws on every platform.
std::array<RandomGroup, 2> RandomDraws(std::uint32_t seed);

} // namespace mergedemo
