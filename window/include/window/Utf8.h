// The program's texts are UTF-8; these read and write one character of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mergedemo {

// The character that starts at text[at], and at moved past it; a byte that
// starts no sequence, or one cut short, stands for itself.
//   "б5", 0 -> U+0431, at 2
char32_t DecodeUtf8(std::string_view text, std::size_t& at);

// c appended to out in UTF-8.
void AppendUtf8(char32_t c, std::string& out);

} // namespace mergedemo
