// Decimal digits of whole numbers, two at a time, for the number texts.
#pragma once

#include <cstdint>
#include <cstring>

namespace mergedemo {

// Writes the count lowest decimal digits of value, leading zeros included,
// to out[0] ... out[count - 1].
//   WriteDigits(out, 42, 4) -> "0042"
inline void WriteDigits(char* out, std::uint64_t value, int count)
{
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char* p = out + count;
    while (p - out >= 2) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (value % 100), 2);
        value /= 100;
    }
    if (p != out)
        *--p = static_cast<char>('0' + value % 10);
}

// The number of decimal digits of value: 0 and 9 have one, 10 has two.
inline int DigitCount(std::uint64_t value)
{
    int count = 1;
    for (; value >= 10; value /= 10)
        ++count;
    return count;
}

} // namespace mergedemo
