// Number conversions of the program and the one-line text of an array.
//
// The decimal separator is always passed in; nothing here reads the locale.
// Errors are exceptions whose what() is the exact text the user is shown.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "logic/Exception.h"
#include "logic/Extended.h"

namespace mergedemo {

// A text that is not a number of the expected kind, e.g.
//   '1,2,3' is not a valid floating point value
//   '99999999999' is not a valid integer value
class EConvertError : public Exception {
public:
    using Exception::Exception;
    static EConvertError Integer(std::string_view text);
    static EConvertError FloatingPoint(std::string_view text);
};

// A value that does not fit into a 64-bit double: "Floating point overflow".
class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};

// The general form with 15 significant digits, rounded half up:
//   1.5 -> "1,5"   1.0/3 -> "0,333333333333333"   1e15 -> "1E15"
//   0.000099 -> "9,9E-5"   -2.5 -> "-2,5"   -0.0 -> "0"
//   1.23456789012345678e17 -> "1,23456789012346E17"
// Fixed notation for 0.0001 <= |rounded value| < 1e15, scientific otherwise.
std::string NumberText(double value, char separator);

// Plain decimal digits with a leading "-" for negative values: 98 -> "98".
std::string IntegerText(long long value);

// Blanks, at most one sign, then decimal digits in the signed 32-bit range
// ("0099" is 99) or a hexadecimal number after "$", "x", "X", "0x" or "0X"
// with at most 8 significant digits, taken as two's complement ("$FFFFFFFF"
// is -1). Nothing may follow the digits. Throws EConvertError.
std::int32_t ParseCount(std::string_view text);

// Blanks, an optional sign, digits with at most one separator (at least one
// digit or the separator), an optional exponent ("E" or "e", an optional sign,
// digits read while the exponent stays below 500), blanks. With ',':
//   "0,5" -> 0.5   "," -> 0   "5," -> 5   "1E" -> 1   " 5 " -> 5
//   "1.5", "1,2,3", "", "-", "E5", "INF" -> EConvertError
// Every digit is taken in as value * 10 + digit, each step rounded to the
// extended precision, and the whole scaled by the power of ten of the
// exponent less the fraction digits. The result is in extended precision;
// store it with StoreDouble:
//   double d = StoreDouble(ParseNumber(text, separator));
Extended ParseNumber(std::string_view text, char separator);

// Rounds to a 64-bit double once. Throws EOverflow where the value lies beyond
// the largest double; values below the range become 0 or subnormal.
double StoreDouble(Extended value);

// Each value's NumberText followed by three blanks: {1, 1.5} -> "1   1,5   ".
// No values give the empty text.
std::string ResultLine(std::span<const double> values, char separator);

} // namespace mergedemo
