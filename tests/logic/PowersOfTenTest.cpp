#include "logic/PowersOfTen.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Bits.h"

using namespace mergedemo;

namespace {

// 10^power from scratch: the exact integer 10^power, its top 64 bits and
// the rest, rounded to nearest with ties to even.
Extended ReferencePower(int power)
{
    std::vector<std::uint32_t> limbs{1};
    for (int k = 0; k < power; ++k) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * 10 + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    std::vector<bool> bits; // most significant first
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb)
        for (int k = 31; k >= 0; --k)
            bits.push_back((*limb >> k) & 1u);
    while (!bits.front())
        bits.erase(bits.begin());
    if (bits.size() <= 64) {
        std::uint64_t exact = 0;
        for (const bool b : bits)
            exact = exact * 2 + (b ? 1 : 0);
        return Extended::Scaled(exact, 0);
    }
    std::uint64_t top = 0;
    for (int k = 0; k < 64; ++k)
        top = top << 1 | (bits[k] ? 1 : 0);
    const bool half = bits[64];
    bool rest = false;
    for (std::size_t k = 65; k < bits.size(); ++k)
        rest = rest || bits[k];
    int exponent = static_cast<int>(bits.size()) - 64;
    if (half && (rest || (top & 1) != 0) && ++top == 0) {
        top = std::uint64_t{1} << 63;
        ++exponent;
    }
    return Extended::Scaled(top, exponent);
}

TEST(PowerOfTen, EveryPowerIsTheCorrectlyRoundedOne)
{
    // Compared by the bits with a reference that works from the exact
    // integer 10^n, one power at a time: every power up to 400, where the
    // texts of doubles lie, then every 37th, then the top of the range.
    constexpr int kLargest = kLargestPowerOfTen;
    std::vector<int> powers;
    for (int power = 0; power <= kLargest; power += power < 400 ? 1 : 37)
        powers.push_back(power);
    for (int power = kLargest - 5; power <= kLargest; ++power)
        powers.push_back(power);
    for (const int power : powers)
        ASSERT_EQ(Bits(PowerOfTen(power)), Bits(ReferencePower(power))) << "power=" << power;
}

TEST(PowerOfTen, BeyondTheRangeIsInfinite)
{
    EXPECT_TRUE(PowerOfTen(kLargestPowerOfTen + 1).IsInfinite());
    EXPECT_FALSE(PowerOfTen(kLargestPowerOfTen + 1).IsNegative());
    EXPECT_TRUE(PowerOfTen(100000).IsInfinite());
}

} // namespace
