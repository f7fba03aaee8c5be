// The core's extended values as the x87 unit's long double and back, bit
// for bit: the reference that the tests, the fuzz targets and the
// benchmarks compare the type with on x86.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "logic/Extended.h"

static_assert(LDBL_MANT_DIG == 64, "the reference is the x87 unit's long double");

inline long double ToX87(mergedemo::Extended value)
{
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = value.Significand();
    const std::uint16_t signAndExponent = value.SignAndExponent();
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

inline mergedemo::Extended FromX87(long double x)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &x, sizeof x);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    return mergedemo::Extended::FromBits(signAndExponent, significand);
}
