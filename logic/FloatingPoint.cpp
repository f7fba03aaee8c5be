#include "logic/FloatingPoint.h"

#include <cstdint>

// The core's long double is the x87 extended format (Numbers.cpp refuses any
// other), so the x87 unit is the one to look at. The check is not left out
// elsewhere: a machine with another unit that still has a 64-bit long double
// would need its own check written first.
#if !(defined(__x86_64__) || defined(__i386__))
#error "the x87 precision check is written for x86 and x86-64 only"
#endif

namespace mergedemo {

namespace {

// Bits 8 and 9 of the control word: 00 24 bits, 10 53 bits, 11 64 bits (01
// is reserved).
constexpr std::uint16_t kPrecisionField = 0x0300;
constexpr std::uint16_t kExtended = 0x0300;

std::uint16_t ControlWord()
{
    std::uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

int Width(std::uint16_t word)
{
    switch (word & kPrecisionField) {
    case 0x0000: return 24;
    case 0x0200: return 53;
    case 0x0300: return 64;
    default: return 0; // reserved
    }
}

} // namespace

int X87Precision()
{
    return Width(ControlWord());
}

int RestoreX87Precision()
{
    const std::uint16_t word = ControlWord();
    if ((word & kPrecisionField) != kExtended) {
        const std::uint16_t restored = word | kExtended;
        __asm__ volatile("fldcw %0" : : "m"(restored));
    }
    return Width(word);
}

} // namespace mergedemo
