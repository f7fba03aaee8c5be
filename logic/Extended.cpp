#include "logic/Extended.h"

#include <cstring>
#include <utility>

#include "Wide.h"

namespace mergedemo {

namespace {

constexpr int kBias = 16383;
constexpr int kTopExponent = 0x7FFF; // infinities and NaNs
constexpr std::uint16_t kSign = 0x8000;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuiet = std::uint64_t{1} << 62;

// A finite value other than zero as significand * 2^exponent, the
// significand's top bit set.
struct Unpacked {
    std::uint64_t significand;
    int exponent;
};

Unpacked Unpack(std::uint16_t signAndExponent, std::uint64_t significand)
{
    const int biased = signAndExponent & kTopExponent;
    if (biased == 0) { // subnormal: the exponent of the smallest normals
        const int shift = LeadingZeros(significand);
        return {significand << shift, 1 - kBias - 63 - shift};
    }
    return {significand, biased - kBias - 63};
}

} // namespace

// Every operation ends here: hi (top bit set) and the 64 bits below it, lo,
// whose lowest bit also stands for any nonzero bits further down, make the
// exact magnitude hi * 2^exponent + lo * 2^(exponent - 64). It is rounded
// once to 64 bits, to nearest with ties to even, at the precision of a
// subnormal where the exponent lies below the normal range.
static Extended Pack(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo)
{
    const std::uint16_t sign = negative ? kSign : 0;
    int biased = exponent + kBias + 63;
    if (biased <= 0) {
        const int shift = 1 - biased;
        if (shift > 64) // below half the smallest subnormal
            return Extended::FromBits(sign, 0);
        if (shift == 64) {
            lo = hi | (lo != 0 ? 1 : 0);
            hi = 0;
        } else {
            const bool lost = (lo << (64 - shift)) != 0;
            lo = (hi << (64 - shift)) | (lo >> shift) | (lost ? 1 : 0);
            hi >>= shift;
        }
        biased = 0;
    }
    if (lo > kTop || (lo == kTop && (hi & 1) != 0)) {
        if (++hi == 0) {
            hi = kTop;
            ++biased;
        } else if (biased == 0 && (hi & kTop) != 0) {
            biased = 1; // a subnormal rounded up to the smallest normal
        }
    }
    if (biased >= kTopExponent)
        return Extended::FromBits(sign | kTopExponent, kTop);
    return Extended::FromBits(static_cast<std::uint16_t>(sign | biased), hi);
}

namespace {

// The x87 unit's default NaN, the result of an invalid operation.
Extended Invalid() { return Extended::FromBits(0xFFFF, kTop | kQuiet); }

// At least one of a and b is a NaN: that one, made quiet; of two, the one
// with the larger significand, and of two alike the positive one.
Extended PropagateNaN(Extended a, Extended b)
{
    Extended nan = a.IsNaN() ? a : b;
    if (a.IsNaN() && b.IsNaN()) {
        if (b.Significand() > a.Significand() || (b.Significand() == a.Significand() && !b.IsNegative()))
            nan = b;
    }
    return Extended::FromBits(nan.SignAndExponent(), nan.Significand() | kQuiet);
}

bool IsSpecial(Extended value) { return (value.SignAndExponent() & kTopExponent) == kTopExponent; }

} // namespace

Extended::Extended(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint16_t sign = (bits >> 63) != 0 ? kSign : 0;
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        // A signalling NaN is made quiet, as loading it does.
        *this = FromBits(sign | kTopExponent, fraction == 0 ? kTop : kTop | kQuiet | fraction << 11);
    } else if (biased == 0) {
        if (fraction == 0) {
            *this = FromBits(sign, 0);
        } else {
            // fraction * 2^-1074, a normal number here.
            const int shift = LeadingZeros(fraction);
            *this = FromBits(static_cast<std::uint16_t>(sign | (-1074 - shift + kBias + 63)), fraction << shift);
        }
    } else {
        *this = FromBits(static_cast<std::uint16_t>(sign | (biased - 1086 + kBias + 63)),
                         (fraction | std::uint64_t{1} << 52) << 11);
    }
}

