#include "logic/RandomRun.h"

#include <array>
#include <bitset>
#include <cstdint>

#include <gtest/gtest.h>

using namespace mergedemo;

namespace {

TEST(RandomDraws, SameSeedSameDraws)
{
    // The draws of a seed are the same on every standard library, so a run
    // can be told by its seed. These were worked out apart from this code,
    // from the Mersenne Twister's published definition (std::mt19937 seeded
    // with the seed) and the rejection rule of RandomRun.cpp.
    const struct {
        std::uint32_t seed;
        double draws[6]; // first 1, count 1, step 1, first 2, count 2, step 2
    } cases[] = {
        {0u, {98, 18, 56, 69, 52, 69}},
        {1u, {22, 14, 27, 77, 25, 1}},
        {123456789u, {73, 94, 69, 25, 24, 18}},
        {0xFFFFFFFFu, {90, 66, 44, 51, 39, 64}},
    };
    for (const auto& c : cases) {
        const auto groups = RandomDraws(c.seed);
        const double draws[6] = {groups[0].first, static_cast<double>(groups[0].count), groups[0].step,
                                 groups[1].first, static_cast<double>(groups[1].count), groups[1].step};
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(draws[d], c.draws[d]) << "seed=" << c.seed << " draw " << d;
    }
}

TEST(RandomDraws, WholeNumbersFrom0To98EachReached)
{
    // Over many seeds each of the six draws takes every value 0 to 98 and
    // never 99 or more.
    std::array<std::bitset<99>, 6> seen;
    for (std::uint32_t seed = 0; seed < 20000; ++seed) {
        const auto groups = RandomDraws(seed * 2654435761u);
        for (int g = 0; g < 2; ++g) {
            const double draws[] = {groups[g].first, static_cast<double>(groups[g].count), groups[g].step};
            for (int d = 0; d < 3; ++d) {
                const double v = draws[d];
                ASSERT_GE(v, 0) << "seed=" << seed;
                ASSERT_LE(v, 98) << "seed=" << seed;
                ASSERT_EQ(v, static_cast<int>(v)) << "seed=" << seed;
                seen[g * 3 + d].set(static_cast<std::size_t>(v));
            }
        }
    }
    for (int d = 0; d < 6; ++d)
        EXPECT_TRUE(seen[d].all()) << "draw " << d << " missed " << 99 - seen[d].count() << " values";
}

TEST(RandomDraws, DrawsAreNotTiedToEachOther)
{
    // Six independent draws agree with each other only by chance (1 in 99).
    int sameFirstAndStep = 0;
    int sameGroups = 0;
    for (std::uint32_t seed = 0; seed < 9900; ++seed) {
        const auto g = RandomDraws(seed);
        sameFirstAndStep += g[0].first == g[0].step;
        sameGroups += g[0].count == g[1].count;
    }
    EXPECT_LT(sameFirstAndStep, 200);
    EXPECT_LT(sameGroups, 200);
}

} // namespace
