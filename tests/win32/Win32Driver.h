// Driving the Win32 window in-process as a user would: real messages and
// real input, message boxes read and closed from a timer that fires inside
// their own modal loop; and the shared scenarios' driver made of these.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "Scenario.h"

namespace mergedemo {
class MainWindow;
}

namespace mergedemo::testing {

// Takes every waiting message, through the dialog manager of dialog when one
// is given, as the program's own loop does. WM_QUIT is dropped.
void Pump(HWND dialog = nullptr);
// Takes messages as Pump does until done() holds, waking at each message and
// at least every 50 ms for what changes in other processes; false when that
// takes longer than a busy machine would need (20 s).
bool PumpUntil(HWND dialog, const std::function<bool()>& done);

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

// Takes messages until window holds the keyboard: it is the foreground and
// the active window, and the focus is in it. Where another program's window,
// the desktop or none has the foreground, window asks for it again, as a
// user's click would. Throws std::runtime_error, naming the foreground
// window, when that takes longer than a busy machine would need.
void AwaitKeyboard(HWND window);

// Input through SendInput, sent when window holds the keyboard; each returns
// once every key or button of it has been taken from the queue and handled.
// Input that window lost whole (another window took the foreground while it
// was on its way) is sent again; input of which only some was taken throws
// std::runtime_error.
// A key with its modifiers, into the control of window that has the focus.
void PressKey(HWND window, WORD key, const std::vector<WORD>& modifiers = {});
// Each character as a Unicode key press (VK_PACKET), as an input method
// types it.
void TypeText(HWND window, const std::wstring& text);
// A left click at the centre of control, a window or one of its controls.
void ClickAtCentre(HWND control);

void SetClipboardText(HWND owner, const std::wstring& text);
std::wstring ClipboardText(HWND owner);

// The shared scenarios played on window: keys and clicks through SendInput,
// the link's addresses as its stand-in opener recorded them in opened.
class Win32Driver : public scenario::Driver {
public:
    Win32Driver(MainWindow& window, std::vector<std::wstring>& opened);

    void SetText(Control field, std::string_view text) override;
    void SelectAll(Control field) override;
    void Focus(Control control) override;
    void Type(std::string_view text) override;
    void Press(const scenario::Chord& chord) override;
    void Paste(Control field) override;
    void Click(Control control) override;
    void SetClipboard(std::string_view text) override;

    std::string Text(Control control) override;
    std::string Selected(Control field) override;
    std::optional<Control> Focused() override;
    std::string Clipboard() override;
    bool OneLine(Control memo) override;
    std::vector<scenario::Box> TakeBoxes() override;
    std::vector<std::string> TakeOpened() override;
    std::string Placeholder(std::string_view name) override;

private:
    HWND H(Control control) const;
    void WithBoxes(const std::function<void()>& action);

    MainWindow& window_;
    std::vector<std::wstring>& opened_;
    std::vector<Box> boxes_;
};

} // namespace mergedemo::testing
