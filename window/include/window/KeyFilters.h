// The character sets of the six fields' key filters: 256 bits, one for each
// 8-bit code (Windows-1251); a typed code outside the field's set is dropped.
#pragma once

#include <bitset>

namespace mergedemo {

using CharSet = std::bitset<256>;

// What the count fields admit: backspace (8) and "0" to "9" (48 to 57).
CharSet CountDigits();

// What the first-element and step fields admit: backspace, the digits and the
// decimal separator in force, so that a point locale can type fractions too.
//   NumberChars(',') holds 8, 44 and 48 to 57
CharSet NumberChars(char separator);

} // namespace mergedemo
