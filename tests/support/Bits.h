// The bits of a double, or of an extended value, as hexadecimal, for failure
// messages that must tell apart values that print alike (0 and -0,
// neighbouring values).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "logic/Extended.h"

inline std::uint64_t BitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double DoubleOf(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline std::string Bits(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%016llx", static_cast<unsigned long long>(BitsOf(value)));
    return buffer;
}

// The sign and exponent, then the significand: "3fff:8000000000000000" is 1.
inline std::string Bits(mergedemo::Extended value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04x:%016llx", static_cast<unsigned>(value.SignAndExponent()),
                  static_cast<unsigned long long>(value.Significand()));
    return buffer;
}
