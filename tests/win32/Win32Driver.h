// Driving the Win32 window in-process as a user would: real messages and
// real input, message boxes read and closed from a timer that fires inside
// their own modal loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace mergedemo::testing {

// Takes every waiting message, through the dialog manager of dialog when one
// is given, as the program's own loop does. WM_QUIT is dropped.
void Pump(HWND dialog = nullptr);

std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);
// window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);

// What a test saw of a message box before closing it with OK.
struct Box {
    std::wstring caption;
    std::wstring text;
    bool informationIcon = false;
    bool stopIcon = false;
    HWND owner = nullptr;
    bool ownerEnabled = true; // was the window it should block still enabled?
};

// Runs action; each message box it opens is read and closed. blocked is the
// window whose state the box is checked against.
std::vector<Box> CloseBoxes(HWND blocked, const std::function<void()>& action);

// Keyboard input through SendInput, into the window that has the focus.
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});
// Each character as a Unicode key press (VK_PACKET), as an input method
// types it.
void TypeText(const std::wstring& text);
// A left click at the centre of window.
void ClickAtCentre(HWND window);

void SetClipboardText(HWND owner, const std::wstring& text);
std::wstring ClipboardText(HWND owner);

} // namespace mergedemo::testing
