// The floating-point unit as the core needs it: long double sums and texts
// rounded to the x87 unit's 64-bit significand, doubles rounded as doubles.
#pragma once

namespace mergedemo {

// The significand width that the calling thread's x87 unit rounds its
// results to: 64 bits, or 53 or 24 after something in the process lowered
// the precision-control field (0 for the field's reserved setting). On
// Windows a DLL or a runtime can do that to the thread that loads it. At 53
// bits every long double sum of the core is a plain double sum, and texts
// read to other doubles.
int X87Precision();

// Sets the calling thread's x87 precision back to 64 bits when it is lower,
// leaving the rest of the control word as it is, and returns the width found:
// 64 when nothing had to be done. Call it at start-up on the thread that runs
// the core, and again after anything that may have loaded such a library.
//   if (const int found = RestoreX87Precision(); found != 64)
//       ... log that the precision was found at `found` bits and restored
int RestoreX87Precision();

} // namespace mergedemo
