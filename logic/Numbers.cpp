#include "logic/Numbers.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "logic/NumberDigits.h"
#include "logic/PowersOfTen.h"
#include "Digits.h"

namespace mergedemo {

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

// "-1,79769313486232E-308" is the longest text, 22 characters.
constexpr std::size_t kLongestNumberText = 22;

// A number's text as it is written, never longer than the longest.
class TextBuffer {
public:
    void Put(char c) { chars_[size_++] = c; }
    void Put(std::string_view text)
    {
        std::memcpy(chars_ + size_, text.data(), text.size());
        size_ += text.size();
    }
    void PutZeros(int count)
    {
        std::memset(chars_ + size_, '0', static_cast<std::size_t>(count));
        size_ += static_cast<std::size_t>(count);
    }
    void PutDigits(std::uint64_t value, int count)
    {
        WriteDigits(chars_ + size_, value, count);
        size_ += static_cast<std::size_t>(count);
    }
    std::string_view Text() const { return {chars_, size_}; }

private:
    char chars_[kLongestNumberText];
    std::size_t size_ = 0;
};

// 1 <= |value| < 10^15, exponent digits: the first exponent digits, padded
// with zeros, then the separator and the rest where there is a rest.
//   "15", exponent 1 -> "1,5"   "3", exponent 2 -> "30"
void PutFixed(TextBuffer& out, const RoundedDigits& r, char separator)
{
    const std::string_view digits(r.digits, static_cast<std::size_t>(r.count));
    if (r.count <= r.exponent) {
        out.Put(digits);
        out.PutZeros(r.exponent - r.count);
        return;
    }
    out.Put(digits.substr(0, static_cast<std::size_t>(r.exponent)));
    out.Put(separator);
    out.Put(digits.substr(static_cast<std::size_t>(r.exponent)));
}

// 0.0001 <= |value| < 1: "0", the separator, -exponent zeros, the digits.
//   "15", exponent -2 -> "0,0015"
void PutSmall(TextBuffer& out, const RoundedDigits& r, char separator)
{
    out.Put('0');
    out.Put(separator);
    out.PutZeros(-r.exponent);
    out.Put(std::string_view(r.digits, static_cast<std::size_t>(r.count)));
}

// The first digit, the separator and the others where there are others, then
// "E", a "-" for a negative exponent, and its digits.
//   "15", exponent -6 -> "1,5E-7"   "1", exponent 16 -> "1E15"
void PutScientific(TextBuffer& out, const RoundedDigits& r, char separator)
{
    out.Put(r.digits[0]);
    if (r.count > 1) {
        out.Put(separator);
        out.Put(std::string_view(r.digits + 1, static_cast<std::size_t>(r.count - 1)));
    }
    out.Put('E');
    int shown = r.exponent - 1;
    if (shown < 0) {
        out.Put('-');
        shown = -shown;
    }
    out.PutDigits(static_cast<std::uint64_t>(shown), DigitCount(static_cast<std::uint64_t>(shown)));
}

// NumberText(value, separator). NumberText and ResultLine both write through
// here, so a line is built without a string per number.
void PutNumberText(TextBuffer& out, double value, char separator)
{
    if (value == 0) {
        out.Put('0');
        return;
    }
    if (std::isnan(value)) {
        out.Put("NAN");
        return;
    }
    if (std::signbit(value))
        out.Put('-');
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        out.Put("INF");
        return;
    }
    // Whole numbers below 10^15, all the random run makes, are their own text.
    if (magnitude >= 1 && magnitude < 1e15) {
        const auto whole = static_cast<std::uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude) {
            out.PutDigits(whole, DigitCount(whole));
            return;
        }
    }
    char buffer[kDigitsRoom];
    const RoundedDigits rounded = DigitsOf(magnitude, buffer);
    if (rounded.exponent >= 1 && rounded.exponent <= 15)
        PutFixed(out, rounded, separator);
    else if (rounded.exponent <= 0 && rounded.exponent >= -3)
        PutSmall(out, rounded, separator);
    else
        PutScientific(out, rounded, separator);
}

