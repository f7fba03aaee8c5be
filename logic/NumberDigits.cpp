#include "logic/NumberDigits.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "Digits.h"

namespace mergedemo {

namespace {

// The exponent after the 'e' that std::to_chars writes: a sign, then two
// digits, or three from 100 on.
int ReadExponent(const char* p, const char* end)
{
    int exponent = (p[1] - '0') * 10 + (p[2] - '0');
    if (end - p == 4)
        exponent = exponent * 10 + (p[3] - '0');
    return *p == '-' ? -exponent : exponent;
}

// The first 15 of the digits at d, with one unit added at the last place when
// up (carrying through nines; fifteen nines become "1" and the exponent grows
// by one), and without trailing zeros.
RoundedDigits Round(char* d, bool up, int exponent)
{
    if (!up) {
        int count = 15;
        while (count > 1 && d[count - 1] == '0')
            --count;
        return {d, count, exponent};
    }
    int k = 14;
    while (k >= 0 && d[k] == '9')
        --k;
    if (k < 0) {
        d[0] = '1';
        return {d, 1, exponent + 1};
    }
    ++d[k];
    return {d, k + 1, exponent};
}

// Powers of ten that doubles hold exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^k for k from -7 to 15, at index k + 7 (the negative ones rounded).
constexpr double kPowers[] = {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,
                              1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Values from 10^-7 to 10^15, most of what the program shows. Times 10^q
// (q from 0 to 21, exact as a double) the value lands between 10^14 and
// 10^15 as p, rounded once from the true product x. There a double's ulp is
// 1/64 to 1/8, so every half n + 1/2 is a double, and rounding to nearest
// never moves a number across a double: p and x lie on the same side of each
// half, or p is the half. The 18-digit expansion R is x rounded to a
// thousandth; it too stays on x's side of each half, or lands on it only if
// x lies within 1/2000 of it, and then p is the half as well, being nearer to
// it than half an ulp. So unless p is a half, R rounded half up is p's whole
// part, plus one when p lies above the half. Returns false where p is a half
// or the value's power of ten was misjudged.
bool Scaled(double magnitude, char* buffer, RoundedDigits& r)
{
    // floor(log10(2^e2)), exact for these exponents; |value| < 10^(decimal + 2).
    const int e2 = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
    int exponent = ((e2 * 78913) >> 18) + 1;
    if (magnitude >= kPowers[exponent + 7])
        ++exponent;
    const double product = magnitude * kExactPowers[15 - exponent];
    if (!(product >= 1e14 && product < 1e15))
        return false;
    auto whole = static_cast<std::uint64_t>(product);
    const double fraction = product - static_cast<double>(whole);
    if (fraction == 0.5)
        return false;
    if (fraction > 0.5 && ++whole == 1000000000000000) {
        whole = 100000000000000;
        ++exponent;
    }
    char* const d = buffer + 1;
    WriteDigits(d, whole, 15);
    int count = 15;
    while (d[count - 1] == '0')
        --count;
    r = {d, count, exponent};
    return true;
}

} // namespace

RoundedDigits DigitsFromExpansion(double magnitude, char* buffer)
{
    // d.ddddddddddddddddde[+-]x: 18 digits, the first before the point.
    const auto [end, ec] = std::to_chars(buffer, buffer + kDigitsRoom, magnitude,
                                         std::chars_format::scientific, 17);
    (void)ec; // the room always suffices
    const int exponent = ReadExponent(buffer + 20, end) + 1;
    buffer[1] = buffer[0]; // the digits in one run from buffer + 1
    // The 16th digit decides; the 17th and 18th take no part.
    return Round(buffer + 1, buffer[16] >= '5', exponent);
}

// Why the shortest text may stand in for the 18-digit expansion. Call S the
// shortest text's digits (k of them, never ending in 0) and R the 18-digit
// expansion, both as numbers, and count in units of the 18th digit of S. The
// half-up rounding to 15 digits changes its result only where a number
// crosses a point ddd...d500 of these units. R lies within 1/2 of the value,
// so where the value lies within d of S, R and S round alike when no such
// point lies within d + 1/2 of S.
// - k <= 15: S reads back to the value, so d is at most half an ulp, and the
//   ulp of a normal double is value / m, m its 53-bit significand: d <
//   10^18 / 2^53 < 112, while S, a multiple of 1000, is 500 from the nearest
//   point. Near 10^17, where R may have one digit more, d is below 12 and the
//   nearest point below (...999950) is 50 away.
// - k = 16 or 17: of the texts of k digits that read back, to_chars picks the
//   one nearest the value. Unless the value is a power of two, those that read
//   back lie symmetrically around it, so the nearest text of k digits of all,
//   within half a unit of its last digit, reads back and is S: d <= 5 for 17
//   digits, d <= 50 for 16. A 17th digit is never 0, so S is at least 10 from
//   a point; a 16th digit other than 5 puts S at least 100 from one. The
//   remaining cases, a 16-digit S ending in 5 and the powers of two (whose
//   range below reads back narrower than above), take the expansion.
// - Subnormals hold fewer bits than the bound needs and take the expansion.
RoundedDigits DigitsOf(double magnitude, char* buffer)
{
    if (magnitude >= 1e-7 && magnitude < 1e15) {
        RoundedDigits r;
        if (Scaled(magnitude, buffer, r))
            return r;
    }
    if (magnitude < std::numeric_limits<double>::min())
        return DigitsFromExpansion(magnitude, buffer);

    // d[.ddd...]e[+-]xx[x]
    const auto [end, ec] = std::to_chars(buffer, buffer + kDigitsRoom, magnitude,
                                         std::chars_format::scientific);
    (void)ec; // the room always suffices
    const char* const e = end[-4] == 'e' ? end - 4 : end - 5;
    const int exponent = ReadExponent(e + 1, end) + 1;
    if (e == buffer + 1)
        return {buffer, 1, exponent};
    buffer[1] = buffer[0]; // the digits in one run from buffer + 1
    char* const d = buffer + 1;
    const int count = static_cast<int>(e - d);
    if (count <= 15)
        return {d, count, exponent};

    const char sixteenth = d[15];
    const bool powerOfTwo = (std::bit_cast<std::uint64_t>(magnitude) & ((std::uint64_t{1} << 52) - 1)) == 0;
    if (powerOfTwo || (count == 16 && sixteenth == '5'))
        return DigitsFromExpansion(magnitude, buffer);
    return Round(d, sixteenth >= '5', exponent);
}

} // namespace mergedemo
