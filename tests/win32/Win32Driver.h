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
void PressKey(WORD key, const std::vector<WORD>& modifiers = {});
// Each character as a Unicode key press (VK_PACKET), as an input method
// types it.
void TypeText(const std::wstring& text);
// A left click at the centre of window.
void ClickAtCentre(HWND window);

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
