/*
 * Converts one character per call between UTF-8 and its code point, keeping no state: the caller's
 * index or string carries the progress.
 */
#include "window/Utf8.h"

namespace mergedemo {

char32_t DecodeUtf8(std::string_view text, std::size_t& at)
{
    // at must be below text.size() on entry.
    const auto lead = static_cast<unsigned char>(text[at++]);
    // A stray continuation byte (0x80 to 0xBF) counts 0, like ASCII.
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (more == 0 || at + more > text.size())
        return lead;
    // For "б", 0xD0 & 0x1F is 0x10; then 0x10 << 6 | 0x31 gives 0x431.
    char32_t c = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return c;
}

void AppendUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace mergedemo