Extended::Extended(int value)
{
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value)) : static_cast<std::uint64_t>(value);
    *this = Scaled(magnitude, 0);
    if (negative)
        *this = -*this;
}

Extended Extended::Scaled(std::uint64_t significand, int exponent)
{
    if (significand == 0)
        return Extended();
    const int shift = LeadingZeros(significand);
    return Pack(false, exponent - shift, significand << shift, 0);
}

Extended Extended::FromBits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return Extended(signAndExponent, significand);
}

Extended Extended::operator-() const
{
    return Extended(static_cast<std::uint16_t>(signAndExponent_ ^ kSign), significand_);
}

namespace {

// hi:lo shifted right by distance (0 or more) in 128 bits, any bit shifted
// out marked in the lowest one, so that a rounding below still sees it.
// hi:lo is not 0.
void ShiftRightMarkingLost(std::uint64_t& hi, std::uint64_t& lo, int distance)
{
    if (distance >= 128) {
        hi = 0;
        lo = 1;
    } else if (distance >= 64) {
        const bool lost = distance == 64 ? lo != 0 : ((hi << (128 - distance)) | lo) != 0;
        lo = (distance == 64 ? hi : hi >> (distance - 64)) | (lost ? 1 : 0);
        hi = 0;
    } else if (distance > 0) {
        const bool lost = (lo << (64 - distance)) != 0;
        lo = (hi << (64 - distance)) | (lo >> distance) | (lost ? 1 : 0);
        hi >>= distance;
    }
}

} // namespace

Extended operator+(Extended a, Extended b)
{
    if (IsSpecial(a) || IsSpecial(b)) {
        if (a.IsNaN() || b.IsNaN())
            return PropagateNaN(a, b);
        if (IsSpecial(a) && IsSpecial(b) && a.IsNegative() != b.IsNegative())
            return Invalid();
        return IsSpecial(a) ? a : b;
    }
    if (b.IsZero()) // -0 + -0 is -0, any other sum of zeros +0
        return a.IsZero() ? Extended::FromBits(a.SignAndExponent() & b.SignAndExponent() & kSign, 0) : a;
    if (a.IsZero())
        return b;

    Unpacked x = Unpack(a.SignAndExponent(), a.Significand());
    Unpacked y = Unpack(b.SignAndExponent(), b.Significand());
    bool negative = a.IsNegative();
    const bool subtract = a.IsNegative() != b.IsNegative();
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        std::swap(x, y);
        negative = b.IsNegative();
    }
    // Both significands times 2^63 in 128 bits, the smaller one shifted to
    // the larger one's exponent. Up to a shift of 63 nothing is lost; beyond,
    // the lost bits are marked in the lowest, and a difference cancels at
    // most one bit, so the rounding still sees them below its own bits.
    const std::uint64_t xHi = x.significand >> 1, xLo = x.significand << 63;
    std::uint64_t yHi = y.significand >> 1, yLo = y.significand << 63;
    ShiftRightMarkingLost(yHi, yLo, x.exponent - y.exponent);

    std::uint64_t hi, lo;
    if (!subtract) {
        lo = xLo + yLo;
        hi = xHi + yHi + (lo < xLo ? 1 : 0);
    } else {
        lo = xLo - yLo;
        hi = xHi - yHi - (xLo < yLo ? 1 : 0);
        if ((hi | lo) == 0)
            return Extended(); // an exact difference of zero is +0
    }
    const int shift = hi != 0 ? LeadingZeros(hi) : 64 + LeadingZeros(lo);
    if (shift >= 64) {
        hi = lo << (shift - 64);
        lo = 0;
    } else if (shift > 0) {
        hi = (hi << shift) | (lo >> (64 - shift));
        lo <<= shift;
    }
    return Pack(negative, x.exponent + 1 - shift, hi, lo);
}

