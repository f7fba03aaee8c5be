// The application's error display: an error that ends a handler is shown in
// a box of its own, captioned with the application's title, and the program
// goes on. Each window shows the box; the text and the catching are here.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "logic/Numbers.h"

namespace mergedemo {

// The message with one "." appended when it is not empty and its last byte is
// above "." (compared as unsigned bytes).
//   "Floating point overflow" -> "Floating point overflow."
//   "Done." -> "Done."   "Why?" -> "Why?"   "" -> ""
std::string ErrorText(std::string_view message);

// Runs a handler that the toolkit calls. An error it throws ends it, together
// with any handler it called from code, and its ErrorText is returned for the
// error display; nothing escapes into the toolkit.
template <class Handler>
std::optional<std::string> CatchError(Handler&& handler) noexcept
{
    try {
        handler();
        return std::nullopt;
    } catch (const Exception& error) {
        return ErrorText(error.Message());
    } catch (const std::exception& error) {
        return ErrorText(error.what());
    } catch (...) {
        return ErrorText("Unknown exception");
    }
}

// The application's title, the caption of the error display: the program
// file's name without its folder ("/" or "\"), cut before its first ".",
// with every character after the first in lower case (ASCII, Latin-1 and
// Cyrillic letters). UTF-8 in and out.
//   "/usr/bin/merge-demo" -> "merge-demo"   "C:\Demo\PROJECT1.EXE" -> "Project1"
//   "D:\СОРТ.exe" -> "Сорт"
std::string ApplicationTitle(std::string_view filePath);

} // namespace mergedemo
