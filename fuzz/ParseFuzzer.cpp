// Reads the input as the text of a field and converts it as a count and as a
// number under both separators, the number then stored as a double. Each
// outcome is checked against a plainly written reference: the grammar as a
// few whole-text tests instead of one scanning loop, and the value as read
// by the C library's correctly rounded strtold.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "Check.h"
#include "X87.h"
#include "logic/Numbers.h"

using namespace mergedemo;

namespace {

// An empty text passes, so a caller that needs at least one digit must test for that itself.
bool AllOf(std::string_view text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// A text of zeros only becomes empty, which the callers read as the value 0.
std::string_view WithoutLeadingZeros(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

constexpr std::string_view kDecimalDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

// nullopt for a text that ParseCount must refuse.
std::optional<std::int32_t> ReferenceCount(std::string_view text)
{
    // For an empty or all-blank text find_first_not_of gives npos, and the minimum keeps
    // remove_prefix within the text. Trailing blanks stay and make the count invalid.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    bool negative = false;
    // Takes one sign only; in --5 the second minus is left for the digit test to refuse.
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // No text starts with two of these prefixes, so their order does not matter. A match always
    // returns from the loop, so a failed hexadecimal text is never tried as a decimal one.
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!text.starts_with(prefix))
            continue;
        const std::string_view digits = text.substr(prefix.size());
        if (digits.empty() || !AllOf(digits, kHexDigits))
            return std::nullopt;
        const std::string_view significant = WithoutLeadingZeros(digits);
        // Eight hexadecimal digits fill 32 bits. Leading zeros are free: $00000000FF has ten
        // digits but is 255.
        if (significant.size() > 8)
            return std::nullopt;
        const std::uint32_t value =
            significant.empty() ? 0 : std::stoul(std::string(significant), nullptr, 16);
        // Hexadecimal wraps instead of being refused: $FFFFFFFF is -1, and -$FFFFFFFF is 1. The
        // negation is done unsigned, where wrapping is defined.
        return static_cast<std::int32_t>(negative ? 0u - value : value);
    }
    if (text.empty() || !AllOf(text, kDecimalDigits))
        return std::nullopt;
    const std::string_view significant = WithoutLeadingZeros(text);
    // Ten digits fit a long long with room to spare, so stoll below cannot throw.
    if (significant.size() > 10)
        return std::nullopt;
    long long value = significant.empty() ? 0 : std::stoll(std::string(significant));
    if (negative)
        value = -value;
    // Tested after the sign is applied, since -2147483648 is valid while 2147483648 is not.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Either both sides accept the text with the same value or both refuse it. A failed Check aborts
// rather than throws, so the handlers here never swallow one.
void CheckCount(std::string_view text)
{
    const std::optional<std::int32_t> expected = ReferenceCount(text);
    try {
        const std::int32_t value = ParseCount(text);
        Check(expected.has_value(), "ParseCount accepted a text outside its grammar or range", text);
        Check(value == *expected, "ParseCount gave another value than the reference", text);
    } catch (const EConvertError& e) {
        Check(!expected.has_value(), "ParseCount refused a valid count", text);
        // The message must quote the text as entered, with its blanks and any NUL bytes.
        Check(SameMessage(e, "'" + std::string(text) + "' is not a valid integer value"),
              "ParseCount's message does not carry the text", text);
    } catch (...) {
        Fail("ParseCount threw something other than EConvertError", text);
    }
}

// A text that ParseNumber must accept, taken apart.
struct Decimal {
    bool negative = false;
    // The views point into the caller's text and are valid only as long as it is.
    std::string_view integer;
    std::string_view fraction;
    bool negativeExponent = false;
    // Held without leading zeros; empty stands for a missing exponent as well as for zero.
    std::string_view exponent;
};

std::optional<Decimal> ReferenceGrammar(std::string_view text, char separator)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    // Blanks are dropped at both ends, unlike in ReferenceCount, where trailing ones are refused.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    Decimal d;
    if (text.starts_with('+') || text.starts_with('-')) {
        d.negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Cuts at the first marker and, below, at the first separator; a second one of either ends up
    // among digits and fails AllOf.
    const std::size_t marker = text.find_first_of("Ee");
    const std::string_view mantissa = text.substr(0, marker);
    const std::size_t point = mantissa.find(separator);
    d.integer = mantissa.substr(0, point);
    if (point != std::string_view::npos)
        d.fraction = mantissa.substr(point + 1);
    // Only the mantissa as a whole must not be empty: 5 with a bare separator before or after it
    // is accepted, and so is a separator alone, as zero.
    if (mantissa.empty() || !AllOf(d.integer, kDecimalDigits) || !AllOf(d.fraction, kDecimalDigits))
        return std::nullopt;

    if (marker != std::string_view::npos) {
        std::string_view exponent = text.substr(marker + 1);
        if (exponent.starts_with('+') || exponent.starts_with('-')) {
            d.negativeExponent = exponent[0] == '-';
            exponent.remove_prefix(1);
        }
        // An exponent without digits passes, so 1E and 1E- both read as 1.
        if (!AllOf(exponent, kDecimalDigits))
            return std::nullopt;
        // Digits are read while the exponent is below 500: three significant
        // digits always, a fourth only after fewer than 500.
        d.exponent = WithoutLeadingZeros(exponent);
        // 4999 is read in full because 499 is below 500; for 5000 reading stops after 500 and the
        // last digit is left over, which makes the text invalid. Comparing as strings is sound
        // since both sides have three characters.
        const bool allRead = d.exponent.size() <= 3 ||
                             (d.exponent.size() == 4 && d.exponent.substr(0, 3) < "500");
        if (!allRead)
            return std::nullopt;
    }
    return d;
}

// For 18 digits this is 50 times 2^-63, about 5.4e-18.
long double RelativeTolerance(std::size_t significantDigits)
{
    // One rounding per digit accumulated, a few more for the scaling.
    return static_cast<long double>(significantDigits + 32) * std::ldexp(1.0L, -63);
}

// Within a relative 1e-14 of the largest double both storing and overflowing are accepted, because
// the parsed value and the reference may fall on different sides of the limit.
void CheckStore(std::string_view text, Extended parsed, long double reference, bool negative,
                long double tolerance)
{
    const long double max = DBL_MAX;
    const long double magnitude = std::fabs(reference);
    try {
        const double stored = StoreDouble(parsed);
        Check(magnitude < max * (1 + 1e-14L), "StoreDouble kept a value beyond the double range", text);
        const double expected = static_cast<double>(reference);
        // One step of the double grid is allowed on top of the tolerance: a tiny difference before
        // the narrowing can tip the result to the neighbouring double.
        const double ulp = std::nextafter(std::fabs(expected), INFINITY) - std::fabs(expected);
        Check(std::fabs(static_cast<long double>(stored) - expected) <= tolerance * magnitude + ulp,
              "StoreDouble is off the reference", text);
        // Comparison with 0 ignores the sign, so signbit checks it, also for a value too small for
        // a double that became zero.
        if (stored == 0)
            Check(std::signbit(stored) == negative, "a stored zero lost its sign", text);
    } catch (const EOverflow& e) {
        Check(magnitude > max * (1 - 1e-14L), "StoreDouble overflowed within the double range", text);
        Check(SameMessage(e, "Floating point overflow"), "the overflow has another message", text);
    } catch (...) {
        Fail("StoreDouble threw something other than EOverflow", text);
    }
}

// Sorts the text into must fail, must convert, or either, from its digits and exponent alone,
// before ParseNumber is called; only then is the value compared.
void CheckNumber(std::string_view text, char separator)
{
    const std::optional<Decimal> d = ReferenceGrammar(text, separator);

    // Where the value lies: 10^(order-1) <= |value| < 10^order, and how many
    // digits the accumulation carries.
    std::optional<long long> order;
    std::size_t significant = 0;
    std::string normalized;
    if (d) {
        const std::string digits = std::string(d->integer) + std::string(d->fraction);
        const std::size_t lead = digits.find_first_not_of('0');
        // The grammar lets at most four digits through, so stoll cannot overflow.
        long long exponent = d->exponent.empty() ? 0 : std::stoll(std::string(d->exponent));
        if (d->negativeExponent)
            exponent = -exponent;
        // For zero digits only, order stays empty and significant stays 0. Otherwise 12,5E3 has
        // order 2 - 0 + 3 = 5, as 12500 is below 10^5, and 0,004 has 1 - 3 + 0 = -2.
        if (lead != std::string::npos) {
            significant = digits.size() - lead;
            order = static_cast<long long>(d->integer.size()) - static_cast<long long>(lead) + exponent;
        }
        // Rewrites the text in the form strtold reads, filling empty parts with 0: -,5E2 under the
        // comma becomes -0.5e2.
        normalized = std::string(d->negative ? "-" : "") + (d->integer.empty() ? "0" : std::string(d->integer)) +
                     "." + (d->fraction.empty() ? "0" : std::string(d->fraction)) + "e" +
                     std::to_string(exponent);
    }
    // Beyond the extended range: the digits alone, or the scaled value.
    const bool mustFail = !d || significant >= 4934 || (order && *order >= 4934);
    // Leaves a gap to mustFail, 4933 digits or an order of 4932 or 4933, because the largest
    // extended value, about 1.19e4932, lies in there.
    const bool mustConvert = d && significant <= 4932 && (!order || *order <= 4931);

    Extended value;
    try {
        value = ParseNumber(text, separator);
        Check(!mustFail, "ParseNumber accepted a text outside its grammar or range", text);
    } catch (const EConvertError& e) {
        Check(!mustConvert, "ParseNumber refused a valid number", text);
        Check(SameMessage(e, "'" + std::string(text) + "' is not a valid floating point value"),
              "ParseNumber's message does not carry the text", text);
        // A refused text has left no value to compare.
        return;
    } catch (...) {
        Fail("ParseNumber threw something other than EConvertError", text);
    }
    if (!mustConvert)
        return; // at the edge of the extended range either outcome is sound

    const long double parsed = ToX87(value);
    errno = 0;
    const long double reference = std::strtold(normalized.c_str(), nullptr);
    const long double tolerance = RelativeTolerance(significant);
    if (!order) {
        Check(parsed == 0 && std::signbit(parsed) == d->negative, "a zero text is not a signed zero",
              text);
    } else if (*order >= -4900) {
        Check(std::fabs(parsed - reference) <= tolerance * std::fabs(reference),
              "ParseNumber is off the reference", text);
    } else {
        // Down here the format loses digits and finally reaches zero, so a relative tolerance
        // means nothing; only the size and the sign are checked.
        Check(std::fabs(parsed) <= 1e-4890L && std::signbit(parsed) == d->negative,
              "a value below the extended range is not a tiny value of its sign", text);
    }
    CheckStore(text, value, reference, d->negative, tolerance);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The length is passed along, so a NUL byte is part of the text and does not end it.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckCount(text);
    CheckNumber(text, ',');
    CheckNumber(text, '.');
    return 0;
}
