// The six fields' key filters see each typed character as its 8-bit code in
// Windows-1251, the code page of the Russian Windows the window is written
// for (0 to 127 ASCII, 128 to 255 mostly Cyrillic), and test it against a set
// of 256 bits, one for each code; a code outside the field's set is dropped.
#pragma once

#include <bitset>
#include <string_view>

#include "window/Controls.h"

namespace mergedemo {

using CharSet = std::bitset<256>;

// What the count fields admit: backspace (8) and "0" to "9" (48 to 57).
CharSet CountDigits();

// What the first-element and step fields admit: backspace, the digits and the
// decimal separator in force, so that a point locale can type fractions too.
//   NumberChars(',') holds 8, 44 and 48 to 57
CharSet NumberChars(char separator);

// The separator of a locale whose decimal point is decimalPoint (UTF-8):
// the point itself where it is one ASCII character, else ".". Each window
// reads the decimal point of the settings in force through it.
//   "," -> ','   "." -> '.'   "" -> '.'   "٫" (ar-EG) -> '.'   ".," -> '.'
char SeparatorOf(std::string_view decimalPoint);

// What field admits, one of the six by its role in the table: a count field
// CountDigits(), a first-element or step field NumberChars(separator). The
// form's key filters and the method page's fields alike. Throws
// std::invalid_argument for another control.
CharSet FieldChars(Control field, char separator);

// The code of c, or '?' for a character outside the code page, as Windows
// writes such a character into 8-bit text.
//   u'5' -> '5'   u'б' -> 0xE1   u'Ё' -> 0xA8   u'€' -> 0x88   u'ü' -> '?'
unsigned char Cp1251Code(char32_t c);

// The character of code; 0x98, which the code page leaves free, is U+0098.
//   0xE1 -> u'б'   0xB9 -> u'№'
char16_t Cp1251Char(unsigned char code);

} // namespace mergedemo
