// NumberText scales values of ordinary size to their digits in double
// arithmetic, takes the others' from their exact expansion in integers,
// writes whole numbers directly and writes lines in place. Each of these is
// checked against the straightforward way here, and that way against the C
// library's printing of the 18 digits.
#include "logic/NumberDigits.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Bits.h"
#include "Seed.h"

#include "logic/Numbers.h"

using namespace mergedemo;

namespace {

struct Digits {
    std::string digits;
    int exponent;
    bool operator==(const Digits&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Digits& d)
{
    return out << d.digits << " e" << d.exponent;
}

// The digits as the header promises them: from the buffer's start or one
// character further, 1 to 15 of them, the first not '0'. NumberText writes
// its text around them on that promise.
Digits Checked(const RoundedDigits& r, const char* buffer, double magnitude)
{
    EXPECT_TRUE(r.digits == buffer || r.digits == buffer + 1) << "value=" << Bits(magnitude);
    EXPECT_TRUE(r.count >= 1 && r.count <= 15) << "value=" << Bits(magnitude) << " count=" << r.count;
    EXPECT_NE(r.digits[0], '0') << "value=" << Bits(magnitude);
    return {std::string(r.digits, r.count), r.exponent};
}

Digits Fast(double magnitude)
{
    char buffer[kDigitsRoom];
    return Checked(DigitsOf(magnitude, buffer), buffer, magnitude);
}

Digits Straight(double magnitude)
{
    char buffer[kDigitsRoom];
    return Checked(DigitsFromExpansion(magnitude, buffer), buffer, magnitude);
}

TEST(DigitsOf, ExamplesOfTheHeader)
{
    const struct {
        const char* name;
        double value;
        Digits expected;
    } cases[] = {
        {"1.5", 1.5, {"15", 1}},
        {"1/3", 1.0 / 3, {"333333333333333", 0}},
        {"10^15 - 0.5 rounds into the next power", 1e15 - 0.5, {"1", 16}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fast(c.value), c.expected) << c.name;
        EXPECT_EQ(Straight(c.value), c.expected) << c.name;
    }
}

// The 18-digit expansion as the C library prints it (correctly rounded, ties
// to even, in glibc and musl alike), rounded half up at the 16th digit: the
// slow way, written from the rule alone.
Digits FromPrintf(double magnitude)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17e", magnitude); // d.ddddddddddddddddde-xx
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 17);
    const int exponent = std::atoi(text + 20) + 1;
    std::string fifteen = digits.substr(0, 15);
    Digits result{fifteen, exponent};
    if (digits[15] >= '5') {
        int k = 14;
        while (k >= 0 && fifteen[k] == '9')
            fifteen[k--] = '0';
        if (k < 0)
            result = {"1", exponent + 1};
        else {
            ++fifteen[k];
            result = {fifteen, exponent};
        }
    }
    while (result.digits.size() > 1 && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

// Doubles of every size, and the awkward ones: where the 16th digit is a 5,
// powers of two and of ten, the ends of the range.
std::vector<double> Values(std::mt19937_64& generator)
{
    std::vector<double> values;

    // Every exponent alike, subnormals included.
    while (values.size() < 200000) {
        const double value = std::fabs(DoubleOf(generator()));
        if (std::isfinite(value) && value > 0)
            values.push_back(value);
    }
    // Sizes from 10^-7 to 10^15, which go by scaling, evenly in their
    // logarithm.
    std::uniform_real_distribution<double> logarithm(-7.5, 15.5);
    for (int k = 0; k < 100000; ++k)
        values.push_back(std::pow(10.0, logarithm(generator)));
    // Where the rounding is decided: 15 digits then a 5, and the doubles
    // around it, whose shortest texts end in 5 or come close to it; a third
    // of them at sizes that go by scaling.
    std::uniform_int_distribution<long long> fifteen(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> scale(-338, 293);
    std::uniform_int_distribution<int> ordinaryScale(-22, 0);
    for (int k = 0; k < 30000; ++k) {
        char text[40];
        std::snprintf(text, sizeof text, "%lld5e%d", fifteen(generator),
                      k % 3 == 0 ? ordinaryScale(generator) : scale(generator));
        double up = std::strtod(text, nullptr);
        double down = up;
        values.push_back(up);
        for (int step = 0; step < 3; ++step) {
            values.push_back(up = std::nextafter(up, HUGE_VAL));
            values.push_back(down = std::nextafter(down, 0.0));
        }
    }
    // Powers of two, which read back from a narrower range below than above,
    // and powers of ten, where the digits gain a place; each with neighbours.
    for (int e = -1074; e <= 1023; ++e) {
        const double power = std::ldexp(1.0, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)});
    }
    for (int e = -323; e <= 308; ++e) {
        const double power = std::pow(10.0, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)});
    }
    values.push_back(std::numeric_limits<double>::max());
    values.push_back(std::numeric_limits<double>::min());
    values.push_back(std::numeric_limits<double>::denorm_min());
    return values;
}

