// Powers of ten in extended precision, the same numbers on every C library.
#pragma once

namespace mergedemo {

// 10^power rounded once to the 64-bit significand of long double (to nearest,
// ties to even), for power >= 0; infinity above the extended range.
//   PowerOfTen(3) -> 1000   PowerOfTen(4932) -> about 1e4932   PowerOfTen(4933) -> inf
// Powers up to 10^27 are exact; the first call with a larger power fills a
// table of all of them (about 80 KB, a few milliseconds), later calls only
// read it.
long double PowerOfTen(long long power);

} // namespace mergedemo
