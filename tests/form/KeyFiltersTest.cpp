// The key filters' code page, Windows-1251, against the system's own table;
// the separator a window reads from its settings; what only the six fields
// admit.
#include "window/KeyFilters.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#define HAVE_SYSTEM_TABLE 1
#elif __has_include(<iconv.h>)
#include <iconv.h>
#define HAVE_SYSTEM_TABLE 1
#endif

using namespace mergedemo;

namespace {

#ifdef HAVE_SYSTEM_TABLE
// The character of an 8-bit code by the system's own Windows-1251 table, or
// nothing where that table has none.
#ifdef _WIN32
std::optional<char32_t> SystemChar(unsigned char code)
{
    // The flag makes the conversion fail on a code without a character instead of returning a
    // substitute, and any result but 1 is taken as no character.
    const char in = static_cast<char>(code);
    wchar_t out = 0;
    if (MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) != 1)
        return std::nullopt;
    // Windows maps the one free code to the control character of its value.
    if (code == 0x98 && out == 0x98)
        return std::nullopt;
    return out;
}
#else
std::optional<char32_t> SystemChar(unsigned char code)
{
    // Naming the byte order keeps iconv from putting a byte order mark before the character, so
    // the output is exactly four bytes.
    iconv_t converter = iconv_open("UTF-32LE", "CP1251");
    // iconv reports a conversion it does not offer by this value and not by a null pointer.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char in[1] = {static_cast<char>(code)};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    // Room left in the output means that no complete character was written, which counts as no
    // character even without an error.
    if (result == static_cast<size_t>(-1) || outLeft != 0)
        return std::nullopt;
    // The bytes are put together from the lowest up, so the result does not depend on the byte
    // order of the machine.
    return char32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}
#endif
#endif

TEST(CodePage, AgreesWithTheSystemsTable)
{
#ifndef HAVE_SYSTEM_TABLE
    GTEST_SKIP() << "this system has no code page table to compare with";
#else
    // Counts the codes the system could convert. Without it, a system lacking the table would skip
    // all 256 and the test would pass without having compared anything.
    int compared = 0;
    for (int code = 0; code < 256; ++code) {
        const std::optional<char32_t> expected = SystemChar(static_cast<unsigned char>(code));
        if (!expected)
            continue; // 0x98 is free in the code page
        ++compared;
        // Both directions are checked against the same character, so the two functions must also
        // be each other's inverse for these codes.
        EXPECT_EQ(static_cast<char32_t>(Cp1251Char(static_cast<unsigned char>(code))), *expected) << "code " << code;
        EXPECT_EQ(Cp1251Code(*expected), code) << "U+" << std::hex << static_cast<unsigned>(*expected);
    }
    if (compared == 0)
        GTEST_SKIP() << "the system has no Windows-1251 table";
#endif
}

TEST(CodePage, KnownCodes)
{
    struct Case {
        char32_t c;
        unsigned char code;
    };
    // Fixed pairs that need no system table, so the two functions are still checked where the
    // comparison above is skipped.
    const Case cases[] = {
        {U'5', '5'}, {U',', ','}, {U'б', 0xE1}, {U'А', 0xC0}, {U'я', 0xFF},
        {U'Ё', 0xA8}, {U'ё', 0xB8}, {U'№', 0xB9}, {U'€', 0x88}, {0x00A0, 0xA0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1251Code(c.c), c.code) << "U+" << std::hex << static_cast<unsigned>(c.c);
        EXPECT_EQ(static_cast<char32_t>(Cp1251Char(c.code)), c.c) << "code " << int(c.code);
    }
}

TEST(CodePage, CharactersOutsideBecomeAQuestionMark)
{
    // No near match is sought: the fullwidth digit one (U+FF11) must not turn into '1', nor ü into
    // 'u'. The last character lies above U+FFFF, beyond a single UTF-16 unit.
    for (const char32_t c : {char32_t(0x00FC), char32_t(0x03B1), char32_t(0xFF11), char32_t(0x066B),
                             char32_t(0x1F600)})
        EXPECT_EQ(Cp1251Code(c), '?') << "U+" << std::hex << static_cast<unsigned>(c);
}

TEST(SeparatorOf, OneAsciiCharacterOrThePoint)
{
    struct Case {
        std::string_view decimalPoint;
        char separator;
    };
    // Anything but a single ASCII character falls back to the point: an empty text, two
    // characters, or one character of two UTF-8 bytes. The NUL is given with its length, since a
    // view made from the bare literal would be empty and repeat an earlier case.
    const Case cases[] = {
        {",", ','}, {".", '.'}, {"'", '\''}, {"", '.'}, {"\xd9\xab", '.'} /* U+066B */, {".,", '.'},
        {std::string_view("\0", 1), '.'}, {"\xc2\xb7", '.'} /* U+00B7 */,
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeparatorOf(c.decimalPoint), c.separator) << "\"" << c.decimalPoint << "\"";
}

TEST(FieldChars, OnlyTheSixFieldsHaveASet)
{
    EXPECT_EQ(FieldChars(Control::Edit4, ','), CountDigits());
    EXPECT_EQ(FieldChars(Control::Edit6, '.'), NumberChars('.'));
    // Asking for the set of a control that is not one of the six is an error, not an empty set
    // that would silently refuse all keys.
    for (const Control control : {Control::Button1, Control::Memo1, Control::Label1, Control::Form1})
        EXPECT_THROW(FieldChars(control, ','), std::invalid_argument) << RowOf(control).name;
}

} // namespace
