// Takes 8 bytes as a double and writes it with NumberText under both
// separators. The text must have the program's form (an optional "-", digits
// with at most one separator, an optional exponent, at most 15 significant
// digits), must be the value rounded to 15 digits (the C library's correctly
// rounded printf, except at a tie of digits 16 to 18, which rounds up), and
// must read back with ParseNumber to a double that gives the same text.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "Check.h"
#include "logic/Numbers.h"

using namespace mergedemo;

namespace {

// Compared by range, so the answer depends on no locale and holds for a char of any value, where
// std::isdigit must not be given a negative one.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The %a form gives the double exactly, so a failure can be reproduced from its message even
// though the 15 digits shown may stand for several doubles.
std::string Hex(double value)
{
    // The longest finite result, such as -0x1.fffffffffffffp+1023, takes 24 characters and a NUL.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

// Judges only the shape of the text, cutting it into sign, integer, fraction and exponent; whether
// the digits are the right ones is left to CheckDigits.
void CheckForm(std::string_view text, std::string_view context, double value, char separator)
{
    std::string_view rest = text;
    const bool negative = rest.starts_with('-');
    if (negative)
        rest.remove_prefix(1);
    Check(negative == (value < 0 && value != 0), "the sign is wrong", context);

    // Without a marker or a separator, find gives npos, and substr(0, npos) then takes the whole
    // of what is left.
    const std::size_t marker = rest.find('E');
    const std::string_view mantissa = rest.substr(0, marker);
    const std::size_t point = mantissa.find(separator);
    const std::string_view integer = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    Check(!integer.empty() && integer.find_first_not_of("0123456789") == std::string_view::npos,
          "the integer part is not digits", context);
    // Reads integer[0] only because the check before it has aborted on an empty integer part.
    Check(integer == "0" || integer[0] != '0', "the integer part has a leading zero", context);
    if (point != std::string_view::npos) {
        Check(!fraction.empty() && fraction.find_first_not_of("0123456789") == std::string_view::npos,
              "the fraction is not digits", context);
        Check(fraction.back() != '0', "the fraction ends in zero", context);
    }

    // Zeros at both ends do not count as significant: 0,00123 gives the digits 000123, first 3 and
    // last 5, hence 3 digits, and 1200 gives 2.
    const std::string digits = std::string(integer) + std::string(fraction);
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    if (first != std::string::npos)
        Check(last - first + 1 <= 15, "more than 15 significant digits", context);

    if (marker != std::string_view::npos) {
        std::string_view exponent = rest.substr(marker + 1);
        // Only a minus may precede the exponent's digits; a text such as 1E+20 fails the digit
        // test below.
        if (exponent.starts_with('-'))
            exponent.remove_prefix(1);
        Check(integer.size() == 1 && integer != "0", "scientific notation needs one leading digit", context);
        Check(!exponent.empty() && exponent[0] != '0' && IsDigit(exponent[0]) &&
                  exponent.find_first_not_of("0123456789") == std::string_view::npos,
              "the exponent is not digits without a leading zero", context);
    }
}

// The text's value, read by the C library with "." in place of the separator.
long double TextValue(std::string text, char separator)
{
    for (char& c : text)
        if (c == separator)
            c = '.';
    // strtold ignores whatever follows the number, so CheckForm has to run first to rule out
    // trailing characters.
    return std::strtold(text.c_str(), nullptr);
}

// The shown value comes as a long double because rounding to 15 digits can carry it past the
// largest double.
void CheckDigits(std::string_view text, std::string_view context, long double shown, double value)
{
    // Correctly rounded 15 and 18 significant digits of the exact value.
    char rounded15[64];
    char rounded18[64];
    std::snprintf(rounded15, sizeof rounded15, "%.14e", value);
    // The sign is dropped so that digits 16 to 18 are found at offsets 16 to 18 for negative
    // values too.
    std::snprintf(rounded18, sizeof rounded18, "%.17e", std::fabs(value));
    const long double expected = std::strtold(rounded15, nullptr);
    // d.dddddddddddddd|ddd: digits 16 to 18 follow the point and 14 digits.
    const bool tie = std::string_view(rounded18 + 16, 3) == "500";

    const long double magnitude = std::fabs(shown);
    Check(std::isfinite(shown), "the text does not read as a number", context);
    // For 100000000000000.5 the 18 digits end in 500 and printf rounds to the even
    // 100000000000000, so its result cannot serve here; the text must show 100000000000001, which
    // is above the value.
    if (tie)
        Check(magnitude > std::fabs(value), "a tie at digit 16 did not round up", context);
    else
        Check(static_cast<double>(shown) == static_cast<double>(expected),
              "the text is not the value rounded to 15 digits", context);

    // The limits apply to the rounded value: 999999999999999.875 becomes 10^15 at 15 digits and so
    // must be in scientific notation.
    const bool scientific = text.find('E') != std::string_view::npos;
    if (value != 0)
        Check(scientific == (magnitude < 1e-4L || magnitude >= 1e15L),
              "fixed notation outside 0.0001 to 10^15, or scientific inside", context);
}

// Compares texts, not doubles, since 15 digits need not lead back to the double the text came
// from.
void CheckReadBack(std::string_view text, std::string_view context, long double shown, char separator)
{
    try {
        const double again = StoreDouble(ParseNumber(text, separator));
        Check(NumberText(again, separator) == text, "the text does not read back to itself", context);
    } catch (const EOverflow&) {
        // The largest double rounds up to 1,79769313486232E308, which is beyond the double range,
        // so for such a text the overflow is the expected outcome.
        Check(std::fabs(shown) > DBL_MAX, "the text overflowed within the double range", context);
    } catch (...) {
        Fail("the text does not convert back", context);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Returning -1 tells libFuzzer to keep the input out of its corpus.
    if (size != sizeof(double))
        return -1;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return -1;

    const std::string comma = NumberText(value, ',');
    const std::string point = NumberText(value, '.');
    const std::string context = comma + " for " + Hex(value);
    std::string same = point;
    for (char& c : same)
        if (c == '.')
            c = ',';
    Check(same == comma, "the two separators give different texts", context);
    // True for negative zero as well, which must therefore show without a minus.
    if (value == 0) {
        Check(comma == "0", "a zero is not shown as 0", context);
        return 0;
    }

    for (const auto& [text, separator] : {std::pair{comma, ','}, std::pair{point, '.'}}) {
        const std::string where = text + " for " + Hex(value);
        CheckForm(text, where, value, separator);
        const long double shown = TextValue(text, separator);
        CheckDigits(text, where, shown, value);
        CheckReadBack(text, where, shown, separator);
    }
    return 0;
}