Extended operator*(Extended a, Extended b)
{
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    if (a.IsInfinite() || b.IsInfinite()) {
        if (a.IsZero() || b.IsZero())
            return Invalid();
        return Extended::FromBits(negative ? kSign | kTopExponent : kTopExponent, kTop);
    }
    if (a.IsZero() || b.IsZero())
        return Extended::FromBits(negative ? kSign : 0, 0);

    const Unpacked x = Unpack(a.SignAndExponent(), a.Significand());
    const Unpacked y = Unpack(b.SignAndExponent(), b.Significand());
    U128 product = Wide::Multiply(x.significand, y.significand); // at least 2^126
    int exponent = x.exponent + y.exponent + 64;
    if ((product.hi & kTop) == 0) {
        product.hi = (product.hi << 1) | (product.lo >> 63);
        product.lo <<= 1;
        --exponent;
    }
    return Pack(negative, exponent, product.hi, product.lo);
}

Extended operator/(Extended a, Extended b)
{
    const bool negative = a.IsNegative() != b.IsNegative();
    const std::uint16_t sign = negative ? kSign : 0;
    if (a.IsNaN() || b.IsNaN())
        return PropagateNaN(a, b);
    if (a.IsInfinite())
        return b.IsInfinite() ? Invalid() : Extended::FromBits(sign | kTopExponent, kTop);
    if (b.IsInfinite())
        return Extended::FromBits(sign, 0);
    if (b.IsZero()) // division by zero: an infinity; 0 / 0 has no value
        return a.IsZero() ? Invalid() : Extended::FromBits(sign | kTopExponent, kTop);
    if (a.IsZero())
        return Extended::FromBits(sign, 0);

    const Unpacked x = Unpack(a.SignAndExponent(), a.Significand());
    const Unpacked y = Unpack(b.SignAndExponent(), b.Significand());
    // A dividend of 64 + 63 or 64 + 64 bits, so that the quotient has
    // exactly 64; the remainder then gives the bit below and whether any
    // other follows.
    std::uint64_t hi, lo;
    int exponent;
    if (x.significand >= y.significand) {
        hi = x.significand >> 1;
        lo = x.significand << 63;
        exponent = x.exponent - y.exponent - 63;
    } else {
        hi = x.significand;
        lo = 0;
        exponent = x.exponent - y.exponent - 64;
    }
    std::uint64_t remainder;
    const std::uint64_t quotient = Wide::Divide(hi, lo, y.significand, remainder);
    const bool half = remainder >= y.significand - remainder; // 2 * remainder >= divisor
    const bool beyond = half ? remainder != y.significand - remainder : remainder != 0;
    return Pack(negative, exponent, quotient, (half ? kTop : 0) | (beyond ? 1 : 0));
}

double Extended::ToDouble() const
{
    const std::uint64_t sign = IsNegative() ? kTop : 0;
    constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << 52;
    std::uint64_t bits;
    if (IsSpecial(*this)) {
        // A NaN keeps its top 52 bits below the integer bit and is made
        // quiet.
        constexpr std::uint64_t kQuietDouble = std::uint64_t{1} << 51;
        bits = sign | kInfinity | (IsNaN() ? ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1)) | kQuietDouble : 0);
    } else if (IsZero()) {
        bits = sign;
    } else {
        const Unpacked u = Unpack(signAndExponent_, significand_);
        const int biased = u.exponent + 1086; // of the double
        if (biased >= 0x7FF) {
            bits = sign | kInfinity;
        } else {
            // The bits that go: 11 for a normal double, more for a subnormal.
            const int shift = biased >= 1 ? 11 : 12 - biased;
            std::uint64_t kept = 0;
            if (shift < 64) {
                kept = u.significand >> shift;
                const std::uint64_t rest = u.significand & ((std::uint64_t{1} << shift) - 1);
                const std::uint64_t half = std::uint64_t{1} << (shift - 1);
                if (rest > half || (rest == half && (kept & 1) != 0))
                    ++kept;
            } else if (shift == 64) {
                kept = (u.significand << 1) != 0 ? 1 : 0; // above half the smallest subnormal
            }
            // The integer bit of a normal adds one to the exponent field, and
            // a carry out of the significand moves it on, up to infinity.
            bits = sign | (biased >= 1 ? (static_cast<std::uint64_t>(biased - 1) << 52) + kept : kept);
        }
    }
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace mergedemo
