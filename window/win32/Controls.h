// The system control for each kind of control of the table, and how a kind
// or role is drawn: the panel with its bevel, the group box that holds
// controls, the memos on the window's white, the link in blue under the hand.
#pragma once

#include <windows.h>

namespace mergedemo {

struct ControlRow;

inline constexpr wchar_t kFormClass[] = L"TForm1";
inline constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
inline constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

// The window's class, whose window procedure is formProcedure, the panels'
// class and the common controls, once per process.
void RegisterClasses(HINSTANCE instance, WNDPROC formProcedure);

// The system control of row inside parent at place, with the control id id;
// nullptr for the rows that are no control (Form1, XPManifest1).
HWND CreateControl(const ControlRow& row, HWND parent, const RECT& place, int id, HINSTANCE instance);

// The window's font face at height pixels (negative: of the characters).
HFONT MakeFont(int height);

// The answer to WM_CTLCOLORSTATIC for row's control: the link's blue on the
// button face, a memo's text on the window's white although it is
// read-only; nullptr for the system's own colours.
HBRUSH StaticColours(const ControlRow& row, HDC dc);

// The cursor over row's control: the hand over the link; nullptr for the
// control's own.
HCURSOR CursorOver(const ControlRow& row);

} // namespace mergedemo
