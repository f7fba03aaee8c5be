// The extended type against the x87 unit's long double, bit for bit, on the
// operands that the fuzzer finds: 10 bytes for each of two values as the x87
// unit stores them, then one byte choosing the operation. Values that the
// x87 unit itself never makes (an integer bit that disagrees with the
// exponent) are passed over. Built for x86, where long double is that format.
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Check.h"
#include "X87.h"
#include "logic/Extended.h"

using mergedemo::Extended;

namespace {

bool Canonical(Extended value)
{
    const bool integerBit = (value.Significand() >> 63) != 0;
    return (value.SignAndExponent() & 0x7FFF) == 0 ? !integerBit : integerBit;
}

std::string Describe(const char* operation, Extended a, Extended b, Extended mine, Extended theirs)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s of %04x:%016llx and %04x:%016llx: %04x:%016llx, x87 %04x:%016llx",
                  operation, a.SignAndExponent(), static_cast<unsigned long long>(a.Significand()),
                  b.SignAndExponent(), static_cast<unsigned long long>(b.Significand()), mine.SignAndExponent(),
                  static_cast<unsigned long long>(mine.Significand()), theirs.SignAndExponent(),
                  static_cast<unsigned long long>(theirs.Significand()));
    return text;
}

void Same(const char* operation, Extended a, Extended b, Extended mine, long double x87)
{
    const Extended theirs = FromX87(x87);
    Check(mine.SignAndExponent() == theirs.SignAndExponent() && mine.Significand() == theirs.Significand(),
          "the extended type differs from the x87 unit", Describe(operation, a, b, mine, theirs));
}

Extended Read(const std::uint8_t* data)
{
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, data, 8);
    std::memcpy(&signAndExponent, data + 8, 2);
    return Extended::FromBits(signAndExponent, significand);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size != 21)
        return -1;
    const Extended a = Read(data), b = Read(data + 10);
    if (!Canonical(a) || !Canonical(b))
        return -1;
    // Through memory, so that the compiler forms each operation as written.
    volatile long double x = ToX87(a), y = ToX87(b);
    switch (data[20] % 5) {
    case 0: Same("sum", a, b, a + b, x + y); break;
    case 1: {
        volatile long double negated = -x;
        Same("sum with the first negated", a, b, -a + b, negated + y);
        break;
    }
    case 2: Same("product", a, b, a * b, x * y); break;
    case 3: Same("quotient", a, b, a / b, x / y); break;
    default: {
        const double mine = a.ToDouble();
        const double theirs = static_cast<double>(x);
        std::uint64_t m, t;
        std::memcpy(&m, &mine, 8);
        std::memcpy(&t, &theirs, 8);
        Check(m == t, "the narrowing to double differs from the x87 unit",
              Describe("double", a, b, Extended::Scaled(m, 0), Extended::Scaled(t, 0)));
    }
    }
    return 0;
}
