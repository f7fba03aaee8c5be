#include "logic/RandomRun.h"

#include <random>

namespace mergedemo {

namespace {

// Uniform in 0 to 98 by rejection, so that no value is favoured and the
// sequence depends on the standard Mersenne Twister alone (the standard's
// distributions differ between library vendors).
std::uint8_t Draw(std::mt19937& generator)
{
    constexpr std::uint64_t kValues = 99;
    constexpr std::uint64_t kRange = std::uint64_t{1} << 32;
    constexpr std::uint64_t kAccepted = kRange - kRange % kValues;
    for (;;) {
        const std::uint64_t r = generator();
        if (r < kAccepted)
            return static_cast<std::uint8_t>(r % kValues);
    }
}

} // namespace

std::array<RandomGroup, 2> RandomDraws(std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::array<RandomGroup, 2> groups;
    for (RandomGroup& group : groups) {
        group.first = Draw(generator);
        group.count = Draw(generator);
        group.step = Draw(generator);
    }
    return groups;
}

} // namespace mergedemo
