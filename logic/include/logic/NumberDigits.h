// The digits of NumberText: a double's 15 significant digits, rounded half
// up at the 16th digit of its correctly rounded 18-digit expansion.
#pragma once

namespace mergedemo {

// Room that the functions below need for their work.
inline constexpr int kDigitsRoom = 40;

// |value| is about 0.d1 d2 ... d15 x 10^exponent. digits points to d1 (never
// '0') inside the caller's buffer, at its start or one character further.
// count says how many digits are left once trailing zeros are dropped, from 1
// to 15.
//   1.5        -> "15", exponent 1
//   1/3        -> "333333333333333", exponent 0
//   1e15 - 0.5 -> "1", exponent 16 (rounded up into the next power of ten)
struct RoundedDigits {
    const char* digits;
    int count;
    int exponent;
};

// Both take a buffer of kDigitsRoom characters and write the digits there.

// For finite magnitude > 0. Values from 10^-7 to 10^15 are scaled into
// fifteen digits in double arithmetic wherever that decides the rounding on
// its own; the others, and those, go as DigitsFromExpansion. The result is
// always that of DigitsFromExpansion.
RoundedDigits DigitsOf(double magnitude, char* buffer);

// For finite magnitude > 0: the straightforward way, from the correctly
// rounded 18-digit expansion (ties to even), digits 17 and 18 taking no part.
// Computed exactly in integers, the same on every processor and C library.
RoundedDigits DigitsFromExpansion(double magnitude, char* buffer);

} // namespace mergedemo
