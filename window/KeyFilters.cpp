/*
 * Decides which character codes each edit field admits, and converts between Unicode and the
 * one-byte Cyrillic code page in which the filters see keys. FieldChars picks the set by the
 * field's role; Cp1251Code and Cp1251Char share one table for the irregular upper half.
 */
#include "window/KeyFilters.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace mergedemo {

namespace {

// Codes 0x80 to 0xBF; from 0xC0 on the code page holds А to я in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

} // namespace

CharSet CountDigits()
{
    CharSet set;
    // Backspace reaches the filter as a character, so it must be admitted or it could not delete.
    set.set('\b');
    for (unsigned char digit = '0'; digit <= '9'; ++digit)
        set.set(digit);
    return set;
}

CharSet NumberChars(char separator)
{
    CharSet set = CountDigits();
    set.set(static_cast<unsigned char>(separator));
    return set;
}

char SeparatorOf(std::string_view decimalPoint)
{
    // Anything but a single ASCII character falls back to a point, since the filters compare one
    // code at a time.
    if (decimalPoint.size() == 1 && decimalPoint[0] > 0 && static_cast<unsigned char>(decimalPoint[0]) < 0x80)
        return decimalPoint[0];
    return '.';
}

CharSet FieldChars(Control field, char separator)
{
    // Labels share the fields' roles, so a control that is not an Edit is turned to None and
    // throws.
    switch (RowOf(field).kind == ControlKind::Edit ? RowOf(field).role : Role::None) {
    case Role::Count: return CountDigits();
    case Role::First:
    case Role::Step: return NumberChars(separator);
    default: throw std::invalid_argument("FieldChars: not one of the six fields");
    }
}

unsigned char Cp1251Code(char32_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    // А, 0x0410, gives 0xC0 and я, 0x044F, gives 0xFF.
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    const auto* found = std::find(kUpperHalf.begin(), kUpperHalf.end(), c);
    if (found != kUpperHalf.end())
        return static_cast<unsigned char>(0x80 + (found - kUpperHalf.begin()));
    return '?';
}

char16_t Cp1251Char(unsigned char code)
{
    if (code < 0x80)
        return code;
    if (code >= 0xC0)
        return static_cast<char16_t>(0x0410 + (code - 0xC0));
    return kUpperHalf[code - 0x80];
}

} // namespace mergedemo
