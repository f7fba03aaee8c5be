// The error display on Qt: an error that ends a handler is shown in a box of
// its own and the program goes on.
#pragma once

#include <string>

#include "window/ErrorDisplay.h"

namespace mergedemo {

// Shows text with the stop icon and one OK button, captioned with the
// application's title; the box belongs to the application, not to a window,
// and blocks every window of the program until it is closed.
void ShowError(const std::string& text);

// Runs a handler that Qt calls; an error it throws ends it, together with any
// handler it called from code, and reaches ShowError. Nothing escapes into Qt.
template <class Handler>
void HandleEvent(Handler&& handler) noexcept
{
    if (const std::optional<std::string> text = CatchError(std::forward<Handler>(handler)))
        ShowError(*text);
}

} // namespace mergedemo
