#include "window/win32/Controls.h"

#include <commctrl.h>

#include "window/win32/Platform.h"
#include "window/Controls.h"

namespace mergedemo {

namespace {

constexpr wchar_t kPanelClass[] = L"TPanel";
constexpr UINT_PTR kContainerSubclass = 2;
constexpr UINT_PTR kMemoSubclass = 3;
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
// The window's face as Windows has it since 2000: the TrueType successor of
// the bitmap face it was laid out in, of the same metrics. The bitmap face
// holds only the glyphs of the system's code page, so on a Western system
// every Cyrillic caption would show as bars, and it has a few sizes only.
constexpr wchar_t kTrueTypeFace[] = L"Microsoft Sans Serif";

// Group boxes and panels hold controls; what those send to their parent
// belongs to the window.
bool IsForTheWindow(UINT message)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

LRESULT ForwardToTheWindow(HWND container, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(GetAncestor(container, GA_ROOT), message, wParam, lParam);
}

// A panel: the button face with a raised bevel of 1 pixel.
LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsForTheWindow(message))
        return ForwardToTheWindow(panel, message, wParam, lParam);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(panel, &paint);
        RECT rect;
        GetClientRect(panel, &rect);
        DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
        EndPaint(panel, &paint);
        return 0;
    }
    return DefWindowProcW(panel, message, wParam, lParam);
}

// A group box (a BUTTON of style BS_GROUPBOX) made a container: it passes its
// controls' messages on and paints the face behind them.
LRESULT CALLBACK ContainerProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (IsForTheWindow(message))
        return ForwardToTheWindow(box, message, wParam, lParam);
    if (message == WM_ERASEBKGND) {
        RECT rect;
        GetClientRect(box, &rect);
        FillRect(reinterpret_cast<HDC>(wParam), &rect, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

// A memo is a tab stop like any control: it lets Tab, Enter and Escape go to
// the dialog manager and is not selected whole when entered.
LRESULT CALLBACK MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETDLGCODE)
        return DefSubclassProc(memo, message, wParam, lParam) &
               ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE | DLGC_HASSETSEL);
    return DefSubclassProc(memo, message, wParam, lParam);
}

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

WindowKind KindOf(const ControlRow& row)
{
    const DWORD tabStop = row.tab >= 0 ? WS_TABSTOP : 0;
    switch (row.kind) {
    case ControlKind::Label: {
        // Only the link tells its parent of clicks; the others let the mouse
        // through, as labels do.
        const DWORD notify = row.role == Role::Link ? SS_NOTIFY : 0;
        return {WC_STATICW, SS_LEFT | SS_NOPREFIX | notify, 0};
    }
    case ControlKind::Edit:
        return {WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | tabStop, WS_EX_CLIENTEDGE};
    case ControlKind::Button:
        return {WC_BUTTONW, BS_PUSHBUTTON | tabStop, 0};
    case ControlKind::Memo:
        return {WC_EDITW, ES_LEFT | ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY | WS_HSCROLL | tabStop,
                WS_EX_CLIENTEDGE};
    case ControlKind::GroupBox:
        return {WC_BUTTONW, BS_GROUPBOX, WS_EX_CONTROLPARENT};
    case ControlKind::Panel:
        return {kPanelClass, 0, WS_EX_CONTROLPARENT};
    case ControlKind::StatusBar:
        return {STATUSCLASSNAMEW, SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, 0};
    case ControlKind::Form:
    case ControlKind::Manifest:
        break;
    }
    return {nullptr, 0, 0};
}

} // namespace

void RegisterClasses(HINSTANCE instance, WNDPROC formProcedure)
{
    static const bool registered = [instance, formProcedure] {
        WNDCLASSEXW form{};
        form.cbSize = sizeof form;
        form.lpfnWndProc = formProcedure;
        form.hInstance = instance;
        form.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                   GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        form.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                     LR_DEFAULTCOLOR));
        form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        form.lpszClassName = kFormClass;
        RegisterClassExW(&form);

        WNDCLASSEXW panel{};
        panel.cbSize = sizeof panel;
        panel.lpfnWndProc = PanelProc;
        panel.hInstance = instance;
        panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        panel.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        panel.lpszClassName = kPanelClass;
        RegisterClassExW(&panel);

        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        return true;
    }();
    (void)registered;
}

HWND CreateControl(const ControlRow& row, HWND parent, const RECT& place, int id, HINSTANCE instance)
{
    const WindowKind kind = KindOf(row);
    if (kind.className == nullptr)
        return nullptr;
    const HWND control = CreateWindowExW(kind.exStyle, kind.className, Utf16(row.caption).c_str(),
                                         WS_CHILD | WS_VISIBLE | kind.style, place.left, place.top,
                                         place.right - place.left, place.bottom - place.top, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    switch (row.kind) {
    case ControlKind::Edit:
        SendMessageW(control, EM_SETLIMITTEXT, 0, 0); // no limit of its own
        break;
    case ControlKind::Memo:
        SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
        SetWindowSubclass(control, MemoProc, kMemoSubclass, 0);
        break;
    case ControlKind::GroupBox:
        SetWindowSubclass(control, ContainerProc, kContainerSubclass, 0);
        break;
    default:
        break;
    }
    return control;
}

HFONT MakeFont(int height)
{
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, kTrueTypeFace);
}

HBRUSH StaticColours(const ControlRow& row, HDC dc)
{
    if (row.role == Role::Link) {
        SetTextColor(dc, kLinkColour);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return GetSysColorBrush(COLOR_BTNFACE);
    }
    if (row.kind == ControlKind::Memo) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    return nullptr;
}

HCURSOR CursorOver(const ControlRow& row)
{
    return row.role == Role::Link ? LoadCursorW(nullptr, IDC_HAND) : nullptr;
}

} // namespace mergedemo
