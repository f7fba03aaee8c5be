// The extended type against the x87 unit's long double, bit for bit, on
// random operands of the classes where a format's rounding shows: subnormal
// results, overflow, sums that cancel, ties at the 53rd and the 64th bit,
// huge and tiny exponents. Built for x86 only, the one processor that has
// the format. MERGE_DEMO_X87_PAIRS sets the pairs of each operation (a
// million by default); MERGE_DEMO_SEED repeats a run.
#include "logic/Extended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Bits.h"
#include "Seed.h"
#include "X87.h"

using namespace mergedemo;

namespace {

std::uint64_t Pairs()
{
    if (const char* given = std::getenv("MERGE_DEMO_X87_PAIRS"))
        return std::strtoull(given, nullptr, 10);
    return 1000000;
}

// Operands drawn class by class; every value is one the x87 unit itself
// could hold (the integer bit set exactly for the normal numbers).
class Operands {
public:
    explicit Operands(std::uint64_t seed) : generator_(seed) {}

    std::uint64_t Below(std::uint64_t n) { return generator_() % n; }

    std::uint64_t Significand()
    {
        std::uint64_t s = generator_() | (std::uint64_t{1} << 63);
        switch (Below(8)) {
        case 0: s &= ~std::uint64_t{0} << Below(64); break;        // trailing zeros
        case 1: s |= (std::uint64_t{1} << Below(64)) - 1; break;  // trailing ones
        case 2: s = (s & ~std::uint64_t{0x7FF}) | 0x400; break;   // a tie at the 53rd bit
        case 3: s = (s & ~std::uint64_t{0x7FF}) | (0x3FF + Below(3)); break;
        default: break;
        }
        return s;
    }

    // A value whose exponent lies near zero, near either end of the
    // extended range, in the double's subnormal range or at its overflow,
    // or anywhere.
    Extended Value()
    {
        const std::uint16_t sign = Below(2) == 0 ? 0 : 0x8000;
        int biased;
        switch (Below(8)) {
        case 0: biased = static_cast<int>(Below(70)); break;                    // extended subnormals
        case 1: biased = 0x7FFE - static_cast<int>(Below(70)); break;           // near the top
        case 2: biased = 16383 - 1074 - 64 + static_cast<int>(Below(80)); break; // double subnormals
        case 3: biased = 16383 + 1020 + static_cast<int>(Below(8)); break;      // double overflow
        case 4: biased = 16383 - 40 + static_cast<int>(Below(80)); break;
        default: biased = 1 + static_cast<int>(Below(0x7FFE)); break;
        }
        std::uint64_t significand = Significand();
        if (biased == 0)
            significand >>= 1 + Below(63);
        return Extended::FromBits(static_cast<std::uint16_t>(sign | biased), significand);
    }

    // A second operand near the first: the same exponent or a few apart,
    // and 63 to 66 apart, where the smaller one's bits meet the rounding.
    Extended Near(Extended a)
    {
        const int biased = a.SignAndExponent() & 0x7FFF;
        const int gaps[] = {0, 0, 1, 2, 3, 63, 64, 65, 66, 128};
        int other = biased - gaps[Below(10)] * (Below(2) == 0 ? 1 : -1);
        if (other < 1 || other > 0x7FFE)
            other = biased == 0 ? 1 : biased;
        std::uint64_t significand = Below(3) == 0 ? a.Significand() ^ (std::uint64_t{1} << Below(64)) : Significand();
        significand |= std::uint64_t{1} << 63;
        const std::uint16_t sign = Below(3) == 0 ? a.SignAndExponent() & 0x8000 : (a.SignAndExponent() & 0x8000) ^ 0x8000;
        return Extended::FromBits(static_cast<std::uint16_t>(sign | other), significand);
    }

    // Zeros, infinities and NaNs now and then.
    Extended Special(Extended usual)
    {
        switch (Below(64)) {
        case 0: return Extended::FromBits(Below(2) == 0 ? 0 : 0x8000, 0);
        case 1: return Extended::FromBits(Below(2) == 0 ? 0x7FFF : 0xFFFF, std::uint64_t{1} << 63);
        case 2: return Extended::FromBits(0x7FFF, (std::uint64_t{3} << 62) | (generator_() >> 2));
        case 3: // signalling
            return Extended::FromBits(0xFFFF, (std::uint64_t{1} << 63) | (generator_() >> 2) | 1);
        default: return usual;
        }
    }

