#include "logic/Numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "logic/NumberDigits.h"
#include "logic/PowersOfTen.h"

namespace mergedemo {

// Texts are read and sums formed in the x87 extended format, whose 64-bit
// significand decides which double a text or a sum becomes. A compiler whose
// long double is a plain double (MSVC) or a quad would show other numbers.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the core needs long double with a 64-bit significand (GCC or Clang on x86, MinGW-w64 on Windows)");
// Doubles must be computed as doubles: the digits of NumberDigits.cpp rest on
// a product and a difference of doubles rounded once each to 53 bits, and a
// sum is rounded to a double once, where StoreDouble says. A 32-bit build
// whose double arithmetic runs on the x87 unit (FLT_EVAL_METHOD 2) would show
// other digits; there, build with -msse2 -mfpmath=sse.
static_assert(FLT_EVAL_METHOD == 0, "the core needs double arithmetic evaluated in double (FLT_EVAL_METHOD 0)");

namespace {

// "'text' tail", appended in place: GCC 12 at -O3 warns falsely (-Wrestrict)
// on the insert behind "'" + std::string(text).
std::string Quoted(std::string_view text, std::string_view tail)
{
    std::string message;
    message.reserve(text.size() + tail.size() + 2);
    message += '\'';
    message += text;
    message += '\'';
    message += tail;
    return message;
}

} // namespace

EConvertError EConvertError::Integer(std::string_view text)
{
    return EConvertError(Quoted(text, " is not a valid integer value"));
}

EConvertError EConvertError::FloatingPoint(std::string_view text)
{
    return EConvertError(Quoted(text, " is not a valid floating point value"));
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-1,79769313486232E-308" is the longest text, 22 characters. The writing
// below copies digits 16 at a time, so it may write past the end of a text,
// though never farther than kNumberTextRoom characters from its start.
constexpr std::size_t kLongestNumberText = 22;
constexpr std::size_t kNumberTextRoom = 48;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
constexpr char kZeros[] = "0000000000000000";

// Sixteen characters from from to to; both have the room.
void Copy16(char* to, const char* from) { std::memcpy(to, from, 16); }

// The decimal digits of value, which is below 10^15.
char* WriteWhole(char* out, std::uint64_t value)
{
    int count = 1;
    for (std::uint64_t bound = 10; count < 15 && value >= bound; bound *= 10)
        ++count;
    char* p = out + count;
    while (value >= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (value % 100), 2);
        value /= 100;
    }
    if (value >= 10)
        std::memcpy(p - 2, kDigitPairs + 2 * value, 2);
    else
        p[-1] = static_cast<char>('0' + value);
    return out + count;
}

// Writes NumberText(value, separator) to out, which has kNumberTextRoom
// characters of room, and returns the end of the text. NumberText and
// ResultLine both write through here, so a line is built without a string
// per number.
char* WriteNumberText(char* out, double value, char separator)
{
    if (value == 0) {
        *out = '0';
        return out + 1;
    }
    if (std::isnan(value)) {
        std::memcpy(out, "NAN", 3);
        return out + 3;
    }
    // Signs are as likely one way as the other in a line; no branch on them.
    *out = '-';
    out += std::signbit(value) ? 1 : 0;
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        std::memcpy(out, "INF", 3);
        return out + 3;
    }
    // Whole numbers below 10^15, all the random run makes, are their own text.
    if (magnitude < 1e15 && magnitude >= 1) {
        const auto whole = static_cast<std::uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude)
            return WriteWhole(out, whole);
    }

    // The digits are made in place, right where the text goes: in
    // scientific notation, the notation of most doubles, they then stay
    // where they are, and only the separator and the exponent are written.
    static_assert(kNumberTextRoom >= kDigitsRoom + 1);
    const RoundedDigits rounded = DigitsOf(magnitude, out);
    const char* const d = rounded.digits; // 16 characters readable from here
    const int count = rounded.count;
    const int exponent = rounded.exponent;
    char head[16];
    char tail[16];

    if (exponent >= 1 && exponent <= 15) {
        std::memcpy(head, d, 16);
        if (count <= exponent) {
            std::memcpy(out, head, 16);
            Copy16(out + count, kZeros);
            return out + exponent;
        }
        std::memcpy(tail, d + exponent, 16);
        std::memcpy(out, head, 16);
        out += exponent;
        *out++ = separator;
        std::memcpy(out, tail, 16);
        return out + count - exponent;
    }
    if (exponent <= 0 && exponent >= -3) {
        std::memcpy(head, d, 16);
        out[0] = '0';
        out[1] = separator;
        std::memcpy(out + 2, kZeros, 4);
        out += 2 - exponent;
        std::memcpy(out, head, 16);
        return out + count;
    }
    // d is out or out + 1; the digits after the first stand from out + 2.
    out[0] = d[0];
    if (count > 1) {
        out[1] = separator;
        out += count + 1;
    } else {
        out += 1;
    }
    *out++ = 'E';
    int shown = exponent - 1;
    *out = '-';
    out += shown < 0 ? 1 : 0;
    shown = shown < 0 ? -shown : shown;
    // At most 324: one digit, or a pair with one digit before it or none.
    if (shown < 10) {
        *out++ = static_cast<char>('0' + shown);
        return out;
    }
    *out = static_cast<char>('0' + shown / 100);
    out += shown >= 100 ? 1 : 0;
    std::memcpy(out, kDigitPairs + 2 * (shown % 100), 2);
    out += 2;
    return out;
}

