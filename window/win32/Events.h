// What the user's input in the window's controls becomes: a click on a button
// or on the link runs the form's handler for it (Enter on a focused button
// too), and each character the system makes of a key typed into a field
// (WM_CHAR) goes the form's way of typing (window/Typing.h) through the
// field's key filter. Unlike Qt and the browser, the window needs no names
// of keys: the system turns them into characters itself.
#pragma once

#include <array>
#include <optional>

#include <windows.h>

#include "window/Controls.h"

namespace mergedemo {

class FormView;
class TForm1;

// The control id of a table row: never IDOK or IDCANCEL, which the dialog
// manager sends for Enter and Escape.
int IdOf(Control control);

class ControlEvents {
public:
    ControlEvents(TForm1& form, FormView& view);
    ControlEvents(const ControlEvents&) = delete;
    ControlEvents& operator=(const ControlEvents&) = delete;

    // Routes the input of window, the window of control, as its kind says: a
    // field's typed characters go through its key filter.
    void Watch(Control control, HWND window);

    // A WM_COMMAND that the window was sent, with the control that has the
    // focus: a button's or the link's click, or Enter (IDOK), which clicks a
    // focused button.
    void OnCommand(WPARAM wParam, std::optional<Control> focused);

private:
    static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);

    TForm1& form_;
    FormView& view_;
};

} // namespace mergedemo
