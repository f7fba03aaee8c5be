#include "logic/RandomRun.h"

#include <array>
#include <bitset>
#include <cstdint>

#include <gtest/gtest.h>

using namespace mergedemo;

namespace {

TEST(RandomDraws, SameSeedSameDraws)
{
    for (const std::uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 123456789u}) {
        const auto a = RandomDraws(seed);
        const auto b = RandomDraws(seed);
        for (int g = 0; g < 2; ++g) {
            EXPECT_EQ(a[g].first, b[g].first) << "seed=" << seed;
            EXPECT_EQ(a[g].count, b[g].count) << "seed=" << seed;
            EXPECT_EQ(a[g].step, b[g].step) << "seed=" << seed;
        }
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
