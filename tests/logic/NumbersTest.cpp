/*
 * Tests the conversions between numbers and the texts a user sees or types. A floating point text
 * is read in two steps: ParseNumber yields an Extended, and StoreDouble rounds that to a double. A
 * bad text therefore raises EConvertError in the first step, and a value that only a double cannot
 * hold raises EOverflow in the second. Tables of stored doubles are compared by their bits, so the
 * sign of zero and the last bit count. NumberText goes the other way, and one test feeds its texts
 * back through both steps.
 */
#include "logic/Numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Bits.h"
#include "logic/PowersOfTen.h"

using namespace mergedemo;

namespace {

struct TextCase {
    const char* name;
    double value;
    const char* text;
};

TEST(NumberText, WorkedExamplesWithComma)
{
    const double max = std::numeric_limits<double>::max();
    const TextCase cases[] = {
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "0"},
        {"one", 1.0, "1"},
        {"one and a half", 1.5, "1,5"},
        {"negative", -2.5, "-2,5"},
        {"0.1+0.1+0.1 is shown as 0,3", 0.1 + 0.1 + 0.1, "0,3"},
        {"one third", 1.0 / 3, "0,333333333333333"},
        {"two thirds round up", 2.0 / 3, "0,666666666666667"},
        {"10^14 in fixed notation", 1e14, "100000000000000"},
        {"10^15 - 0.5 rounds to 1E15", 1e15 - 0.5, "1E15"},
        {"10^14 + 0.5 rounds half up", 1e14 + 0.5, "100000000000001"},
        {"10^15 is scientific", 1e15, "1E15"},
        {"1.23456789012345678e17", 1.23456789012345678e17, "1,23456789012346E17"},
        {"0.001", 0.001, "0,001"},
        {"0.0001 is the smallest fixed", 0.0001, "0,0001"},
        {"0.000099 is scientific", 0.000099, "9,9E-5"},
        {"0.00001", 0.00001, "1E-5"},
        {"1.5e-7", 1.5e-7, "1,5E-7"},
        {"largest double", max, "1,79769313486232E308"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(NumberText(c.value, ','), c.text) << c.name << " bits=" << Bits(c.value);
}

// Rounding to 15 digits carries 0.00009999999999999995 up to 1E-4, and the notation is chosen
// after that carry, so it is fixed. 9.99999999999999e-5 has exactly 15 nines, nothing left to
// round, and stays scientific.
TEST(NumberText, EdgesOfTheForm)
{
    const TextCase cases[] = {
        {"15 digits stay fixed", 123456789012345.0, "123456789012345"},
        {"16 digits go scientific", 1234567890123456.0, "1,23456789012346E15"},
        {"largest 15-digit whole number", 999999999999999.0, "999999999999999"},
        {"fixed with fraction after padding-free digits", 12345.678, "12345,678"},
        {"trailing zeros of a whole number are padding", 98000.0, "98000"},
        {"rounding up carries into the notation change", 0.00009999999999999995, "0,0001"},
        {"15 nines below 1E-4 stay scientific", 9.99999999999999e-5, "9,99999999999999E-5"},
        {"carry through nines in fixed notation", 0.9999999999999999, "1"},
        {"digit 16 below 5 is dropped", 1.0000000000000004, "1"},
        {"negative scientific", -1.5e-7, "-1,5E-7"},
        {"negative largest", -std::numeric_limits<double>::max(), "-1,79769313486232E308"},
        {"smallest normal", std::numeric_limits<double>::min(), "2,2250738585072E-308"},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        {"exponent of three digits", 1e100, "1E100"},
        {"negative exponent of three digits", 1e-100, "1E-100"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(NumberText(c.value, ','), c.text) << c.name << " bits=" << Bits(c.value);
}

TEST(NumberText, SeparatorIsTheOneGiven)
{
    EXPECT_EQ(NumberText(1.5, '.'), "1.5");
    EXPECT_EQ(NumberText(0.0001, '.'), "0.0001");
    EXPECT_EQ(NumberText(-1.23456789012345678e17, '.'), "-1.23456789012346E17");
    EXPECT_EQ(NumberText(42.0, '.'), "42");
}

TEST(NumberText, NonFiniteValues)
{
    EXPECT_EQ(NumberText(std::numeric_limits<double>::infinity(), ','), "INF");
    EXPECT_EQ(NumberText(-std::numeric_limits<double>::infinity(), ','), "-INF");
    EXPECT_EQ(NumberText(std::numeric_limits<double>::quiet_NaN(), ','), "NAN");
}

TEST(IntegerText, PlainDigits)
{
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(98), "98");
    EXPECT_EQ(IntegerText(-5), "-5");
    // The magnitude 9223372036854775808 does not fit a long long, so negating this value before
    // taking its digits would overflow.
    EXPECT_EQ(IntegerText(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

struct CountCase {
    const char* text;
    std::int32_t value;
};

// A count is leading blanks, an optional sign, then decimal digits or a prefix ($, x, 0x in either
// case) with hexadecimal digits. Eight significant hexadecimal digits fill all 32 bits and are
// read as two's complement before the sign applies: $FFFFFFFF is -1, so -$FFFFFFFF is 1.
TEST(ParseCount, AcceptedTexts)
{
    const CountCase cases[] = {
        {"0", 0},
        {"99", 99},
        {"0099", 99},                  // leading zeros
        {"256", 256},
        {"   7", 7},                   // leading blanks
        {"+7", 7},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FF", 255},
        {"x10", 16},
        {"X10", 16},
        {"0x1f", 31},
        {"0XaB", 171},
        {" -$10", -16},
        {"$FFFFFFFF", -1},             // two's complement
        {"$80000000", -2147483647 - 1},
        {"-$FFFFFFFF", 1},
        {"$0000000001", 1},            // leading zeros are not significant
        {"00000000000000000000000042", 42},
    };
    for (const CountCase& c : cases) {
        // None of the expected values is -12345, so a call that throws and leaves value unset
        // fails the comparison too.
        std::int32_t value = -12345;
        EXPECT_NO_THROW(value = ParseCount(c.text)) << "text=" << c.text;
        EXPECT_EQ(value, c.value) << "text=" << c.text;
    }
}

// Blanks may lead a count but not trail it, while ParseNumber accepts them on both sides. Decimal
// digits are held to the signed range, so 2147483648 fails although $80000000 passes.
TEST(ParseCount, RejectedTextsCarryTheWholeText)
{
    const char* const cases[] = {
        "",             // empty
        " ",            // blanks only
        "5 ",           // nothing may follow the digits
        "\t5",          // only the blank is skipped
        "+",            // lone sign
        "+-1",          // two signs
        "--1",
        "1,5",
        "1.5",
        "12a3",
        "2147483648",   // one past the largest
        "-2147483649",  // one past the smallest
        "99999999999",  // eleven nines
        "$",            // prefix without digits
        "0x",
        "$100000000",   // nine significant hexadecimal digits
        "$G",
        "1E2",
        "$ 1",
        "\xD0\x9F",     // a Cyrillic letter
    };
    for (const char* text : cases) {
        try {
            const std::int32_t value = ParseCount(text);
            ADD_FAILURE() << "text='" << text << "' gave " << value;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

struct NumberCase {
    const char* text;
    double value;   // after StoreDouble
};

// Digits may be absent before the separator, after it or on both sides, and an E without digits
// counts as exponent 0. Values too small for a double become 0 without an error.
TEST(ParseNumber, AcceptedTextsWithComma)
{
    const NumberCase cases[] = {
        {"0,5", 0.5},
        {",", 0.0},               // a lone separator is 0
        {"5,", 5.0},
        {",5", 0.5},
        {" 5 ", 5.0},             // blanks on both sides
        {"+1", 1.0},
        {"-2,5", -2.5},
        {"1E", 1.0},              // exponent without digits
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {"1E-3", 0.001},
        {"2,5E-1", 0.25},
        {"0,1", 0.1},
        {"0,3", 0.3},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1E-400", 0.0},          // below the range becomes 0
        {"4,9E-324", 4.9406564584124654e-324},
        {"1,7976931348623157E308", std::numeric_limits<double>::max()},
        {"0000,0000", 0.0},
        {"1E0000000000005", 1e5}, // zeros keep the exponent below 500
    };
    for (const NumberCase& c : cases) {
        double value = -12345;
        EXPECT_NO_THROW(value = StoreDouble(ParseNumber(c.text, ','))) << "text=" << c.text;
        // Equal bits are stricter than ==: 1E-400 must give +0, and 0,1 must give the very double
        // the compiler makes of 0.1.
        EXPECT_EQ(Bits(value), Bits(c.value)) << "text=" << c.text;
    }
}

// 0.0 == -0.0 holds, so only signbit shows that the minus survives both steps. NumberText later
// drops it.
TEST(ParseNumber, SignOfZeroIsKept)
{
    EXPECT_TRUE(std::signbit(StoreDouble(ParseNumber("-0", ','))));
    EXPECT_FALSE(std::signbit(StoreDouble(ParseNumber("0", ','))));
}

TEST(ParseNumber, ExponentReadsWhileBelow500)
{
    // 500 is reached with the last digit, so the whole text is read; the value
    // is finite in extended precision and overflows only when stored.
    // 10^500 rounded once.
    const Extended large = ParseNumber("1E500", ',');
    EXPECT_EQ(Bits(large), Bits(PowerOfTen(500)));
    EXPECT_THROW(StoreDouble(large), EOverflow);
    // 10^-499 lies below the doubles, not below the extended range: times
    // 10^499 it is 1 again.
    const Extended small = ParseNumber("1E-499", ',');
    // A non-zero Extended here proves that the 0 checked next comes from StoreDouble's rounding,
    // not from parsing.
    EXPECT_FALSE(small.IsZero());
    EXPECT_EQ(StoreDouble(small), 0.0);
    EXPECT_EQ(StoreDouble(small * PowerOfTen(499)), 1.0);
}

TEST(ParseNumber, RejectedTextsCarryTheWholeText)
{
    // Exponent digits past the limit stay unread and make the text invalid: 1E5000 stops at 500
    // with a 0 left over, and 1,5E10000 goes on from 100 to 1000 and also leaves a 0. 1E4999 is
    // read whole, since 499 is still below 500, and fails because of its size.
    const char* const cases[] = {
        "",
        "-",            // lone sign
        " + ",
        "E5",           // exponent without digits before it
        "1,2,3",        // second separator
        "1.5",          // the other separator
        "1 000",        // thousands separator
        "\t5",          // tabs are not blanks
        "5\t",
        "INF",
        "NAN",
        "0x10",
        "$10",
        "1e--5",
        "1E5000",       // digits left unread at 500
        "1E4999",       // beyond the extended range
        "1,5E10000",
        "--1",
        "\xD0\x9F",
    };
    for (const char* text : cases) {
        try {
            const Extended value = ParseNumber(text, ',');
            ADD_FAILURE() << "text='" << text << "' gave " << Bits(value);
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

// The literal is split because \02 would be read as one octal escape, and the length 3 keeps the
// string constructor from stopping at the NUL.
TEST(ParseNumber, MessageKeepsAPastedNul)
{
    // A pasted text may hold a NUL; the message carries all of it, where a
    // C string would end at the NUL.
    const std::string text("1\0" "2", 3);
    try {
        ParseNumber(text, ',');
        ADD_FAILURE() << "a NUL converted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + text + "' is not a valid floating point value");
    }
}

TEST(ParseNumber, SeparatorIsTheOneGiven)
{
    EXPECT_EQ(StoreDouble(ParseNumber("1.5", '.')), 1.5);
    EXPECT_THROW(ParseNumber("1,5", '.'), EConvertError);
    EXPECT_EQ(StoreDouble(ParseNumber(".", '.')), 0.0);
}

TEST(ParseNumber, VeryLongTexts)
{
    // 10^4900 scaled by 10^-4920: the divisor alone lies beyond the extended
    // range, the result does not. 4900 roundings of the integer part allow a
    // few units in the last place.
    const std::string scaled = "1" + std::string(4900, '0') + "E-4920";
    // EXPECT_DOUBLE_EQ allows 4 units in the last place of a double. One rounding to 64 bits costs
    // at most 2^-64 of the value, so 4900 of them add up to about 1.2 times 2^-52, inside that
    // allowance.
    EXPECT_DOUBLE_EQ(StoreDouble(ParseNumber(scaled, ',')), 1e-20);

    const std::string tiny = "0," + std::string(10000, '0') + "1";
    EXPECT_EQ(StoreDouble(ParseNumber(tiny, ',')), 0.0);

    // This is just under 10^10000, too large even for an Extended, so ParseNumber itself fails.
    // 10^309 in the overflow test below still parses and fails only in StoreDouble.
    const std::string huge(10000, '9');
    try {
        ParseNumber(huge, ',');
        ADD_FAILURE() << "ten thousand nines converted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + huge + "' is not a valid floating point value");
    }
}

// The largest double as a 64-bit significand times 2^960: 53 ones, 11 zeros.
constexpr std::uint64_t kLargestSignificand = ((std::uint64_t{1} << 53) - 1) << 11;

// Going from 64 to 53 significant bits drops the low 11, so 0x400 there is exactly half a unit and
// 0x3FF just less. 0x8000000000000400 times 2^-63 is 1 + 2^-53, halfway between 1 and 1 + 2^-52,
// and goes to the even 1. With 0xC00 it is 1 + 3 * 2^-53 and goes up to 1 + 2^-51.
TEST(StoreDouble, RoundsOnceToTheNearestDouble)
{
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    // Extended::Scaled(m, e) is m times 2^e. The smallest subnormal is 2^-1074, so Scaled(1,
    // -1075) is half of it and Scaled(3, -1076) three quarters.
    const struct {
        const char* name;
        Extended value;
        double stored;
    } cases[] = {
        {"above the largest double by less than half a unit: the largest",
         Extended::Scaled(kLargestSignificand | 0x3FF, 960), max},
        {"the same, negative", -Extended::Scaled(kLargestSignificand | 0x3FF, 960), -max},
        {"a tie at the 53rd bit goes to the even neighbour, down", Extended::Scaled(0x8000000000000400, -63), 1.0},
        {"a tie at the 53rd bit goes to the even neighbour, up", Extended::Scaled(0x8000000000000C00, -63),
         1.0 + 0x1p-51},
        {"below the double range: 0", ParseNumber("1E-400", ','), 0.0},
        {"5E-324: the smallest subnormal", ParseNumber("5E-324", ','), tiny},
        {"half the smallest subnormal, a tie: 0, the even one", Extended::Scaled(1, -1075), 0.0},
        {"three quarters of it: the smallest subnormal", Extended::Scaled(3, -1076), tiny},
        {"negative below the range keeps its sign", -Extended::Scaled(1, -1100), -0.0},
    };
    for (const auto& c : cases) {
        double stored = -12345;
        EXPECT_NO_THROW(stored = StoreDouble(c.value)) << c.name;
        EXPECT_EQ(Bits(stored), Bits(c.stored)) << c.name << " value=" << Bits(c.value);
    }
}

// The largest double's significand is 53 ones and thus odd, so a tie rounds away from it to
// 2^1024, which no double holds. From that tie upwards StoreDouble throws instead of returning
// infinity.
TEST(StoreDouble, BeyondTheLargestDoubleOverflows)
{
    const std::string tooLarge = "1" + std::string(309, '0');
    Extended parsed;
    // The parse must succeed, because the failure tested here belongs to storing.
    ASSERT_NO_THROW(parsed = ParseNumber(tooLarge, ','));
    const struct {
        const char* name;
        Extended value;
    } cases[] = {
        {"1 and 309 zeros", parsed},
        {"-10^309", -PowerOfTen(309)},
        {"infinity", PowerOfTen(kLargestPowerOfTen + 1)},
        {"half a unit above the largest double: the tie rounds up to 2^1024",
         Extended::Scaled(kLargestSignificand | 0x400, 960)},
        {"the same, negative", -Extended::Scaled(kLargestSignificand | 0x400, 960)},
    };
    for (const auto& c : cases) {
        try {
            const double stored = StoreDouble(c.value);
            ADD_FAILURE() << c.name << " was stored as " << Bits(stored);
        } catch (const EOverflow& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow") << c.name;
        }
    }
}

TEST(NumberText, ReadsBackToItself)
{
    // The texts the program shows are texts a user can type back in.
    const double values[] = {0.1, 1.0 / 3, 2.0 / 3, 1e15, 1.5e-7, 0.000099, 12345.678,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(), -98.5};
    for (const double value : values) {
        const std::string text = NumberText(value, ',');
        // Texts are compared, not doubles, because 15 digits need not identify a double:
        // 0,333333333333333 reads back slightly below 1.0 / 3 but shows the same text.
        EXPECT_EQ(NumberText(StoreDouble(ParseNumber(text, ',')), ','), text) << "bits=" << Bits(value);
    }
    // The largest double's 15 digits round up past it, so its own text overflows.
    EXPECT_THROW(StoreDouble(ParseNumber(NumberText(std::numeric_limits<double>::max(), ','), ',')),
                 EOverflow);
}

// The blanks follow the last number as well, so a line ends in three blanks unless the list is
// empty.
TEST(ResultLine, EachNumberFollowedByThreeBlanks)
{
    const std::vector<double> values = {1, 1.5, 2};
    EXPECT_EQ(ResultLine(values, ','), "1   1,5   2   ");
    EXPECT_EQ(ResultLine(values, '.'), "1   1.5   2   ");
    const std::vector<double> one = {-0.0};
    EXPECT_EQ(ResultLine(one, ','), "0   ");
    EXPECT_EQ(ResultLine({}, ','), "");
}

} // namespace
