// Windows-1251, the 8-bit code page of the Russian Windows the window is
// written for: codes 0 to 127 are ASCII, 128 to 255 mostly Cyrillic.
#pragma once

namespace mergedemo {

// The code of c, or '?' for a character outside the code page, as Windows
// writes such a character into 8-bit text.
//   u'5' -> '5'   u'б' -> 0xE1   u'Ё' -> 0xA8   u'€' -> 0x88   u'ü' -> '?'
unsigned char Cp1251Code(char32_t c);

// The character of code; 0x98, which the code page leaves free, is U+0098.
//   0xE1 -> u'б'   0xB9 -> u'№'
char16_t Cp1251Char(unsigned char code);

} // namespace mergedemo
