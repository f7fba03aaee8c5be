#include "logic/PowersOfTen.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mergedemo {

namespace {

// Powers of ten that the 64-bit significand holds exactly: 10^n = 5^n * 2^n
// and 5^27 < 2^64.
constexpr int kExactPowers = 28;

const std::array<Extended, kExactPowers>& ExactPowers()
{
    static const std::array<Extended, kExactPowers> powers = [] {
        std::array<Extended, kExactPowers> table;
        std::uint64_t fivePower = 1;
        for (int n = 0; n < kExactPowers; ++n, fivePower *= 5)
            table[n] = Extended::Scaled(fivePower, n);
        return table;
    }();
    return powers;
}

// limbs (32 bits each, least significant first, the top one not zero) times
// 2^scale, rounded once to 64 significant bits: by the bit below them (one
// half of their last place) and by whether any bit below that one is set.
Extended RoundToExtended(const std::vector<std::uint32_t>& limbs, long long scale)
{
    const auto bit = [&](long long k) { return (limbs[k / 32] >> (k % 32)) & 1u; };
    long long length = 32 * static_cast<long long>(limbs.size() - 1);
    for (std::uint32_t top = limbs.back(); top != 0; top >>= 1)
        ++length;
    std::uint64_t significand = 0;
    for (long long k = length - 1; k >= length - 64; --k)
        significand = significand << 1 | bit(k);
    const bool half = bit(length - 65) != 0;
    bool below = false;
    for (long long k = length - 66; k >= 0 && !below; --k)
        below = bit(k) != 0;
    int shift = static_cast<int>(length - 64);
    if (half && (below || (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++shift;
        }
    }
    return Extended::Scaled(significand, shift + static_cast<int>(scale));
}

// 10^n = 5^n * 2^n, with 5^n held exactly as an integer and multiplied by 5
// from one power to the next. std::pow is not used: the C libraries differ in
// how closely powl comes to the true power (MinGW-w64's misses 10^500 by tens
// of units in the last place), and the texts read must be the same numbers
// everywhere.
std::vector<Extended> BuildTable()
{
    std::vector<Extended> table(kLargestPowerOfTen + 1);
    std::vector<std::uint32_t> fivePower{1};
    for (int n = 0; n <= kLargestPowerOfTen; ++n) {
        if (n > 0) {
            std::uint64_t carry = 0;
            for (std::uint32_t& limb : fivePower) {
                const std::uint64_t product = std::uint64_t{limb} * 5 + carry;
                limb = static_cast<std::uint32_t>(product);
                carry = product >> 32;
            }
            if (carry != 0)
                fivePower.push_back(static_cast<std::uint32_t>(carry));
        }
        table[n] = n < kExactPowers ? ExactPowers()[n] : RoundToExtended(fivePower, n);
    }
    return table;
}

} // namespace

Extended PowerOfTen(long long power)
{
    if (power < kExactPowers)
        return ExactPowers()[power];
    if (power > kLargestPowerOfTen)
        return Extended::FromBits(0x7FFF, std::uint64_t{1} << 63);
    // Computing 10^n afresh costs a multiplication of a number of n bits per
    // call; a text with an exponent of hundreds would then take longer to
    // read than in the C library.
    static const std::vector<Extended> table = BuildTable();
    return table[power];
}

} // namespace mergedemo
