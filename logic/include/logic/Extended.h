// The extended precision in which the program reads texts and forms sums: a
// binary floating-point number with a 64-bit significand and a 15-bit
// exponent, each result rounded to nearest with ties to even. It holds the
// values of the x87 unit's 80-bit format and gives its results bit for bit,
// in integer arithmetic, on every processor:
//   Extended(1.0) + Extended::Scaled(1, -60)   -> 1 + 2^-60, exact
//   (Extended(1.0) / Extended(3)).ToDouble()   -> the double nearest 1/3
//   Extended::Scaled(1, 1100).ToDouble()       -> infinity (beyond the doubles)
// Finite values run from about 3.65e-4951 (subnormal) to 1.19e4932; beyond
// them a result is an infinity, below them a zero of its sign. 0 / 0,
// infinity - infinity, 0 * infinity and infinity / infinity give a NaN, and
// a NaN operand passes through, as on the x87 unit.
#pragma once

#include <cstdint>

namespace mergedemo {

class Extended {
public:
    // +0.
    constexpr Extended() = default;
    // Exact.
    explicit Extended(double value);
    explicit Extended(int value);
    // significand * 2^exponent, rounded once; exact for a value in range.
    static Extended Scaled(std::uint64_t significand, int exponent);
    // The x87 unit's 80 bits: the sign and the 15-bit biased exponent, and
    // the significand with its integer bit.
    static Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand);

    Extended operator-() const;
    friend Extended operator+(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);

    // Rounded once to the nearest double, ties to even: subnormal or zero
    // below the normal range, an infinity beyond the largest double.
    double ToDouble() const;

    bool IsZero() const { return (signAndExponent_ & 0x7FFF) == 0 && significand_ == 0; }
    bool IsInfinite() const { return (signAndExponent_ & 0x7FFF) == 0x7FFF && significand_ == kIntegerBit; }
    bool IsNaN() const { return (signAndExponent_ & 0x7FFF) == 0x7FFF && significand_ != kIntegerBit; }
    bool IsNegative() const { return (signAndExponent_ & 0x8000) != 0; }

    std::uint16_t SignAndExponent() const { return signAndExponent_; }
    std::uint64_t Significand() const { return significand_; }

private:
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    constexpr Extended(std::uint16_t signAndExponent, std::uint64_t significand)
        : significand_(significand), signAndExponent_(signAndExponent)
    {
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

} // namespace mergedemo
