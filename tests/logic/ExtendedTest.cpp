// The extended type on its own: the header's examples, exact values, the
// rounding at the 64th bit, the edges of the range and the values without a
// number, and the 128-bit arithmetic under it on both of its paths.
#include "logic/Extended.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "Bits.h"
#include "Seed.h"
#include "../../logic/Wide.h"

using namespace mergedemo;

namespace {

// The significand's explicit integer bit, worth 2^63. A normal value, an infinity or a NaN has it
// set in the patterns below, and BothPathsAgree sets it to make a divisor at least 2^63.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// The exponent field is all ones and the significand is the integer bit alone; a further bit below
// it would make the pattern a NaN.
Extended Infinity() { return Extended::FromBits(0x7FFF, kTop); }

TEST(Extended, ExamplesOfTheHeader)
{
    // The last place of 1 is worth 2^-63, so 2^-60 lands three bits above it and shows as the
    // final 8. A double, whose last place at 1 is 2^-52, would lose it.
    const Extended sum = Extended(1.0) + Extended::Scaled(1, -60);
    EXPECT_EQ(Bits(sum), "3fff:8000000000000008");
    // The quotient is rounded twice, to 64 bits and then to 53, yet equals the double division:
    // the eleven bits dropped from ...aaab are 0x2ab, clearly below the half at 0x400, so the
    // first rounding cannot tip the second.
    EXPECT_EQ((Extended(1.0) / Extended(3)).ToDouble(), 1.0 / 3);
    // 2^1100 is finite in the extended range and becomes infinite only on narrowing, since doubles
    // end below 2^1024.
    EXPECT_EQ(Extended::Scaled(1, 1100).ToDouble(), std::numeric_limits<double>::infinity());
}

TEST(Extended, DoublesAndIntegersAreExact)
{
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -2.5,
                              0.1,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(),
                              -3 * std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    // Compared as bits, because == would accept 0 for -0.
    for (const double value : doubles)
        EXPECT_EQ(Bits(Extended(value).ToDouble()), Bits(value)) << "value=" << Bits(value);
    // The exponent field is biased by 16383 (0x3fff), so 1 = 2^0 shows the bias itself. For
    // 2^-1074 the field is 16383 - 1074 = 15309, or 0x3bcd.
    EXPECT_EQ(Bits(Extended(1.0)), "3fff:8000000000000000");
    EXPECT_EQ(Bits(Extended(-0.0)), "8000:0000000000000000");
    // The smallest subnormal double is 2^-1074, a normal extended value.
    EXPECT_EQ(Bits(Extended(std::numeric_limits<double>::denorm_min())), "3bcd:8000000000000000");

    // 10 is 1.25 * 2^3: exponent 0x3fff + 3 = 0x4002 and significand 1.25 * 2^63 =
    // 0xa000000000000000. A negative value adds 0x8000 to the first word, so -7 = -1.75 * 2^2
    // begins with c001. The smallest int is here because its magnitude, 2^31, does not fit in an
    // int.
    const struct {
        int value;
        const char* bits;
    } integers[] = {
        {0, "0000:0000000000000000"},
        {10, "4002:a000000000000000"},
        {-7, "c001:e000000000000000"},
        {std::numeric_limits<int>::min(), "c01e:8000000000000000"},
    };
    for (const auto& c : integers)
        EXPECT_EQ(Bits(Extended(c.value)), c.bits) << "value=" << c.value;
}

// Sums round to nearest, ties to even. The cases come in pairs around a tie, so that a lost low
// bit or a wrong tie rule changes the last digit. The place that counts depends on the result:
// just below 1 the step is 2^-64, half of the step above 1, which is why 1 - 2^-64 is exact while
// 1 + 2^-64 is a tie.
TEST(Extended, SumsRoundAtTheSixtyFourthBit)
{
    // All 64 bits are ones and the last place is worth 1, so adding one half is exactly a tie, and
    // rounding up carries through the whole significand into the next exponent, 403e to 403f.
    const Extended largest = Extended::Scaled(UINT64_MAX, 0); // 2^64 - 1
    const Extended half(0.5);
    const struct {
        const char* name;
        Extended sum;
        const char* bits;
    } cases[] = {
        {"2^64 - 1 + 1/2 is a tie: up to the even 2^64", largest + half, "403f:8000000000000000"},
        {"2^64 - 2 + 1/2 is a tie: down to the even 2^64 - 2", Extended::Scaled(UINT64_MAX - 1, 0) + half,
         "403e:fffffffffffffffe"},
        {"2^64 - 1 + 3/4 rounds up", largest + Extended(0.75), "403f:8000000000000000"},
        {"2^64 - 1 + 1/4 rounds down", largest + Extended(0.25), "403e:ffffffffffffffff"},
        {"1 + 2^-64 is a tie: down to 1", Extended(1.0) + Extended::Scaled(1, -64), "3fff:8000000000000000"},
        {"1 + 2^-64 + 2^-100: above the tie, up", Extended(1.0) + (Extended::Scaled(1, -64) + Extended::Scaled(1, -100)),
         "3fff:8000000000000001"},
        {"1 - 2^-64 stays exact", Extended(1.0) + -Extended::Scaled(1, -64), "3ffe:ffffffffffffffff"},
        {"1 - 2^-65 is a tie: up to the even 1", Extended(1.0) + -Extended::Scaled(1, -65), "3fff:8000000000000000"},
        {"x + -x is +0", Extended(0.1) + -Extended(0.1), "0000:0000000000000000"},
        {"-0 + -0 is -0", Extended(-0.0) + Extended(-0.0), "8000:0000000000000000"},
        {"-0 + 0 is +0", Extended(-0.0) + Extended(0.0), "0000:0000000000000000"},
        {"a step far below the last place leaves the sum", Extended(1.0) + Extended::Scaled(1, -200),
         "3fff:8000000000000000"},
        {"and far below, negative, leaves it too", Extended(1.0) + -Extended::Scaled(1, -200),
         "3fff:8000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bits(c.sum), c.bits) << c.name;
}

TEST(Extended, ProductsAndQuotients)
{
    const Extended three(3), ten(10);
    // The square of 2^64 - 1 is 2^128 - 2^65 + 1: its high word is 2^64 - 2 and its low word 1,
    // far below half, so the high word stands, with exponent 0x3fff + 127 = 0x407e. A zero result
    // still takes its sign from both operands, as 0 / -3 shows.
    const struct {
        const char* name;
        Extended result;
        const char* bits;
    } cases[] = {
        {"10 * 10", ten * ten, "4005:c800000000000000"},
        {"1 / 3 rounds down", Extended(1) / three, "3ffd:aaaaaaaaaaaaaaab"},
        {"2 / 3 rounds up", Extended(2) / three, "3ffe:aaaaaaaaaaaaaaab"},
        {"1 / 10", Extended(1) / ten, "3ffb:cccccccccccccccd"},
        {"-1 / 10", Extended(-1) / ten, "bffb:cccccccccccccccd"},
        {"(2^64 - 1)^2 rounds down, below 2^128", Extended::Scaled(UINT64_MAX, 0) * Extended::Scaled(UINT64_MAX, 0),
         "407e:fffffffffffffffe"},
        {"a negative zero times a positive number", Extended(-0.0) * three, "8000:0000000000000000"},
        {"0 / -3", Extended(0) / Extended(-3), "8000:0000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bits(c.result), c.bits) << c.name;
}

TEST(Extended, EdgesOfTheRange)
{
    // Subnormals share the exponent -16382 of the smallest normal, and their last place is 63 bits
    // lower: -16382 - 63 = -16445.
    const Extended smallest = Extended::FromBits(0, 1); // 2^-16445
    // Subnormal results round at the fixed place 2^-16445, not at their own 64th bit: 1.5 units is
    // a tie and goes to the even 2. In the product that reaches the normals, 2^63 - 1 units times
    // 1 + 2^-63 is 2^63 - 2^-63 units; rounding gives 2^63, which sets the integer bit, so the
    // exponent field must become 1.
    const struct {
        const char* name;
        Extended value;
        const char* bits;
    } cases[] = {
        {"the largest finite value", Extended::Scaled(UINT64_MAX, 16320), "7ffe:ffffffffffffffff"},
        {"2^16384 is beyond: infinity", Extended::Scaled(1, 16384), "7fff:8000000000000000"},
        {"twice the largest is infinity", Extended::Scaled(UINT64_MAX, 16320) * Extended(2), "7fff:8000000000000000"},
        {"the same, negative", -Extended::Scaled(UINT64_MAX, 16320) * Extended(2), "ffff:8000000000000000"},
        {"the smallest normal", Extended::Scaled(1, -16382), "0001:8000000000000000"},
        {"below it, subnormal", Extended::Scaled(1, -16383), "0000:4000000000000000"},
        {"the smallest subnormal", Extended::Scaled(1, -16445), "0000:0000000000000001"},
        {"half of it is a tie: 0", Extended::Scaled(1, -16446), "0000:0000000000000000"},
        {"three quarters of it: itself", Extended::Scaled(3, -16447), "0000:0000000000000001"},
        {"a subnormal product rounds at its own last place", smallest * Extended(1.5), "0000:0000000000000002"},
        {"subnormal sums are exact", smallest + smallest, "0000:0000000000000002"},
        {"a subnormal product rounded up into the normals",
         Extended::FromBits(0, 0x7FFFFFFFFFFFFFFF) * Extended::Scaled(0x8000000000000001, -63),
         "0001:8000000000000000"},
        {"below half the smallest: 0 of the sign", -smallest / Extended(3), "8000:0000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bits(c.value), c.bits) << c.name;
    EXPECT_TRUE(Extended::Scaled(1, 16384).IsInfinite());
    EXPECT_FALSE(Extended::Scaled(1, 16383).IsInfinite());
    EXPECT_TRUE(Extended::Scaled(1, -16446).IsZero());
    // The exponent field is 0 here as it is for zero, so IsZero has to look at the significand as
    // well.
    EXPECT_FALSE(smallest.IsZero());
}

TEST(Extended, ValuesWithoutANumber)
{
    // This NaN is positive and has the quiet bit alone, so a result that passes it on differs from
    // kDefault in the sign.
    const Extended one(1), zero(0), nan(std::numeric_limits<double>::quiet_NaN());
    // The x87 unit's default NaN: negative, the quiet bit alone.
    const char* const kDefault = "ffff:c000000000000000";
    // An invalid operation on numbers or infinities gives kDefault whatever the operands' signs,
    // while a NaN operand is passed on with its own sign and significand. With two NaNs the larger
    // significand wins, and between equal ones the positive, so the order of operands does not
    // matter. The signalling double's payload 1 moves up eleven bits to 0x800 when loaded, and the
    // quiet bit is added.
    const struct {
        const char* name;
        Extended result;
        const char* bits;
    } cases[] = {
        {"infinity - infinity", Infinity() + -Infinity(), kDefault},
        {"0 * infinity", zero * Infinity(), kDefault},
        {"0 / 0", zero / zero, kDefault},
        {"infinity / infinity", Infinity() / -Infinity(), kDefault},
        {"infinity + infinity", Infinity() + Infinity(), "7fff:8000000000000000"},
        {"1 / 0", one / zero, "7fff:8000000000000000"},
        {"-1 / 0", -one / zero, "ffff:8000000000000000"},
        {"1 / infinity", one / Infinity(), "0000:0000000000000000"},
        {"a NaN passes through a sum", nan + one, "7fff:c000000000000000"},
        {"and a product", one * -nan, "ffff:c000000000000000"},
        {"of two NaNs, the larger significand", Extended::FromBits(0x7FFF, 0xC000000000000001) / nan,
         "7fff:c000000000000001"},
        {"of two alike, the positive one", -nan + nan, "7fff:c000000000000000"},
        {"whichever comes first", nan * -nan, "7fff:c000000000000000"},
        {"a signalling NaN double is loaded quiet",
         Extended(DoubleOf(0x7FF0000000000001)), "7fff:c000000000000800"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bits(c.result), c.bits) << c.name;
    // A signalling NaN, which no operation makes, is made quiet as it goes.
    const Extended signalling = Extended::FromBits(0x7FFF, 0x8000000000000400);
    // The payload bit 0x400 lies below a double's last place and is cut off, not rounded, which
    // leaves the quiet bit alone.
    EXPECT_EQ(Bits(signalling.ToDouble()), "0x7ff8000000000000");
    EXPECT_EQ(Bits(signalling + one), "7fff:c000000000000400");
    // Once quieted, the signalling operand would have the larger significand, c000000000000400, so
    // this result shows that the larger-significand rule does not simply run on the quieted
    // values.
    EXPECT_EQ(Bits(signalling * nan), "7fff:c000000000000000") << "the quiet one goes on";
    EXPECT_TRUE(std::isnan((zero / zero).ToDouble()));
    EXPECT_EQ(Bits((zero / zero).ToDouble()), "0xfff8000000000000");
    EXPECT_TRUE((zero / zero).IsNaN());
    // A NaN has the same exponent field as infinity, so the two are told apart by the significand.
    EXPECT_FALSE((zero / zero).IsInfinite());
}

// Narrowing drops eleven bits, so half a unit is 0x400 and one unit 0x800. With 0xC00 the kept
// last bit is odd and the tie goes up to 0x1000, two units, or 2^-51.
TEST(Extended, NarrowingToDouble)
{
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    // 1 and the 64-bit significand's eleven bits below a double's last place.
    const struct {
        const char* name;
        Extended value;
        double stored;
    } cases[] = {
        {"below half a unit: down", Extended::Scaled(0x80000000000003FF, -63), 1.0},
        {"a tie, even below: down", Extended::Scaled(0x8000000000000400, -63), 1.0},
        {"above half a unit: up", Extended::Scaled(0x8000000000000401, -63), 1.0 + 0x1p-52},
        {"a tie, even above: up", Extended::Scaled(0x8000000000000C00, -63), 1.0 + 0x1p-51},
        {"a carry into the next power of two", Extended::Scaled(UINT64_MAX, -64), 1.0},
        {"the largest double", Extended(max), max},
        {"a tie above the largest: infinity", Extended::Scaled(0xFFFFFFFFFFFFFC00, 960),
         std::numeric_limits<double>::infinity()},
        {"a subnormal double rounds at its own last place", Extended::Scaled(3, -1075), 2 * tiny},
        {"a tie there goes to even", Extended::Scaled(5, -1075), 2 * tiny},
        {"half the smallest subnormal, a tie: 0", Extended::Scaled(1, -1075), 0.0},
        {"just above it: the smallest", Extended::Scaled(0x8000000000000001, -1138), tiny},
        {"the largest subnormal rounded up into the normals",
         Extended::Scaled((std::uint64_t{1} << 53) - 1, -1075), std::numeric_limits<double>::min()},
        {"far below: -0", -Extended::Scaled(1, -2000), -0.0},
        {"an extended subnormal: 0", Extended::FromBits(0, 1), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bits(c.value.ToDouble()), Bits(c.stored)) << c.name << " value=" << Bits(c.value);
}

#ifdef MERGE_DEMO_HAS_INT128
// Runs the portable and the native 128-bit routines on the same operands, where the build has
// both. Neither is taken as the reference: a failure says only that they differ.
TEST(Wide, BothPathsAgree)
{
    const std::uint64_t seed = Seed();
    // Puts the seed into any failure message, so that the same sequence of operands can be drawn
    // again.
    SCOPED_TRACE(testing::Message() << "seed=" << seed);
    std::mt19937_64 generator(seed);
    // Random words, and words of few bits or all but a few, where carries run.
    const auto word = [&] {
        const std::uint64_t r = generator();
        // Half of the draws keep the word as it is; a quarter shift it down to leave few bits, and
        // a quarter invert such a word, giving a run of leading ones.
        switch (generator() % 4) {
        case 0: return r >> (generator() % 64);
        case 1: return ~(r >> (generator() % 64));
        default: return r;
        }
    };
    for (int k = 0; k < 200000; ++k) {
        const std::uint64_t a = word(), b = word();
        const U128 p = portable::Multiply(a, b), n = native::Multiply(a, b);
        // ASSERT ends the test at the first mismatch, so one fault does not print up to 200000
        // messages.
        ASSERT_TRUE(p.hi == n.hi && p.lo == n.lo) << "a=" << a << " b=" << b;

        // The operands keep to a divisor with its top bit set and a high word below the divisor.
        // The second condition makes the quotient fit in 64 bits: with hi equal to the divisor it
        // would already be 2^64 or more.
        const std::uint64_t divisor = word() | kTop;
        const std::uint64_t hi = word() % divisor, lo = word();
        // Each Divide hands its remainder back through its last argument, so these are compared
        // only after both calls.
        std::uint64_t portableRest, nativeRest;
        const std::uint64_t q = portable::Divide(hi, lo, divisor, portableRest);
        ASSERT_EQ(q, native::Divide(hi, lo, divisor, nativeRest))
            << "hi=" << hi << " lo=" << lo << " divisor=" << divisor;
        ASSERT_EQ(portableRest, nativeRest) << "hi=" << hi << " lo=" << lo << " divisor=" << divisor;
    }
}
#endif

} // namespace
