// What a screen reader hears of the window's controls: the shared form's
// name and description of each (the system would name a field after the
// label just before it in z-order, and a memo not at all), and the link as a
// link. Qt sets the same names as properties of its widgets; on Windows a
// control answers WM_GETOBJECT with its own accessible object, the system's
// standard one under it for everything else.
#pragma once

#include <windows.h>

#include "window/Controls.h"

namespace mergedemo {

// Whether control needs an accessible object of its own: where the form's
// name differs from the caption, it has a description, or it is the link.
bool NeedsAccessibleObject(Control control);

// Makes window, control's, answer WM_GETOBJECT for its client object with
// the form's name, description and role. oleacc is loaded at the first
// question, not with the program.
void ExposeToScreenReaders(HWND window, Control control);

} // namespace mergedemo
