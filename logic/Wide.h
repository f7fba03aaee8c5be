// Unsigned 128-bit products and quotients for the extended type and the
// digits: unsigned __int128 where the compiler has it, 64-bit halves
// elsewhere (MSVC). Both paths are always compiled, so that a test can hold
// one against the other; Wide:: names the one the core uses.
#pragma once

#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(MERGE_DEMO_PORTABLE_WIDE)
#define MERGE_DEMO_HAS_INT128 1
#endif

namespace mergedemo {

struct U128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

// The number of leading zero bits of a value other than 0.
inline int LeadingZeros(std::uint64_t value)
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_clzll(value);
#else
    int count = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 63; (value & bit) == 0; bit >>= 1)
        ++count;
    return count;
#endif
}

namespace portable {

inline U128 Multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF)};
}

// (hi * 2^64 + lo) / divisor for a divisor with its top bit set and hi below
// it, so that the quotient fits in 64 bits; the remainder goes to remainder.
// Two steps of schoolbook division in 32-bit digits.
inline std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor, std::uint64_t& remainder)
{
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xFFFFFFFF;
    const std::uint64_t n1 = lo >> 32, n0 = lo & 0xFFFFFFFF;

    std::uint64_t q1 = hi / d1;
    std::uint64_t rest = hi - q1 * d1;
    while (q1 >= kBase || q1 * d0 > ((rest << 32) | n1)) {
        --q1;
        rest += d1;
        if (rest >= kBase)
            break;
    }
    const std::uint64_t partial = (hi << 32) + n1 - q1 * divisor; // below the divisor

    std::uint64_t q0 = partial / d1;
    rest = partial - q0 * d1;
    while (q0 >= kBase || q0 * d0 > ((rest << 32) | n0)) {
        --q0;
        rest += d1;
        if (rest >= kBase)
            break;
    }
    remainder = (partial << 32) + n0 - q0 * divisor;
    return (q1 << 32) | q0;
}

} // namespace portable

#ifdef MERGE_DEMO_HAS_INT128
namespace native {

__extension__ typedef unsigned __int128 UInt128; // GCC and Clang, not ISO C++

inline U128 Multiply(std::uint64_t a, std::uint64_t b)
{
    const UInt128 product = static_cast<UInt128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

inline std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor, std::uint64_t& remainder)
{
    const UInt128 dividend = static_cast<UInt128>(hi) << 64 | lo;
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    remainder = lo - quotient * divisor; // modulo 2^64, below the divisor
    return quotient;
}

} // namespace native
namespace Wide = native;
#else
namespace Wide = portable;
#endif

} // namespace mergedemo
