#include "logic/Numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "logic/PowersOfTen.h"

EConvertError EConvertError::Integer(std::string_view text)
{
    return EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

EConvertError EConvertError::FloatingPoint(std::string_view text)
{
    return EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kExpandedDigits = 18;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

} // namespace

std::string NumberText(double value, char separator)
{
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // The correctly rounded 18-digit expansion, d.ddddddddddddddddde[-]x.
    std::array<char, 40> buffer;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                         std::fabs(value), std::chars_format::scientific,
                                         kExpandedDigits - 1);
    (void)ec; // 40 characters always suffice

    std::array<char, kExpandedDigits> digits;
    digits[0] = buffer[0];
    for (int k = 1; k < kExpandedDigits; ++k)
        digits[k] = buffer[k + 1];
    const char* p = buffer.data() + kExpandedDigits + 2; // past the 'e'
    const bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int exponent = 0;
    for (; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    // The value is 0.d1d2...d18 * 10^decimalExponent.
    int decimalExponent = (negativeExponent ? -exponent : exponent) + 1;

    // Half up at the 16th digit; digits 17 and 18 take no part.
    if (digits[kSignificantDigits] >= '5') {
        int k = kSignificantDigits - 1;
        while (k >= 0 && digits[k] == '9')
            digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1';
            ++decimalExponent;
        }
    }
    int count = kSignificantDigits;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    std::string text;
    text.reserve(24);
    if (value < 0)
        text += '-';
    if (decimalExponent >= -3 && decimalExponent <= 15) {
        if (decimalExponent >= 1) {
            if (count <= decimalExponent) {
                text.append(digits.data(), count);
                text.append(decimalExponent - count, '0');
            } else {
                text.append(digits.data(), decimalExponent);
                text += separator;
                text.append(digits.data() + decimalExponent, count - decimalExponent);
            }
        } else {
            text += '0';
            text += separator;
            text.append(-decimalExponent, '0');
            text.append(digits.data(), count);
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += separator;
            text.append(digits.data() + 1, count - 1);
        }
        text += 'E';
        const int shown = decimalExponent - 1;
        if (shown < 0)
            text += '-';
        text += std::to_string(shown < 0 ? -shown : shown);
    }
    return text;
}

std::string IntegerText(long long value)
{
    return std::to_string(value);
}

std::int32_t ParseCount(std::string_view text)
{
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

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
    while (i < size && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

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
    std::string line;
    line.reserve(values.size() * 12);
    for (const double value : values) {
        line += NumberText(value, separator);
        line += "   ";
    }
    return line;
}
