// The program works in UTF-8; Windows' W functions take UTF-16. These two
// convert at that boundary and nowhere else.
#pragma once

#include <string>
#include <string_view>

namespace mergedemo {

// Invalid sequences become U+FFFD, as Windows converts them.
//   "Шаг:" -> L"Шаг:"
std::wstring Utf16(std::string_view text);
//   L"Шаг:" -> "Шаг:"
std::string Utf8(std::wstring_view text);

} // namespace mergedemo
