// The reference for the Win32 window's start-up: a window of the same class
// kinds at the same places with the same captions, read from the program's
// own table of controls, and nothing else: the system's default font, no
// icon, no subclassing, no handlers.
#include <array>
#include <string>

#include <windows.h>
#include <commctrl.h>

#include "window/win32/Platform.h"
#include "window/Controls.h"

using namespace mergedemo;

namespace {

// Closing the window reaches WM_DESTROY through DefWindowProcW. The quit message posted here is
// what ends the loop in wWinMain; without it the process would live on with no window.
LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Several kinds share a class and are told apart by StyleOf, such as a button and a group box.
// Null means that the kind gets no child window, and the caller skips the row; the form itself
// falls under this, as it is created separately.
const wchar_t* ClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return WC_STATICW;
    case ControlKind::Edit:
    case ControlKind::Memo: return WC_EDITW;
    case ControlKind::Button:
    case ControlKind::GroupBox: return WC_BUTTONW;
    case ControlKind::Panel: return WC_STATICW;
    case ControlKind::StatusBar: return STATUSCLASSNAMEW;
    default: return nullptr;
    }
}

DWORD StyleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Memo: return ES_MULTILINE | ES_READONLY | WS_HSCROLL;
    case ControlKind::GroupBox: return BS_GROUPBOX;
    case ControlKind::Panel: return SS_ETCHEDFRAME;
    // A status bar normally moves itself to the bottom of its parent and picks its own size; the
    // two CCS styles make it keep the rectangle from the table.
    case ControlKind::StatusBar: return SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE;
    default: return 0;
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // Has to run before the controls are created, since it registers the status bar's class.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = FormProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = L"BareForm";
    RegisterClassExW(&form);

    const ControlRow& window = RowOf(Control::Form1);
    RECT frame{0, 0, window.rect.width, window.rect.height};
    // The table gives the size of the client area, so the frame is added around it. With a width
    // of 400 and side borders of 8, left becomes -8 and right 408, and the window is made 416
    // wide.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // Indexed by the control's enum value; rows that are skipped leave their slot null.
    std::array<HWND, static_cast<std::size_t>(Control::XPManifest1) + 1> handles{};
    handles[0] = CreateWindowExW(0, L"BareForm", Utf16(window.caption).c_str(), WS_OVERLAPPEDWINDOW, window.rect.left,
                                 window.rect.top, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                 instance, nullptr);
    for (const ControlRow& row : Controls()) {
        const wchar_t* className = ClassOf(row.kind);
        if (className == nullptr)
            continue;
        HWND parent = handles[static_cast<std::size_t>(row.parent)];
        int left = row.rect.left;
        int top = row.rect.top;
        // Every control on the window itself, offset by its container's place.
        for (Control p = row.parent; p != Control::Form1; p = RowOf(p).parent) {
            // A control at 10, 20 in a panel at 100, 50 on the form ends up at 110, 70. The walk
            // stops only at Form1, so each chain of parents has to lead there.
            left += RowOf(p).rect.left;
            top += RowOf(p).rect.top;
        }
        parent = handles[0];
        handles[static_cast<std::size_t>(row.id)] =
            CreateWindowExW(0, className, Utf16(row.caption).c_str(), WS_CHILD | WS_VISIBLE | StyleOf(row.kind), left,
                            top, row.rect.width, row.rect.height, parent, nullptr, instance, nullptr);
    }
    ShowWindow(handles[0], showCommand);
    // Paints at once instead of waiting for the message loop to get to it.
    UpdateWindow(handles[0]);
    MSG msg;
    // GetMessageW returns 0 for the quit message and -1 on an error, so the comparison with 0 ends
    // the loop in both cases.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
