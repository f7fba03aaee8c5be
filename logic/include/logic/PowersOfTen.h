// Powers of ten in extended precision, the same numbers on every processor.
#pragma once

#include "logic/Extended.h"

namespace mergedemo {

// The largest power of ten within the extended range.
inline constexpr int kLargestPowerOfTen = 4932;

// 10^power rounded once to the 64-bit significand (to nearest, ties to
// even), for power >= 0; infinity above kLargestPowerOfTen.
//   PowerOfTen(3) -> 1000   PowerOfTen(4932) -> about 1e4932   PowerOfTen(4933) -> inf
// Powers up to 10^27 are exact; the first call with a larger power fills a
// table of all of them (about 80 KB, a few milliseconds), later calls only
// read it.
Extended PowerOfTen(long long power);

} // namespace mergedemo