// value * 10^power in extended precision. Dividing by a positive power
// instead of multiplying by a negative one keeps short fractions exact up to
// the final rounding ("0,1" is 1 / 10, one rounding).
long double ScaleByPowerOfTen(long double value, long long power)
{
    if (value == 0)
        return value;
    if (power >= 0)
        return value * PowerOfTen(power);
    long long divisor = -power;
    // 10^4900 is still finite; larger divisors go in steps so that a long
    // integer part with a long fraction still lands on its true value.
    constexpr long long kStep = 4900;
    while (divisor > kStep && value != 0) {
        value /= 1e4900L;
        divisor -= kStep;
    }
    return value / PowerOfTen(divisor);
}

// Both grammars begin alike: blanks (the character 32 only), then at most
// one sign. Moves i past them and returns whether the sign was "-".
bool SkipBlanksAndSign(std::string_view text, std::size_t& i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return text[i++] == '-';
    return false;
}

} // namespace

std::string NumberText(double value, char separator)
{
    char buffer[kNumberTextRoom];
    return std::string(buffer, WriteNumberText(buffer, value, separator));
}

std::string IntegerText(long long value)
{
    return std::to_string(value);
}

std::int32_t ParseCount(std::string_view text)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    const bool negative = SkipBlanksAndSign(text, i);

    bool hexadecimal = false;
    if (i < size && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hexadecimal = true;
        ++i;
    } else if (i + 1 < size && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hexadecimal = true;
        i += 2;
    }

    const std::size_t firstDigit = i;
    if (hexadecimal) {
        std::uint32_t value = 0;
        int significant = 0;
        for (; i < size; ++i) {
            const char c = text[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else
                break;
            if (significant > 0 || digit != 0)
                ++significant;
            if (significant > 8)
                throw EConvertError::Integer(text);
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        if (i == firstDigit || i != size)
            throw EConvertError::Integer(text);
        // Two's complement: "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1.
        if (negative)
            value = 0u - value;
        return static_cast<std::int32_t>(value);
    }

    // One past the largest magnitude, so that no digit string overflows.
    constexpr long long kLimit = 2147483648LL;
    long long magnitude = 0;
    for (; i < size && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kLimit)
            throw EConvertError::Integer(text);
    }
    if (i == firstDigit || i != size)
        throw EConvertError::Integer(text);
    if (negative)
        return static_cast<std::int32_t>(-magnitude);
    if (magnitude == kLimit)
        throw EConvertError::Integer(text);
    return static_cast<std::int32_t>(magnitude);
}

long double ParseNumber(std::string_view text, char separator)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    const bool negative = SkipBlanksAndSign(text, i);

    long double value = 0;
    long long fractionDigits = 0;
    bool mantissa = false;
    for (; i < size && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        mantissa = true;
    }
    if (i < size && text[i] == separator) {
        mantissa = true;
        for (++i; i < size && IsDigit(text[i]); ++i) {
            value = value * 10 + (text[i] - '0');
            ++fractionDigits;
        }
    }
    if (!mantissa)
        throw EConvertError::FloatingPoint(text);

    long long exponent = 0;
    if (i < size && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // Digits are taken only while the exponent is below 500; the rest
        // stay unread and so fail the whole text.
        for (; i < size && IsDigit(text[i]) && exponent < 500; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < size && text[i] == ' ')
        ++i;
    if (i != size || std::isinf(value))
        throw EConvertError::FloatingPoint(text);

    value = ScaleByPowerOfTen(value, exponent - fractionDigits);
    if (std::isinf(value))
        throw EConvertError::FloatingPoint(text);
    return negative ? -value : value;
}

double StoreDouble(long double value)
{
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}

std::string ResultLine(std::span<const double> values, char separator)
{
    // Written in place, then cut to length; the room past the last text
    // takes the writing's overrun.
    std::string line(values.size() * (kLongestNumberText + 3) + kNumberTextRoom, '\0');
    char* const begin = line.data();
    char* out = begin;
    for (const double value : values) {
        out = WriteNumberText(out, value, separator);
        std::memcpy(out, "   ", 3);
        out += 3;
    }
    line.resize(static_cast<std::size_t>(out - begin));
    return line;
}

} // namespace mergedemo
