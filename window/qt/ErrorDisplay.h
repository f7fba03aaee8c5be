// The application's error display: an error that ends a handler is shown in
// a box of its own and the program goes on.
#pragma once

#include <exception>
#include <string_view>

#include "logic/Numbers.h"

class QString;

// The message with one "." appended when it is not empty and its last byte is
// above "." (compared as unsigned bytes).
//   "Floating point overflow" -> "Floating point overflow."
//   "Done." -> "Done."   "Why?" -> "Why?"   "" -> ""
QString ErrorText(std::string_view message);

// Shows ErrorText(message) with the stop icon and one OK button, captioned
// with the application's title; the box belongs to the application, not to a
// window, and blocks every window of the program until it is closed.
void ShowException(std::string_view message);

// Runs a handler that Qt calls. An error it throws ends it, together with any
// handler it called from code, and is shown by ShowException; nothing escapes
// into Qt.
template <class Handler>
void HandleEvent(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const Exception& error) {
        ShowException(error.Message());
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException("Unknown exception");
    }
}
