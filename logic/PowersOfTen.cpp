#include "logic/PowersOfTen.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace mergedemo {

namespace {

// Powers of ten that the 64-bit significand holds exactly (5^27 < 2^64).
constexpr std::array<long double, 28> kExactPowers = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

constexpr int kLargestPower = std::numeric_limits<long double>::max_exponent10;

// limbs (32 bits each, least significant first, the top one not zero) times
// 2^scale, rounded once to 64 significant bits: by the bit below them (one
// half of their last place) and by whether any bit below that one is set.
long double RoundToExtended(const std::vector<std::uint32_t>& limbs, long long scale)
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
    return std::ldexp(static_cast<long double>(significand), shift + static_cast<int>(scale));
}

// 10^n = 5^n * 2^n, with 5^n held exactly as an integer and multiplied by 5
// from one power to the next. std::pow is not used: the C libraries differ in
// how closely powl comes to the true power (MinGW-w64's misses 10^500 by tens
// of units in the last place), and the texts read must be the same numbers
// everywhere.
std::vector<long double> BuildTable()
{
    std::vector<long double> table(kLargestPower + 1);
    std::vector<std::uint32_t> fivePower{1};
    for (int n = 0; n <= kLargestPower; ++n) {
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
        table[n] = n < static_cast<int>(kExactPowers.size()) ? kExactPowers[n] : RoundToExtended(fivePower, n);
    }
    return table;
}

} // namespace

long double PowerOfTen(long long power)
{
    if (power < static_cast<long long>(kExactPowers.size()))
        return kExactPowers[power];
    if (power > kLargestPower)
        return std::numeric_limits<long double>::infinity();
    // Computing 10^n afresh costs a multiplication of a number of n bits per
    // call; a text with an exponent of hundreds would then take longer to
    // read than in the C library.
    static const std::vector<long double> table = BuildTable();
    return table[power];
}

} // namespace mergedemo