// value * 10^power in extended precision. Dividing by a positive power
// instead of multiplying by a negative one keeps short fractions exact up to
// the final rounding ("0,1" is 1 / 10, one rounding).
Extended ScaleByPowerOfTen(Extended value, long long power)
{
    if (value.IsZero())
        return value;
    if (power >= 0)
        return value * PowerOfTen(power);
    long long divisor = -power;
    // 10^4900 is still finite; larger divisors go in steps so that a long
    // integer part with a long fraction still lands on its true value.
    constexpr long long kStep = 4900;
    while (divisor > kStep && !value.IsZero()) {
        value = value / PowerOfTen(kStep);
        divisor -= kStep;
    }
    return value / PowerOfTen(divisor);
}

// The digits of a text, each taken in as value * 10 + digit. While the value
// stays below 2^64 each step is exact in extended precision, so it is summed
// as an integer; from the digit that would leave that range on, each step is
// two roundings, as the format makes them.
class DigitSum {
public:
    void Add(int digit)
    {
        if (!extended_) {
            constexpr std::uint64_t kLast = (UINT64_MAX - 9) / 10;
            if (whole_ <= kLast) {
                whole_ = whole_ * 10 + static_cast<std::uint64_t>(digit);
                return;
            }
            extended_ = true;
            value_ = Extended::Scaled(whole_, 0);
        }
        value_ = value_ * Extended(10) + Extended(digit);
    }
    Extended Value() const { return extended_ ? value_ : Extended::Scaled(whole_, 0); }

private:
    std::uint64_t whole_ = 0;
    bool extended_ = false;
    Extended value_;
};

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

// The digits of a hexadecimal count from text[i] to the end: at most 8
// significant ones, read as two's complement.
std::int32_t HexadecimalCount(std::string_view text, std::size_t i, bool negative)
{
    const std::size_t size = text.size();
    const std::size_t firstDigit = i;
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

// The decimal digits of a count from text[i] to the end, in the range of
// a 32-bit integer.
std::int32_t DecimalCount(std::string_view text, std::size_t i, bool negative)
{
    const std::size_t size = text.size();
    const std::size_t firstDigit = i;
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

// A number's exponent at text[i] ("E", "e", a sign and digits), with i
// moved past it; 0 where there is none.
long long Exponent(std::string_view text, std::size_t& i)
{
    const std::size_t size = text.size();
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
    return exponent;
}

} // namespace

std::string NumberText(double value, char separator)
{
    TextBuffer text;
    PutNumberText(text, value, separator);
    return std::string(text.Text());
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

    if (hexadecimal)
        return HexadecimalCount(text, i, negative);
    return DecimalCount(text, i, negative);
}

Extended ParseNumber(std::string_view text, char separator)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    const bool negative = SkipBlanksAndSign(text, i);

    DigitSum digits;
    long long fractionDigits = 0;
    bool mantissa = false;
    for (; i < size && IsDigit(text[i]); ++i) {
        digits.Add(text[i] - '0');
        mantissa = true;
    }
    if (i < size && text[i] == separator) {
        mantissa = true;
        for (++i; i < size && IsDigit(text[i]); ++i) {
            digits.Add(text[i] - '0');
            ++fractionDigits;
        }
    }
    if (!mantissa)
        throw EConvertError::FloatingPoint(text);

    const long long exponent = Exponent(text, i);
    while (i < size && text[i] == ' ')
        ++i;
    if (i != size)
        throw EConvertError::FloatingPoint(text);
    const Extended value = digits.Value();
    if (value.IsInfinite())
        throw EConvertError::FloatingPoint(text);

    const Extended scaled = ScaleByPowerOfTen(value, exponent - fractionDigits);
    if (scaled.IsInfinite())
        throw EConvertError::FloatingPoint(text);
    return negative ? -scaled : scaled;
}

double StoreDouble(Extended value)
{
    const double stored = value.ToDouble();
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}

std::string ResultLine(std::span<const double> values, char separator)
{
    std::string line;
    line.reserve(values.size() * (kLongestNumberText + 3));
    for (const double value : values) {
        TextBuffer text;
        PutNumberText(text, value, separator);
        line += text.Text();
        line += "   ";
    }
    return line;
}

} // namespace mergedemo
