// The application's error display: an error that ends a handler is shown in
// a box of its own, captioned with the application's title, and the program
// goes on. Each window calls its handlers through HandleEvent; the text, the
// caption and the catching are here, the box is the window's.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "logic/Exception.h"
#include "window/FormView.h"

namespace mergedemo {

// The message with one "." appended when it is not empty and its last byte is
// above "." (compared as unsigned bytes).
//   "Floating point overflow" -> "Floating point overflow."
//   "Done." -> "Done."   "Why?" -> "Why?"   "" -> ""
std::string ErrorText(std::string_view message);

// The application's title, the caption of the error display: the program
// file's name without its folder ("/" or "\"), cut before its first ".",
// with every character after the first in lower case (ASCII, Latin-1 and
// Cyrillic letters). UTF-8 in and out.
//   "/usr/bin/merge-demo" -> "merge-demo"   "C:\Demo\PROJECT1.EXE" -> "Project1"
//   "D:\СОРТ.exe" -> "Сорт"
std::string ApplicationTitle(std::string_view filePath);

// Runs a handler. An error it throws ends it, together with any handler it
// called from code, and its ErrorText is returned for the error display.
template <class Handler>
std::optional<std::string> CatchError(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return std::nullopt;
    } catch (const Exception& error) {
        return ErrorText(error.Message());
    } catch (const std::exception& error) {
        return ErrorText(error.what());
    } catch (...) {
        return ErrorText("Unknown exception");
    }
}

// Shows text in view's error display, captioned with the application's title.
void ShowError(FormView& view, std::string_view text);

// How a window runs what the toolkit calls in for: an error that escapes the
// handler reaches view's error display, and nothing escapes into the toolkit.
template <class Handler>
void HandleEvent(FormView& view, Handler&& handler) noexcept
{
    if (const std::optional<std::string> text = CatchError(std::forward<Handler>(handler)))
        ShowError(view, *text);
}

} // namespace mergedemo
