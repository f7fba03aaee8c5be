/*
 * Creates the top-level window with its child controls, turns the messages they cause into calls
 * on the form and its events, and carries out the form's requests for text, message boxes and the
 * link. The order of construction matters: the density is asked of an existing window, the fonts
 * depend on the density, and labels are measured in the font before they are placed. A message
 * enters at WindowProc, which finds the object in the window's user data, and Dispatch answers it
 * or leaves it to DefWindowProcW. The array handles_, indexed by Control, serves both directions,
 * from control to window and back.
 */
#include "window/win32/MainWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "window/win32/Accessible.h"
#include "window/win32/Controls.h"
#include "window/win32/Platform.h"
#include "window/ErrorDisplay.h"

namespace mergedemo {

namespace {

// Room a push button keeps beside its caption, on each side, at 96 DPI.
constexpr int kButtonMargin = 3;

} // namespace

// Members are built in the header's order. When form_ and events_ take *this, handles_ is already
// all nullptr, but the fonts, dpi_ and separator_ are not yet set, so their constructors may keep
// the reference but not call the view through it.
MainWindow::MainWindow(HINSTANCE instance, AddressOpener openAddress)
    : form_(*this)
    , events_(form_, *this)
    , openAddress_(openAddress ? std::move(openAddress) : AddressOpener(mergedemo::OpenAddress))
    , separator_(LocaleSeparator())
{
    RegisterClasses(instance, WindowProc);
    const ControlRow& window = RowOf(Control::Form1);
    // WM_NCCREATE binds this object to the window, so that it takes every
    // message of the window's creation too.
    if (CreateWindowExW(kFormExStyle, kFormClass, Utf16(window.caption).c_str(), kFormStyle, window.rect.left,
                        window.rect.top, 0, 0, nullptr, nullptr, instance, this) == nullptr)
        throw std::runtime_error("the main window could not be created (error " + std::to_string(GetLastError()) +
                                 ")");
    // The window was created 0 by 0 because its density can only be asked once it exists; the real
    // size follows below, when the scale is known.
    SetFonts(static_cast<int>(DpiOf(Handle())));
    CreateControls(instance);
    const SIZE frame = FrameSize();
    SetWindowPos(Handle(), nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MainWindow::~MainWindow()
{
    // The window goes first, while the members are alive, since WM_DESTROY still comes through
    // this object and the controls still use the fonts. After WM_CLOSE it is already gone and
    // IsWindow says so.
    if (IsWindow(Handle()))
        DestroyWindow(Handle());
    DeleteObject(font_);
    DeleteObject(linkFont_);
    if (measure_ != nullptr)
        DeleteDC(measure_);
}

void MainWindow::CreateControls(HINSTANCE instance)
{
    // Handle(row.parent) is read from handles_, so a parent's row has to come before the rows of
    // its children. Form1 itself was entered during WM_NCCREATE.
    for (const ControlRow& row : Controls()) {
        if (row.id == Control::Form1)
            continue;
        const HWND control = CreateControl(row, Handle(row.parent), PlaceOf(row), IdOf(row.id), instance);
        // A row that gets no window keeps nullptr in handles_, which is why later loops over the
        // table test for it.
        if (control == nullptr)
            continue;
        handles_[static_cast<std::size_t>(row.id)] = control;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(row)), FALSE);
        events_.Watch(row.id, control);
        if (NeedsAccessibleObject(row.id))
            ExposeToScreenReaders(control, row.id);
    }
    OrderTabStops();
}

void MainWindow::OrderTabStops()
{
    for (const ControlRow& parent : Controls()) {
        const std::vector<Control> stops = TabStopsOf(parent.id);
        if (stops.empty())
            continue;
        // The parent's tab stops as they stand in its z-order now.
        std::vector<Control> standing;
        // The walk goes from the topmost child down. Windows outside the table and controls with a
        // negative tab are left out, so they do not disturb the comparison.
        for (HWND child = GetWindow(Handle(parent.id), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            const std::optional<Control> control = ControlOf(child);
            if (control && RowOf(*control).tab >= 0)
                standing.push_back(*control);
        }
        if (standing == stops)
            continue;
        // The first stop goes to the top and each next one directly behind its predecessor: for A,
        // B, C, A is raised, B is put behind A and C behind B. The parent's other children end up
        // after them.
        HWND previous = HWND_TOP;
        for (const Control stop : stops) {
            SetWindowPos(Handle(stop), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = Handle(stop);
        }
    }
}

// Measures in font_ and scales with dpi_ as they stand, so both must be set before the call. At
// one and a half times the design density the margin of 3 becomes 5, and a caption needs 10 pixels
// besides its own width.
bool MainWindow::CaptionsFit() const
{
    for (const ControlRow& row : Controls()) {
        if (row.kind == ControlKind::Button &&
            TextSize(Utf16(row.caption)).cx + 2 * Scaled(kButtonMargin) > Scaled(row.rect.width))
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
    // GDI does not delete a font that is selected into a device context, so font_ must not stay in
    // measure_ when SetFonts or ApplyDpi deletes it.
    SelectObject(measure_, old);
    return size;
}

// MulDiv rounds to the nearest integer: at 1.25 times the design density, 5 gives 6.25 and so 6,
// while 10 gives 12.5 and so 13. Scaling a sum can therefore differ from summing scaled parts.
int MainWindow::Scaled(int value) const
{
    return MulDiv(value, dpi_, kDesignDpi);
}

// Overwrites font_ and linkFont_ without deleting what they held; a caller that replaces fonts
// keeps the old handles and deletes them itself, as ApplyDpi does. dpi_ is set first because
// CaptionsFit scales by it.
void MainWindow::SetFonts(int dpi)
{
    dpi_ = dpi;
    // The font grows with the density. Text does not grow exactly in step,
    // so where the scaled font would not leave every button its caption,
    // it takes the largest height that does.
    int height = MulDiv(kFontHeight, dpi, kDesignDpi);
    for (;;) {
        font_ = MakeFont(height);
        // The design height ends the search even if a caption still does not fit. Were kFontHeight
        // -11, double density would start at -22 and try -21, -20 and so on, at the latest
        // stopping at -11; at the design density or below, the first font is taken.
        if (height >= kFontHeight || CaptionsFit())
            break;
        DeleteObject(font_);
        ++height; // heights are negative: one pixel smaller
    }
    linkFont_ = MakeFont(height); // the link's own font, of the same face and size
}

HFONT MainWindow::FontOf(const ControlRow& row) const
{
    return row.role == Role::Link ? linkFont_ : font_;
}

RECT MainWindow::PlaceOf(const ControlRow& row) const
{
    int width = Scaled(row.rect.width);
    int height = Scaled(row.rect.height);
    if (row.kind == ControlKind::Label) {
        // Labels size themselves to their captions: never narrower than the
        // caption, nor wider than the window.
        const SIZE caption = TextSize(Utf16(row.caption));
        // With everything at scale 1, a label at left 10, 40 wide, in a client area of 200: a
        // caption of 60 gives 60, one of 250 is cut to 190. The caption is measured in font_, so
        // the fonts must be current.
        width = std::min(std::max(width, static_cast<int>(caption.cx)), Scaled(kClientWidth) - Scaled(row.rect.left));
        height = std::max(height, static_cast<int>(caption.cy));
    }
    const int left = Scaled(row.rect.left);
    const int top = Scaled(row.rect.top);
    return {left, top, left + width, top + height};
}

void MainWindow::ApplyDpi(int dpi, POINT origin)
{
    // A control does not own the font it is given and goes on drawing with that handle. The old
    // fonts are therefore kept until every control has its new one, and deleted last.
    const HFONT oldFont = font_;
    const HFONT oldLinkFont = linkFont_;
    SetFonts(dpi);
    for (const ControlRow& row : Controls()) {
        const HWND control = Handle(row.id);
        if (row.id == Control::Form1 || control == nullptr)
            continue;
        // FALSE asks for no redraw here; the window is invalidated once at the end, after
        // everything has moved.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(row)), FALSE);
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
    RECT rect{0, 0, Scaled(kClientWidth), Scaled(kClientHeight)};
    // Growing the rectangle makes its left and top negative, so the size is a difference: a 400 by
    // 300 client area grown to (-8, -31, 408, 308) gives 416 by 339.
    AdjustFrame(rect, kFormStyle, kFormExStyle, DpiOf(Handle()));
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void MainWindow::Show(int showCommand)
{
    // Where the system activates the window only later, the activation gives
    // the focus to the first field, not to the window itself.
    focus_ = Handle(TabOrder().front());
    // If the window is activated at once, OnActivate runs inside this call and already reads
    // focus_, so focus_ must be set before it.
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
    SetFocus(focus_);
}

// After true the message has been processed, and the message loop must not translate or dispatch
// it again.
bool MainWindow::TakeDialogMessage(MSG& msg)
{
    return IsDialogMessageW(Handle(), &msg) != FALSE;
}

std::optional<Control> MainWindow::ControlOf(HWND window) const
{
    // Controls without a window hold nullptr in handles_, so searching for nullptr would find one
    // of them instead of nothing.
    if (window == nullptr)
        return std::nullopt;
    const auto found = std::find(handles_.begin(), handles_.end(), window);
    if (found == handles_.end())
        return std::nullopt;
    return static_cast<Control>(found - handles_.begin());
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both the handle and the user data are set before the message goes on: Dispatch passes
    // Handle() to DefWindowProcW, and a zero answer to WM_NCCREATE would cancel the creation.
    if (message == WM_NCCREATE) {
        auto* created = reinterpret_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->handles_[static_cast<std::size_t>(Control::Form1)] = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A top-level window gets WM_GETMINMAXINFO before WM_NCCREATE, when no object is bound to it
    // yet.
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    // Stays 0 as the answer to the message if Dispatch throws before it returns.
    LRESULT result = 0;
    HandleEvent(*self, [&] { result = self->Dispatch(message, wParam, lParam); });
    return result;
}

// A case that returns has answered the message; one that breaks lets DefWindowProcW act on it as
// well.
LRESULT MainWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        events_.OnCommand(wParam, ControlOf(GetFocus()));
        return 0;
    case WM_CTLCOLORSTATIC:
        // A zero brush means that the control has no colours of its own, and the system's default
        // ones apply.
        if (const LRESULT brush = OnStaticColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
            return brush;
        break;
    case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam)))
            return TRUE;
        break;
    case WM_ACTIVATE:
        if (OnActivate(wParam))
            return 0;
        break;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(*reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SETTINGCHANGE:
        // The system announces changed regional settings as "intl".
        if (lParam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0)
            OnLocaleChange();
        break;
    case WM_CLOSE:
        // Destroying the window sends WM_DESTROY, whose case posts the quit message that ends the
        // message loop.
        DestroyWindow(Handle());
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Handle(), message, wParam, lParam);
}

LRESULT MainWindow::OnStaticColours(HDC dc, HWND control)
{
    const std::optional<Control> id = ControlOf(control);
    return id ? reinterpret_cast<LRESULT>(StaticColours(RowOf(*id), dc)) : 0;
}

bool MainWindow::OnSetCursor(HWND control)
{
    const std::optional<Control> id = ControlOf(control);
    const HCURSOR cursor = id ? CursorOver(RowOf(*id)) : nullptr;
    if (cursor != nullptr)
        SetCursor(cursor);
    return cursor != nullptr;
}

// A plain window does not give the focus back to its control when it is
// activated again, after a message box for one. Returns whether it did.
bool MainWindow::OnActivate(WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Only a child's focus is remembered; if the window itself or nothing has it, the earlier
        // control stays in focus_.
        if (focus != nullptr && IsChild(Handle(), focus))
            focus_ = focus;
        return false;
    }
    if (focus_ == nullptr || !IsWindow(focus_))
        return false;
    SetFocus(focus_);
    // True keeps the message from DefWindowProcW, which would move the focus to the window itself.
    return true;
}

// The controls fill the client area, so the window keeps its size: dragging
// the frame or maximising changes nothing.
void MainWindow::OnGetMinMaxInfo(MINMAXINFO& limits) const
{
    // Equal smallest and largest sizes leave the frame nothing to drag, and the maximised position
    // is the present one, so maximising does not move the window either.
    const SIZE frame = FrameSize();
    limits.ptMinTrackSize = {frame.cx, frame.cy};
    limits.ptMaxTrackSize = {frame.cx, frame.cy};
    limits.ptMaxSize = {frame.cx, frame.cy};
    RECT rect;
    GetWindowRect(Handle(), &rect);
    limits.ptMaxPosition = {rect.left, rect.top};
}

void MainWindow::OnWindowPosChanging(WINDOWPOS& position) const
{
    // With SWP_NOSIZE the size members are not used, and a minimised window has a size of its own
    // that must stay. Any other request is overridden: 800 by 600 becomes the frame's size.
    if (!(position.flags & SWP_NOSIZE) && !IsIconic(Handle())) {
        const SIZE frame = FrameSize();
        position.cx = frame.cx;
        position.cy = frame.cy;
    }
}

void MainWindow::OnDpiChanged(int dpi, const RECT& suggested)
{
    // Only the top left of the system's suggestion is used; the size comes from FrameSize, which
    // OnWindowPosChanging would impose anyway.
    ApplyDpi(dpi, {suggested.left, suggested.top});
}

void MainWindow::OnLocaleChange()
{
    separator_ = LocaleSeparator();
}

std::string MainWindow::FieldText(Control field) const
{
    const HWND edit = Handle(field);
    // The extra character is for the terminator: "abc" needs a buffer of 4 and 3 are copied. The
    // reported length may exceed the real one, so the text is cut to the number copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

void MainWindow::SetFieldText(Control field, std::string_view text)
{
    // Setting the text of an edit control moves its caret to the start and notifies the parent, so
    // an unchanged text is not written again.
    if (FieldText(field) != text)
        SetWindowTextW(Handle(field), Utf16(text).c_str());
}

void MainWindow::SetMemoLine(Control memo, std::string_view line)
{
    SetWindowTextW(Handle(memo), Utf16(line).c_str());
    // Leaves the memo's Undo nothing to bring back.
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

void MainWindow::ShowErrorBox(std::string_view text, std::string_view caption)
{
    mergedemo::ShowErrorBox(Utf16(text), Utf16(caption));
}

void MainWindow::OpenAddress(std::string_view address)
{
    openAddress_(Handle(), AddressToOpen(address, Utf16(mergedemo::ProgramFile())));
}

std::uint32_t MainWindow::ClockSeed()
{
    // Without the namespace the name would find this member, which would call itself without end;
    // the same holds for ProgramFile below.
    return mergedemo::ClockSeed();
}

std::string MainWindow::ProgramFile() const
{
    return mergedemo::ProgramFile();
}

} // namespace mergedemo
