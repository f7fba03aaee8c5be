/*
 * Drives a window from its own thread: SendInput queues keys and clicks, and the loops here take
 * them out and dispatch them. Send marks its events, a message hook counts those taken, and
 * PumpUntil waits until the count is full or the keyboard is lost. A message box blocks the action
 * that opened it, so CloseBoxes sets a timer whose callback runs inside the box's loop, records
 * the box and clicks OK. The callbacks reach their state through the pointers watch and batch.
 * Win32Driver builds on these and keeps the recorded boxes until they are taken.
 */
#include "Win32Driver.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "window/win32/MainWindow.h"
#include "window/win32/Platform.h"
#include "window/Controls.h"
#include "window/ErrorDisplay.h"

namespace mergedemo::testing {

void Pump(HWND dialog)
{
    MSG msg;
    // With no window given, messages of the thread itself come too, among them the WM_TIMER of
    // CloseBoxes, which DispatchMessageW turns into a call of OnTimer.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            continue;
        // IsDialogMessageW translates and dispatches what it accepts, so such a message must not
        // go through the two calls below as well.
        if (dialog != nullptr && IsDialogMessageW(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::wstring WindowText(HWND window)
{
    // One more than the length leaves room for the closing zero: for "abc" the buffer has 4
    // characters, GetWindowTextW returns 3, and the resize drops the zero again. The length may
    // also be an overestimate, which the same resize corrects.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window)
{
    // Zeroed, so that a failed call yields an empty name. A name longer than 63 characters is cut.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

RECT RectInParent(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    // The rectangle is passed as two points, its top left and bottom right corners, and both are
    // mapped in place.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

namespace {

// What CloseBoxes shares with the timer's callbacks: the window whose enabled state is sampled,
// and the boxes closed so far, in order.
struct BoxWatch {
    HWND blocked = nullptr;
    std::vector<Box> boxes;
};
// A timer procedure has no parameter for the caller's data, hence this pointer. It points at a
// local of CloseBoxes while an action runs.
BoxWatch* watch = nullptr;

// Stores the icon of the first icon control in the HICON that found points to; FALSE ends the
// enumeration. The control's type is a number in the low style bits, not a flag, so it is masked
// before it is compared.
BOOL CALLBACK FindIcon(HWND child, LPARAM found)
{
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && ClassOf(child) == L"Static") {
        *reinterpret_cast<HICON*>(found) = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        return FALSE;
    }
    return TRUE;
}

// Takes the first static control that has text and is no icon. Without a match the caller's string
// stays empty.
BOOL CALLBACK FindText(HWND child, LPARAM found)
{
    if (ClassOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
        GetWindowTextLengthW(child) > 0) {
        *reinterpret_cast<std::wstring*>(found) = WindowText(child);
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CloseBox(HWND window, LPARAM)
{
    // #32770 is the system's class for dialogs, message boxes included. TRUE passes on to the
    // thread's next window.
    if (ClassOf(window) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    Box box;
    box.caption = WindowText(window);
    EnumChildWindows(window, FindText, reinterpret_cast<LPARAM>(&box.text));
    HICON icon = nullptr;
    EnumChildWindows(window, FindIcon, reinterpret_cast<LPARAM>(&icon));
    // Loading a system icon gives a shared handle, so equal handles mean the same icon. The null
    // test keeps a box without an icon from matching a failed load.
    box.informationIcon = icon != nullptr && icon == LoadIconW(nullptr, IDI_INFORMATION);
    box.stopIcon = icon != nullptr && icon == LoadIconW(nullptr, IDI_HAND);
    box.owner = GetWindow(window, GW_OWNER);
    // Read before the click below, because a closing box enables its owner again.
    box.ownerEnabled = IsWindowEnabled(watch->blocked) != FALSE;
    watch->boxes.push_back(box);
    SendMessageW(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
    // Ends the enumeration: one tick closes at most one box, and a box that opens next waits for a
    // later tick.
    return FALSE;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // KillTimer leaves a WM_TIMER that is already queued, so a tick can still arrive after
    // CloseBoxes has cleared the pointer.
    if (watch != nullptr)
        EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
}

} // namespace

// When action opens a box, it does not return until OnTimer, called from the box's loop, has
// closed it; several boxes in a row are recorded in turn. Calls must not nest, since the inner one
// would clear watch for the outer.
std::vector<Box> CloseBoxes(HWND blocked, const std::function<void()>& action)
{
    BoxWatch current{blocked, {}};
    watch = &current;
    // Without a window the system chooses the timer's id and ignores the 0, so the returned id is
    // the one to kill.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, OnTimer);
    action();
    KillTimer(nullptr, timer);
    watch = nullptr;
    return current.boxes;
}

namespace {

// How long, on a busy machine, the window may take to get the keyboard or to
// take the input sent to it before a test gives up.
constexpr ULONGLONG kPatienceMs = 20000;

} // namespace

bool PumpUntil(HWND dialog, const std::function<bool()>& done)
{
    // The deadline is looked at only after a pump and a test of done, so done is tried at least
    // once and a late success still counts.
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    for (;;) {
        Pump(dialog);
        if (done())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        // MWMO_INPUTAVAILABLE also wakes for input that was seen earlier but is still queued;
        // without it such input would wait out the 50 ms.
        MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

namespace {

// A window as a failure names it: its class and its process.
std::string Describe(HWND window)
{
    if (window == nullptr)
        return "no window";
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return "a window of class " + Utf8(ClassOf(window)) +
           (process == GetCurrentProcessId() ? " of this process" : " of process " + std::to_string(process));
}

bool HoldsKeyboard(HWND window)
{
    // GetFocus knows only this thread's focus and gives null when another thread has it; then
    // neither test of focus below holds.
    const HWND focus = GetFocus();
    return GetForegroundWindow() == window && GetActiveWindow() == window &&
           (focus == window || IsChild(window, focus));
}

// The input of one Send, its mark in each event's extra information, and
// how many of its keys and buttons the thread has taken from its queue so
// far, in its own loop or a message box's.
struct Batch {
    ULONG_PTR mark = 0;
    std::size_t taken = 0;
};
// The hook procedure has no parameter for the caller's data either. Null means that nothing is
// being counted.
Batch* batch = nullptr;

LRESULT CALLBACK OnGetMessage(int code, WPARAM removed, LPARAM message)
{
    // Only removal counts, since a message that is peeked at and left would be counted again when
    // it is taken. The mark keeps out the user's own input and late events of an earlier Send.
    if (code == HC_ACTION && removed == PM_REMOVE && batch != nullptr &&
        static_cast<ULONG_PTR>(GetMessageExtraInfo()) == batch->mark) {
        // One message per INPUT. The WM_CHAR that TranslateMessage adds has no event of its own
        // and would push the count past the size of the batch. Keys pressed with Alt come as
        // WM_SYSKEY messages, and the second of two quick clicks as WM_LBUTTONDBLCLK.
        switch (reinterpret_cast<const MSG*>(message)->message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            ++batch->taken;
            break;
        default:
            break;
        }
    }
    return CallNextHookEx(nullptr, code, removed, message);
}

// Counts what the thread takes of a batch, for as long as it lives.
class Counting {
public:
    explicit Counting(Batch& counted)
        : hook_(SetWindowsHookExW(WH_GETMESSAGE, OnGetMessage, nullptr, GetCurrentThreadId()))
    {
        batch = &counted;
    }
    ~Counting()
    {
        batch = nullptr;
        UnhookWindowsHookEx(hook_);
    }
    // A copy would remove the same hook twice.
    Counting(const Counting&) = delete;
    Counting& operator=(const Counting&) = delete;

private:
    HHOOK hook_;
};

// On Wine another program can take the foreground at any moment (a
// program's console shows late on a busy machine; once it closes, the X
// focus that went with it makes the desktop take the activation), and input
// then reaches no control of the window. Input of which none was taken is
// sent again once the window holds the keyboard; input of which only some
// was taken throws.
void Send(HWND window, std::vector<INPUT> inputs)
{
    static ULONG_PTR sent = 0;
    // Each Send has its own mark: the first gets 0x6D640001, the second 0x6D640002.
    Batch current{0x6D640000 + ++sent, 0};
    for (INPUT& input : inputs)
        (input.type == INPUT_KEYBOARD ? input.ki.dwExtraInfo : input.mi.dwExtraInfo) = current.mark;
    const Counting counting(current);
    // With an empty batch the loop does not run, so typing an empty text returns without waiting
    // for the keyboard.
    for (int attempt = 1; current.taken < inputs.size(); ++attempt) {
        AwaitKeyboard(window);
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        // A message box that the input opens takes the rest of it in its own
        // loop and is closed before this loop looks again.
        const bool settled =
            PumpUntil(window, [&] { return current.taken == inputs.size() || !HoldsKeyboard(window); });
        // For a batch of 4: 4 taken ends the loop; 0 taken with the keyboard lost tries again, up
        // to the third attempt; 2 taken throws, as sending all again would repeat the first two; a
        // timeout with the keyboard still held throws too.
        if (current.taken < inputs.size() && (!settled || current.taken > 0 || attempt == 3))
            throw std::runtime_error("the window took " + std::to_string(current.taken) + " of " +
                                     std::to_string(inputs.size()) + " keys and buttons sent to it; the foreground is " +
                                     Describe(GetForegroundWindow()) + ", the focus " + Describe(GetFocus()));
    }
}

INPUT Key(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // The numeric keypad has these keys under the same virtual codes; the extended flag marks the
    // separate ones.
    if (key == VK_INSERT || key == VK_DELETE || key == VK_HOME || key == VK_END || key == VK_LEFT ||
        key == VK_RIGHT)
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
}

} // namespace

void AwaitKeyboard(HWND window)
{
    // The request is part of the condition, so it is repeated on each pass, at least every 50 ms,
    // until the keyboard is held.
    const bool held = PumpUntil(window, [window] {
        // A message box of the program's keeps the foreground until it closes.
        const HWND foreground = GetForegroundWindow();
        if (foreground == nullptr || GetWindowThreadProcessId(foreground, nullptr) != GetCurrentThreadId())
            SetForegroundWindow(window);
        return HoldsKeyboard(window);
    });
    if (!held)
        throw std::runtime_error("the window did not get the keyboard in " + std::to_string(kPatienceMs / 1000) +
                                 " s: the foreground is " + Describe(GetForegroundWindow()) + ", the focus " +
                                 Describe(GetFocus()));
}

void PressKey(HWND window, WORD key, const std::vector<WORD>& modifiers)
{
    // Modifiers are released in reverse order: Ctrl and Shift with V give Ctrl down, Shift down, V
    // down, V up, Shift up, Ctrl up, six inputs in all.
    std::vector<INPUT> inputs;
    for (const WORD modifier : modifiers)
        inputs.push_back(Key(modifier, false));
    inputs.push_back(Key(key, false));
    inputs.push_back(Key(key, true));
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m)
        inputs.push_back(Key(*m, true));
    Send(window, std::move(inputs));
}

void TypeText(HWND window, const std::wstring& text)
{
    std::vector<INPUT> inputs;
    for (const wchar_t c : text) {
        for (const bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the character travels as the scan code and wVk must stay 0. A
            // character beyond the BMP is two wchar_t and so takes four inputs.
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    }
    Send(window, std::move(inputs));
}

void ClickAtCentre(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    // The two mouse events carry no position and act where the cursor is, so it is moved first.
    // Both calls use screen coordinates: edges 100 and 180 give 140.
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    std::vector<INPUT> inputs(2);
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Send compares its window with the foreground window, which is a top-level one, so it gets
    // the control's root.
    Send(GetAncestor(control, GA_ROOT), std::move(inputs));
}

void SetClipboardText(HWND owner, const std::wstring& text)
{
    if (!OpenClipboard(owner))
        return;
    EmptyClipboard();
    // Counts the closing zero, which CF_UNICODETEXT requires. Once SetClipboardData has taken the
    // memory it belongs to the system, so it is not freed here.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* data = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, data);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

std::wstring ClipboardText(HWND owner)
{
    std::wstring text;
    if (!OpenClipboard(owner))
        return text;
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        // The handle stays the clipboard's, so the text is copied before the clipboard closes, and
        // the memory is unlocked but not freed.
        text = static_cast<const wchar_t*>(GlobalLock(memory));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

// Keeps references only: window and opened must outlive the driver.
Win32Driver::Win32Driver(MainWindow& window, std::vector<std::wstring>& opened)
    : window_(window)
    , opened_(opened)
{
}

HWND Win32Driver::H(Control control) const
{
    return window_.Handle(control);
}

void Win32Driver::WithBoxes(const std::function<void()>& action)
{
    for (Box& box : CloseBoxes(window_.Handle(), action))
        boxes_.push_back(std::move(box));
    // Handles what action left in the queue. The watch has ended by now, so only boxes that open
    // during action are recorded.
    Pump(window_.Handle());
}

void Win32Driver::SetText(Control field, std::string_view text)
{
    SetWindowTextW(H(field), Utf16(text).c_str());
}

void Win32Driver::SelectAll(Control field)
{
    SendMessageW(H(field), EM_SETSEL, 0, -1);
}

void Win32Driver::Focus(Control control)
{
    AwaitKeyboard(window_.Handle());
    SetFocus(H(control));
    Pump(window_.Handle());
    // A handler may have moved the focus on while the messages were handled, so the result is
    // checked after the pump.
    if (GetFocus() != H(control))
        throw std::runtime_error("the focus did not go to " + std::string(RowOf(control).name) + ": it is in " +
                                 Describe(GetFocus()));
}

void Win32Driver::Type(std::string_view text)
{
    WithBoxes([&] { TypeText(window_.Handle(), Utf16(text)); });
}

void Win32Driver::Press(const scenario::Chord& chord)
{
    static const std::pair<const char*, WORD> named[] = {
        {"Tab", VK_TAB},       {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Space", VK_SPACE},
        {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Insert", VK_INSERT}, {"Home", VK_HOME},
        {"End", VK_END},       {"Left", VK_LEFT},     {"Right", VK_RIGHT},
    };
    // A virtual key has the code of the capital letter: "V" gives 0x56, while "v" would give 0x76,
    // which is F7. "Enter" starts out as E and is replaced in the loop below.
    WORD key = static_cast<WORD>(chord.key[0]); // letters and digits are their own virtual keys
    for (const auto& [name, code] : named) {
        if (chord.key == name)
            key = code;
    }
    std::vector<WORD> modifiers;
    if (chord.ctrl)
        modifiers.push_back(VK_CONTROL);
    if (chord.shift)
        modifiers.push_back(VK_SHIFT);
    if (chord.alt)
        modifiers.push_back(VK_MENU);
    WithBoxes([&] { PressKey(window_.Handle(), key, modifiers); });
}

void Win32Driver::Paste(Control field)
{
    // What the field's context menu sends for Paste.
    WithBoxes([&] { SendMessageW(H(field), WM_PASTE, 0, 0); });
}

void Win32Driver::Click(Control control)
{
    WithBoxes([&] { ClickAtCentre(H(control)); });
}

void Win32Driver::SetClipboard(std::string_view text)
{
    SetClipboardText(window_.Handle(), Utf16(text));
}

std::string Win32Driver::Text(Control control)
{
    return Utf8(WindowText(H(control)));
}

std::string Win32Driver::Selected(Control field)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(H(field), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The end is one past the last selected character: 1 and 3 in "12345" give "23". The cut comes
    // before the conversion, because the positions count UTF-16 units, not UTF-8 bytes.
    return Utf8(WindowText(H(field)).substr(start, end - start));
}

std::optional<Control> Win32Driver::Focused()
{
    return window_.ControlOf(GetFocus());
}

std::string Win32Driver::Clipboard()
{
    return Utf8(ClipboardText(window_.Handle()));
}

bool Win32Driver::OneLine(Control memo)
{
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(H(memo), SB_HORZ, &scroll);
    // One line that is wider than the view: a range of 0 to 500 with a page of 200 leaves 300 to
    // scroll. The cast matters for a line that fits: 199 less 200 must be -1, not a huge unsigned
    // number.
    return SendMessageW(H(memo), EM_GETLINECOUNT, 0, 0) == 1 &&
           scroll.nMax - static_cast<int>(scroll.nPage) > scroll.nMin;
}

// Hands over the boxes since the last call and forgets them, so each box is reported once.
std::vector<scenario::Box> Win32Driver::TakeBoxes()
{
    std::vector<scenario::Box> taken;
    for (const Box& box : boxes_) {
        scenario::Box seen;
        seen.icon = box.informationIcon ? scenario::Box::Icon::Information
                    : box.stopIcon      ? scenario::Box::Icon::Stop
                                        : scenario::Box::Icon::Other;
        seen.caption = Utf8(box.caption);
        seen.text = Utf8(box.text);
        seen.ownedByWindow = box.owner == window_.Handle();
        seen.windowBlocked = !box.ownerEnabled;
        taken.push_back(seen);
    }
    boxes_.clear();
    return taken;
}

std::vector<std::string> Win32Driver::TakeOpened()
{
    std::vector<std::string> taken;
    for (const std::wstring& address : opened_)
        taken.push_back(Utf8(address));
    // Empties the caller's own list, so the next call reports only links opened after this one.
    opened_.clear();
    return taken;
}

std::string Win32Driver::Placeholder(std::string_view name)
{
    // With no web address set, the link opens the method's page of the site
    // beside the program's file: here, beside this test's.
    if (name == "opened" && LinkAddress().empty()) {
        std::string page = "file:///" + ProgramFile();
        page.erase(page.find_last_of('\\') + 1);
        std::replace(page.begin(), page.end(), '\\', '/');
        return page + "site/sort_sliyaniem/index.html";
    }
    return scenario::Placeholder(name, window_.Separator(), ApplicationTitle(ProgramFile()));
}

} // namespace mergedemo::testing
