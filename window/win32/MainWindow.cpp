#include "MainWindow.h"

#include <algorithm>
#include <stdexcept>

#include <commctrl.h>

#include "Platform.h"
#include "Text.h"
#include "window/CodePage.h"
#include "window/ErrorDisplay.h"

namespace mergedemo {

namespace {

constexpr wchar_t kFormClass[] = L"TForm1";
constexpr wchar_t kPanelClass[] = L"TPanel";
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
constexpr UINT_PTR kFieldSubclass = 1;
constexpr UINT_PTR kContainerSubclass = 2;
constexpr UINT_PTR kMemoSubclass = 3;
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
// Room a push button keeps beside its caption, on each side, at 96 DPI.
constexpr int kButtonMargin = 3;

// The functions of Windows 10 that an older system lacks: looked up, so the
// program still starts there, at the system's density.
UINT DpiOf(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr) {
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

void AdjustFrame(RECT& rect, UINT dpi)
{
    using AdjustFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (adjustForDpi != nullptr)
        adjustForDpi(&rect, kFormStyle, FALSE, kFormExStyle, dpi);
    else
        AdjustWindowRectEx(&rect, kFormStyle, FALSE, kFormExStyle);
}

HFONT MakeFont(int height)
{
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       Utf16(kFontFace).c_str());
}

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
    case WM_SETCURSOR:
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
    if (IsForTheWindow(message) && message != WM_SETCURSOR)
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
    if (IsForTheWindow(message) && message != WM_SETCURSOR)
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

void RegisterClasses(HINSTANCE instance)
{
    static const bool registered = [instance] {
        WNDCLASSEXW form{};
        form.cbSize = sizeof form;
        form.lpfnWndProc = DefWindowProcW; // replaced per window once it exists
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
        const DWORD notify = row.id == Control::Label7 ? SS_NOTIFY : 0;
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

MainWindow::MainWindow(HINSTANCE instance, AddressOpener openAddress)
    : form_(*this)
    , openAddress_(openAddress ? std::move(openAddress) : AddressOpener(ShellOpen))
{
    RegisterClasses(instance);
    const ControlRow& window = RowOf(Control::Form1);
    const HWND form = CreateWindowExW(kFormExStyle, kFormClass, Utf16(window.caption).c_str(), kFormStyle,
                                      window.rect.left, window.rect.top, 0, 0, nullptr, nullptr, instance, nullptr);
    if (form == nullptr)
        throw std::runtime_error("the main window could not be created");
    handles_[static_cast<std::size_t>(Control::Form1)] = form;
    SetWindowLongPtrW(form, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
    separator_ = UserDecimalSeparator();
    SetFonts(static_cast<int>(DpiOf(form)));
    CreateControls(instance);
    const SIZE frame = FrameSize();
    SetWindowPos(form, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MainWindow::~MainWindow()
{
    if (IsWindow(Handle()))
        DestroyWindow(Handle());
    DeleteObject(font_);
    DeleteObject(linkFont_);
    if (measure_ != nullptr)
        DeleteDC(measure_);
}

void MainWindow::CreateControls(HINSTANCE instance)
{
    for (const ControlRow& row : Controls()) {
        const WindowKind kind = KindOf(row);
        if (kind.className == nullptr)
            continue;
        const RECT place = PlaceOf(row);
        const HWND control = CreateWindowExW(
            kind.exStyle, kind.className, Utf16(row.caption).c_str(), WS_CHILD | WS_VISIBLE | kind.style, place.left,
            place.top, place.right - place.left, place.bottom - place.top, Handle(row.parent),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(row.id))), instance, nullptr);
        handles_[static_cast<std::size_t>(row.id)] = control;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(row.id)), FALSE);
        switch (row.kind) {
        case ControlKind::Edit:
            SendMessageW(control, EM_SETLIMITTEXT, 0, 0); // no limit of its own
            SetWindowSubclass(control, FieldProc, kFieldSubclass, reinterpret_cast<DWORD_PTR>(this));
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
    }
    // The dialog manager walks each parent's controls in their z-order: where
    // a parent's tab stops do not stand in the table's order, put each after
    // the one before.
    for (const ControlRow& parent : Controls()) {
        if (Handle(parent.id) == nullptr || TabStopsInOrder(parent.id))
            continue;
        HWND previous = HWND_TOP;
        for (int tab = 0; tab < static_cast<int>(Controls().size()); ++tab) {
            for (const ControlRow& row : Controls()) {
                if (row.id == Control::Form1 || row.parent != parent.id || row.tab != tab || !Handle(row.id))
                    continue;
                SetWindowPos(Handle(row.id), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                previous = Handle(row.id);
            }
        }
    }
}

bool MainWindow::TabStopsInOrder(Control parent) const
{
    int last = -1;
    for (HWND child = GetWindow(Handle(parent), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const Control control = ControlOf(child);
        if (control == Control::XPManifest1 || RowOf(control).tab < 0)
            continue;
        if (RowOf(control).tab < last)
            return false;
        last = RowOf(control).tab;
    }
    return true;
}

bool MainWindow::CaptionsFit() const
{
    for (const ControlRow& row : Controls()) {
        if (row.kind == ControlKind::Button &&
            TextSize(Utf16(row.caption)).cx + 2 * Scale(kButtonMargin) > Scale(row.rect.width))
            return false;
    }
    return true;
}

SIZE MainWindow::TextSize(const std::wstring& text) const
{
    if (measure_ == nullptr)
        measure_ = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(measure_, font_);
    SIZE size{};
    GetTextExtentPoint32W(measure_, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(measure_, old);
    return size;
}

int MainWindow::Scale(int value) const
{
    return MulDiv(value, dpi_, kDesignDpi);
}

void MainWindow::SetFonts(int dpi)
{
    dpi_ = dpi;
    // The font grows with the density. Text does not grow exactly in step,
    // so where the scaled font would not leave every button its caption,
    // it takes the largest height that does.
    int height = MulDiv(kFontHeight, dpi, kDesignDpi);
    for (;;) {
        font_ = MakeFont(height);
        if (height >= kFontHeight || CaptionsFit())
            break;
        DeleteObject(font_);
        ++height; // heights are negative: one pixel smaller
    }
    linkFont_ = MakeFont(height); // Label7's own font, of the same face and size
}

HFONT MainWindow::FontOf(Control control) const
{
    return control == Control::Label7 ? linkFont_ : font_;
}

RECT MainWindow::PlaceOf(const ControlRow& row) const
{
    int width = Scale(row.rect.width);
    int height = Scale(row.rect.height);
    if (row.kind == ControlKind::Label) {
        // Labels size themselves to their captions: never narrower than the
        // caption, nor wider than the window.
        const SIZE caption = TextSize(Utf16(row.caption));
        width = std::min(std::max(width, static_cast<int>(caption.cx)), Scale(kClientWidth) - Scale(row.rect.left));
        height = std::max(height, static_cast<int>(caption.cy));
    }
    const int left = Scale(row.rect.left);
    const int top = Scale(row.rect.top);
    return {left, top, left + width, top + height};
}

void MainWindow::ApplyDpi(int dpi, POINT origin)
{
    const HFONT oldFont = font_;
    const HFONT oldLinkFont = linkFont_;
    SetFonts(dpi);
    for (const ControlRow& row : Controls()) {
        const HWND control = Handle(row.id);
        if (row.id == Control::Form1 || control == nullptr)
            continue;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(row.id)), FALSE);
        const RECT place = PlaceOf(row);
        SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const SIZE frame = FrameSize();
    SetWindowPos(Handle(), nullptr, origin.x, origin.y, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle(), nullptr, TRUE);
    DeleteObject(oldFont);
    DeleteObject(oldLinkFont);
}

SIZE MainWindow::FrameSize() const
{
    // The frame as the system draws it for the window now.
    RECT rect{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    AdjustFrame(rect, DpiOf(Handle()));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void MainWindow::Show(int showCommand)
{
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
    SetFocus(Handle(TabOrder().front()));
}

bool MainWindow::TakeDialogMessage(MSG& msg)
{
    return IsDialogMessageW(Handle(), &msg) != FALSE;
}

Control MainWindow::ControlOf(HWND window) const
{
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        if (handles_[i] == window && window != nullptr)
            return static_cast<Control>(i);
    }
    return Control::XPManifest1; // none of the window's controls
}

template <class Handler>
void MainWindow::Run(Handler&& handler)
{
    if (const std::optional<std::string> text = CatchError(std::forward<Handler>(handler)))
        ShowError(*text);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    self->Run([&] { result = self->Dispatch(message, wParam, lParam); });
    return result;
}

LRESULT MainWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = Handle();
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam);
    case WM_CTLCOLORSTATIC: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        const Control control = ControlOf(reinterpret_cast<HWND>(lParam));
        if (control == Control::Label7) {
            SetTextColor(dc, kLinkColour);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        if (control != Control::XPManifest1 && RowOf(control).kind == ControlKind::Memo) {
            // Read-only, yet on the window's white like any memo.
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    }
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == Handle(Control::Label7)) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        // A plain window does not give the focus back to its control when it
        // is activated again, after a message box for one.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window, focus))
                focus_ = focus;
        } else if (focus_ != nullptr && IsWindow(focus_)) {
            SetFocus(focus_);
            return 0;
        }
        break;
    case WM_GETMINMAXINFO: {
        // The controls fill the client area, so the window keeps its size:
        // dragging the frame or maximising changes nothing.
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE frame = FrameSize();
        limits->ptMinTrackSize = {frame.cx, frame.cy};
        limits->ptMaxTrackSize = {frame.cx, frame.cy};
        limits->ptMaxSize = {frame.cx, frame.cy};
        RECT rect;
        GetWindowRect(window, &rect);
        limits->ptMaxPosition = {rect.left, rect.top};
        return 0;
    }
    case WM_WINDOWPOSCHANGING: {
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!(position->flags & SWP_NOSIZE) && !IsIconic(window)) {
            const SIZE frame = FrameSize();
            position->cx = frame.cx;
            position->cy = frame.cy;
        }
        return 0;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        ApplyDpi(HIWORD(wParam), {suggested->left, suggested->top});
        return 0;
    }
    case WM_SETTINGCHANGE:
        if (lParam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0)
            separator_ = UserDecimalSeparator();
        break;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::OnCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDOK) {
        // Enter: the dialog manager asks for the default button, and there is
        // none; on a focused button, Enter clicks it as Space does.
        const Control focused = ControlOf(GetFocus());
        if (focused != Control::XPManifest1 && RowOf(focused).kind == ControlKind::Button)
            form_.Click(focused);
        return 0;
    }
    const int index = id - IdOf(Control::Form1);
    if (index <= 0 || index >= static_cast<int>(handles_.size()))
        return 0;
    const auto control = static_cast<Control>(index);
    if ((RowOf(control).kind == ControlKind::Button && code == BN_CLICKED) ||
        (control == Control::Label7 && code == STN_CLICKED))
        form_.Click(control);
    return 0;
}

LRESULT CALLBACK MainWindow::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self)
{
    if (message != WM_CHAR)
        return DefSubclassProc(field, message, wParam, lParam);
    auto* window = reinterpret_cast<MainWindow*>(self);
    LRESULT result = 0;
    window->Run([&] { result = window->OnFieldChar(window->ControlOf(field), wParam, lParam); });
    return result;
}

LRESULT MainWindow::OnFieldChar(Control field, WPARAM wParam, LPARAM lParam)
{
    // The filter sees the character's Windows-1251 code; a character outside
    // that code page is no member of any field's set.
    const auto typed = static_cast<wchar_t>(wParam);
    const unsigned char code = Cp1251Code(static_cast<char32_t>(typed));
    unsigned char key = code;
    form_.KeyPress(field, key);
    if (key == 0)
        return 0;
    const WPARAM passed = key == code ? wParam : static_cast<WPARAM>(Cp1251Char(key));
    return DefSubclassProc(Handle(field), WM_CHAR, passed, lParam);
}

std::string MainWindow::FieldText(Control field) const
{
    const HWND edit = Handle(field);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

void MainWindow::SetFieldText(Control field, std::string_view text)
{
    if (FieldText(field) != text)
        SetWindowTextW(Handle(field), Utf16(text).c_str());
}

void MainWindow::SetMemoLine(Control memo, std::string_view line)
{
    SetWindowTextW(Handle(memo), Utf16(line).c_str());
    SendMessageW(Handle(memo), EM_EMPTYUNDOBUFFER, 0, 0);
}

void MainWindow::ClearMemo(Control memo)
{
    SetMemoLine(memo, "");
}

void MainWindow::ShowMessage(std::string_view text, std::string_view caption)
{
    ShowMessageBox(Handle(), Utf16(text), Utf16(caption));
}

void MainWindow::OpenAddress(std::string_view address)
{
    openAddress_(Handle(), Utf16(address));
}

std::uint32_t MainWindow::ClockSeed()
{
    return mergedemo::ClockSeed();
}

} // namespace mergedemo
