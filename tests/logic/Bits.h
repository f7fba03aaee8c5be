// A double's bits as hexadecimal, for failure messages that must tell apart
// values that print alike (0 and -0, neighbouring doubles).
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string Bits(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return buffer;
}