    double Double()
    {
        std::uint64_t bits = generator_();
        switch (Below(4)) {
        case 0: bits &= 0x800FFFFFFFFFFFFF; break; // subnormal
        case 1: bits |= 0x7FF0000000000000; break; // infinity or NaN
        default: break;
        }
        return DoubleOf(bits);
    }

private:
    std::mt19937_64 generator_;
};

using Operation = std::function<void(Extended a, Extended b, Extended& mine, long double& x87)>;

void Compare(const char* name, bool near, const Operation& operation)
{
    const std::uint64_t seed = Seed();
    SCOPED_TRACE(testing::Message() << name << " seed=" << seed);
    Operands operands(seed);
    const std::uint64_t pairs = Pairs();
    int failures = 0;
    for (std::uint64_t k = 0; k < pairs; ++k) {
        const Extended a = operands.Special(operands.Value());
        const Extended b = operands.Special(near && operands.Below(2) == 0 ? operands.Near(a) : operands.Value());
        Extended mine;
        long double x87;
        operation(a, b, mine, x87);
        const Extended theirs = FromX87(x87);
        if (mine.SignAndExponent() != theirs.SignAndExponent() || mine.Significand() != theirs.Significand()) {
            ADD_FAILURE() << name << " a=" << Bits(a) << " b=" << Bits(b) << ": " << Bits(mine) << ", x87 "
                          << Bits(theirs);
            if (++failures == 10)
                return;
        }
    }
}

TEST(ExtendedAgainstX87, Sums)
{
    Compare("a + b", true, [](Extended a, Extended b, Extended& mine, long double& x87) {
        mine = a + b;
        x87 = ToX87(a) + ToX87(b);
    });
}

TEST(ExtendedAgainstX87, SumsOfNegations)
{
    Compare("-a + b", true, [](Extended a, Extended b, Extended& mine, long double& x87) {
        mine = -a + b;
        // Through memory, or the compiler forms b - a, which keeps a NaN's sign.
        volatile long double negated = -ToX87(a);
        x87 = negated + ToX87(b);
    });
}

TEST(ExtendedAgainstX87, Products)
{
    Compare("a * b", false, [](Extended a, Extended b, Extended& mine, long double& x87) {
        mine = a * b;
        x87 = ToX87(a) * ToX87(b);
    });
}

TEST(ExtendedAgainstX87, Quotients)
{
    Compare("a / b", true, [](Extended a, Extended b, Extended& mine, long double& x87) {
        mine = a / b;
        x87 = ToX87(a) / ToX87(b);
    });
}

TEST(ExtendedAgainstX87, NarrowingToDouble)
{
    // Compared as the doubles' bits, carried in an extended value.
    Compare("double(a)", false, [](Extended a, Extended, Extended& mine, long double& x87) {
        mine = Extended::Scaled(BitsOf(a.ToDouble()), 0);
        x87 = static_cast<long double>(BitsOf(static_cast<double>(ToX87(a))));
    });
}

TEST(ExtendedAgainstX87, DoublesAndScaledIntegers)
{
    const std::uint64_t seed = Seed();
    SCOPED_TRACE(testing::Message() << "seed=" << seed);
    Operands operands(seed);
    const std::uint64_t pairs = Pairs();
    int failures = 0;
    for (std::uint64_t k = 0; k < pairs; ++k) {
        const double value = operands.Double();
        const Extended loaded(value);
        const Extended theirs = FromX87(static_cast<long double>(value));
        // significand * 2^exponent across the whole range, subnormal and
        // beyond included.
        const std::uint64_t significand = operands.Significand() >> operands.Below(64);
        const int exponent = static_cast<int>(operands.Below(2 * 16500)) - 16500 - 63;
        const Extended scaled = Extended::Scaled(significand, exponent);
        const Extended scaledX87 = FromX87(std::ldexp(static_cast<long double>(significand), exponent));
        const bool same = loaded.SignAndExponent() == theirs.SignAndExponent() &&
                          loaded.Significand() == theirs.Significand() &&
                          scaled.SignAndExponent() == scaledX87.SignAndExponent() &&
                          scaled.Significand() == scaledX87.Significand();
        if (!same) {
            ADD_FAILURE() << "double " << Bits(value) << ": " << Bits(loaded) << ", x87 " << Bits(theirs) << "; "
                          << significand << " * 2^" << exponent << ": " << Bits(scaled) << ", x87 "
                          << Bits(scaledX87);
            if (++failures == 10)
                return;
        }
    }
}

} // namespace