TEST(DigitsFromExpansion, AgreesWithTheCLibrary)
{
    const std::uint64_t seed = Seed();
    SCOPED_TRACE(testing::Message() << "seed=" << seed);
    std::mt19937_64 generator(seed);
    int failures = 0;
    for (const double value : Values(generator)) {
        if (std::isinf(value) || value == 0)
            continue;
        const Digits expected = FromPrintf(value);
        const Digits actual = Straight(value);
        if (actual != expected) {
            ADD_FAILURE() << "value=" << Bits(value) << " digits=" << actual << " printf=" << expected;
            if (++failures == 10)
                return;
        }
    }
}

TEST(DigitsOf, AgreesWithTheExpansion)
{
    const std::uint64_t seed = Seed();
    SCOPED_TRACE(testing::Message() << "seed=" << seed);
    std::mt19937_64 generator(seed);
    int failures = 0;
    for (const double value : Values(generator)) {
        if (std::isinf(value) || value == 0) // both take finite magnitudes above 0
            continue;
        const Digits expected = Straight(value);
        const Digits actual = Fast(value);
        if (actual != expected) {
            ADD_FAILURE() << "value=" << Bits(value) << " fast=" << actual << " straight=" << expected;
            if (++failures == 10)
                return;
        }
    }
}

TEST(NumberText, WholeNumbersAreTheirDigits)
{
    // Below 10^15 every whole number is its own 15-digit rounding.
    const std::uint64_t seed = Seed();
    SCOPED_TRACE(testing::Message() << "seed=" << seed);
    std::mt19937_64 generator(seed);
    std::vector<long long> numbers = {1, 9, 10, 98, 99, 100, 999999999999999, -1, -999999999999999};
    for (int digits = 1; digits <= 15; ++digits) {
        const long long top = static_cast<long long>(std::pow(10.0, digits)) - 1;
        std::uniform_int_distribution<long long> draw(-top, top);
        for (int k = 0; k < 2000; ++k)
            numbers.push_back(draw(generator));
    }
    for (const long long n : numbers)
        ASSERT_EQ(NumberText(static_cast<double>(n), ','), IntegerText(n)) << "n=" << n;
}

TEST(ResultLine, IsEachNumberTextFollowedByThreeBlanks)
{
    // The line is written in place with room for overrun; it must still be
    // exactly the texts one after another, up to 198 of the longest ones.
    const std::uint64_t seed = Seed();
    SCOPED_TRACE(testing::Message() << "seed=" << seed);
    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<int> length(0, 198);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int round = 0; round < 300; ++round) {
        std::vector<double> values(length(generator));
        for (double& value : values) {
            switch (kind(generator)) {
            case 0: value = static_cast<double>(generator() % 99); break;
            case 1: value = static_cast<double>(generator() % 1000) / 100; break;
            case 2: value = -std::numeric_limits<double>::max() / static_cast<double>(generator() | 1); break;
            default: {
                value = DoubleOf(generator());
                if (!std::isfinite(value))
                    value = -1.5e-300;
            }
            }
        }
        std::string expected;
        for (const double value : values)
            expected += NumberText(value, '.') + "   ";
        ASSERT_EQ(ResultLine(values, '.'), expected) << "round " << round;
    }
}

} // namespace
