// The Win32 window end to end: its controls as the table says, the
// keyboard, the key filters through WM_CHAR and through real input, each
// action by BM_CLICK with its message boxes read and closed, the error
// display, the link, the decimal separator and a change of density.
#include "MainWindow.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "Platform.h"
#include "Text.h"
#include "Win32Driver.h"
#include "window/Controls.h"

using namespace mergedemo;
using namespace mergedemo::testing;
using enum Control;

namespace {

struct Opened {
    HWND owner;
    std::wstring address;
};

class Win32Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), [this](HWND owner, const std::wstring& a) {
            opened.push_back({owner, a});
        });
        window->Show(SW_SHOWNORMAL);
        SetForegroundWindow(window->Handle());
        Pump(window->Handle());
    }
    void TearDown() override
    {
        window.reset();
        Pump();
    }

    HWND H(Control control) const { return window->Handle(control); }
    std::wstring Text(Control control) const { return WindowText(H(control)); }
    void Set(Control field, const std::wstring& text) const { SetWindowTextW(H(field), text.c_str()); }
    void Group(int group, const std::wstring& count, const std::wstring& first, const std::wstring& step) const
    {
        Set(group == 1 ? Edit1 : Edit4, count);
        Set(group == 1 ? Edit2 : Edit5, first);
        Set(group == 1 ? Edit3 : Edit6, step);
    }
    std::vector<Box> Click(Control button) const
    {
        return CloseBoxes(window->Handle(), [&] { SendMessageW(H(button), BM_CLICK, 0, 0); });
    }
    // A number text with "," standing for the separator in force.
    std::wstring L(std::wstring text) const
    {
        for (wchar_t& c : text) {
            if (c == L',')
                c = static_cast<wchar_t>(window->Separator());
        }
        return text;
    }
    int Scaled(int value) const { return MulDiv(value, window->Dpi(), 96); }

    std::unique_ptr<MainWindow> window;
    std::vector<Opened> opened;
};

std::wstring ExpectedClass(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return L"Static";
    case ControlKind::Edit:
    case ControlKind::Memo: return L"Edit";
    case ControlKind::Button:
    case ControlKind::GroupBox: return L"Button";
    case ControlKind::Panel: return L"TPanel";
    case ControlKind::StatusBar: return STATUSCLASSNAMEW;
    default: return L"";
    }
}

TEST_F(Win32Window, ControlsAreTheTablesSystemControls)
{
    for (const ControlRow& row : Controls()) {
        if (row.kind == ControlKind::Form || row.kind == ControlKind::Manifest)
            continue;
        SCOPED_TRACE(std::string(row.name));
        const HWND control = H(row.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), ExpectedClass(row.kind));
        EXPECT_EQ(GetParent(control), H(row.parent));
        const RECT rect = RectInParent(control);
        EXPECT_EQ(rect.left, Scaled(row.rect.left));
        EXPECT_EQ(rect.top, Scaled(row.rect.top));
        if (row.kind == ControlKind::Label) {
            // A label is at least as large as laid out, larger where its
            // caption needs it.
            EXPECT_GE(rect.right - rect.left, Scaled(row.rect.width));
            EXPECT_GE(rect.bottom - rect.top, Scaled(row.rect.height));
        } else {
            EXPECT_EQ(rect.right - rect.left, Scaled(row.rect.width));
            EXPECT_EQ(rect.bottom - rect.top, Scaled(row.rect.height));
        }
        if (row.kind != ControlKind::StatusBar) {
            EXPECT_EQ(WindowText(control), Utf16(row.caption));
        }
        EXPECT_TRUE(IsWindowVisible(control));
        EXPECT_NE(GetDlgCtrlID(control), IDOK);
        EXPECT_NE(GetDlgCtrlID(control), IDCANCEL);

        const LONG style = GetWindowLongW(control, GWL_STYLE);
        const bool tabStop = row.kind == ControlKind::Edit || row.kind == ControlKind::Button ||
                             row.kind == ControlKind::Memo;
        EXPECT_EQ((style & WS_TABSTOP) != 0, tabStop);
        switch (row.kind) {
        case ControlKind::GroupBox:
            EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
            break;
        case ControlKind::Button:
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON); // no default button
            break;
        case ControlKind::Memo:
            EXPECT_TRUE(style & ES_MULTILINE);
            EXPECT_TRUE(style & ES_READONLY);
            EXPECT_TRUE(style & WS_HSCROLL);
            EXPECT_TRUE(style & ES_AUTOHSCROLL); // no wrap
            EXPECT_FALSE(style & WS_VSCROLL);
            break;
        case ControlKind::Edit:
            EXPECT_FALSE(style & ES_MULTILINE);
            EXPECT_TRUE(GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
            EXPECT_GE(SendMessageW(control, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE); // no limit of its own
            break;
        case ControlKind::StatusBar:
            EXPECT_TRUE(style & SBARS_SIZEGRIP);
            EXPECT_EQ(SendMessageW(control, SB_GETPARTS, 0, 0), 1);
            break;
        default:
            break;
        }
    }
}

TEST_F(Win32Window, TheWindowsCaptionPlaceSizeIconAndFont)
{
    // MERGE_DEMO_EXPECT_DPI: the density the run's display has.
    if (const char* dpi = std::getenv("MERGE_DEMO_EXPECT_DPI")) {
        EXPECT_EQ(window->Dpi(), std::atoi(dpi));
    }
    const HWND form = window->Handle();
    EXPECT_EQ(WindowText(form), L"Сортировка слиянием");
    EXPECT_EQ(ClassOf(form), L"TForm1");
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, Scaled(461));
    EXPECT_EQ(client.bottom, Scaled(498));
    RECT frame;
    GetWindowRect(form, &frame);
    EXPECT_EQ(frame.left, 262);
    EXPECT_EQ(frame.top, 97);
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);

    EXPECT_NE(SendMessageW(form, WM_GETICON, ICON_BIG, 0) != 0 || GetClassLongPtrW(form, GCLP_HICON) != 0, 0);
    EXPECT_NE(GetClassLongPtrW(form, GCLP_HICONSM), 0);

    for (const Control control : {Edit1, Label1, Button3, Label7}) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(H(control), WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
        // -11 at 96 DPI; elsewhere scaled, at most one pixel less where the
        // captions would not fit otherwise.
        const int scaled = MulDiv(-11, window->Dpi(), 96);
        EXPECT_GE(font.lfHeight, scaled);
        EXPECT_LE(font.lfHeight, window->Dpi() == 96 ? scaled : scaled + 1);
        EXPECT_FALSE(font.lfUnderline);
    }
}

TEST_F(Win32Window, DraggingOrMaximisingKeepsTheSize)
{
    const HWND form = window->Handle();
    RECT before;
    GetWindowRect(form, &before);
    SetWindowPos(form, nullptr, 0, 0, 900, 900, SWP_NOMOVE | SWP_NOZORDER);
    RECT after;
    GetWindowRect(form, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);

    ShowWindow(form, SW_MAXIMIZE);
    Pump(form);
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, Scaled(461));
    EXPECT_EQ(client.bottom, Scaled(498));
    ShowWindow(form, SW_RESTORE);
}

TEST_F(Win32Window, TabWalksTheTablesOrderBothWays)
{
    const HWND form = window->Handle();
    EXPECT_EQ(GetFocus(), H(Edit1));
    const std::span<const Control> order = TabOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Control next = order[(i + 1) % order.size()];
        EXPECT_EQ(GetNextDlgTabItem(form, H(order[i]), FALSE), H(next))
            << RowOf(order[i]).name << " -> " << RowOf(next).name;
        EXPECT_EQ(GetNextDlgTabItem(form, H(next), TRUE), H(order[i]))
            << RowOf(next).name << " <- " << RowOf(order[i]).name;
    }
    // And the keys themselves, memos included.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), H(order[i % order.size()])) << "Tab to " << RowOf(order[i % order.size()]).name;
    }
    PressKey(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), H(order.back()));
}

TEST_F(Win32Window, EnteringAFieldWithTabSelectsItsText)
{
    Set(Edit2, L"12");
    PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), H(Edit2));
    DWORD start = 1;
    DWORD end = 0;
    SendMessageW(H(Edit2), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
    TypeText(L"5");
    EXPECT_EQ(Text(Edit2), L"5");
}

TEST_F(Win32Window, KeyFiltersOnTheFieldsCharacters)
{
    struct Case {
        const char* name;
        Control field;
        std::wstring typed;
        std::wstring text;
    };
    const bool comma = window->Separator() == ',';
    const Case cases[] = {
        {"12a3 in Edit1 leaves 123", Edit1, L"12a3", L"123"},
        {"-5 in Edit2 leaves 5", Edit2, L"-5", L"5"},
        {"0.5 in Edit3", Edit3, L"0.5", comma ? L"05" : L"0.5"},
        {"0,5 in Edit3", Edit3, L"0,5", comma ? L"0,5" : L"05"},
        {"a second separator is admitted", Edit5, L(L"1,,5"), L(L"1,,5")},
        {"the separator is dropped in Edit4", Edit4, L(L"1,5"), L"15"},
        {"a blank is dropped", Edit2, L"1 2", L"12"},
        {"Cyrillic, the numero sign, a letter outside the code page", Edit6, L"1бЖ№ü2", L"12"},
        {"a character beyond the BMP", Edit5, L"3\U0001F600" L"4", L"34"},
        {"Enter, Escape, Ctrl+C, Ctrl+V, Ctrl+Z", Edit1, L"7\r\x1b\x03\x16\x1a", L"7"},
        {"Backspace works", Edit3, L"12\b3", L"13"},
    };
    for (const Case& c : cases) {
        Set(c.field, L"");
        for (const wchar_t ch : c.typed)
            SendMessageW(H(c.field), WM_CHAR, ch, 1);
        EXPECT_EQ(Text(c.field), c.text) << c.name << " (WM_CHAR)";

        // The same through the keyboard, with the focus in the field.
        Set(c.field, L"");
        SetFocus(H(c.field));
        TypeText(c.typed);
        EXPECT_EQ(Text(c.field), c.text) << c.name << " (typed)";
    }
}

TEST_F(Win32Window, CtrlVDoesNothingShiftInsertAndPastePasteUnchanged)
{
    const HWND field = H(Edit1);
    SetClipboardText(window->Handle(), L"-1,5abc");
    SetFocus(field);
    Set(Edit1, L"78");
    SendMessageW(field, EM_SETSEL, 0, -1);
    PressKey('V', {VK_CONTROL});
    EXPECT_EQ(Text(Edit1), L"78");
    PressKey(VK_INSERT, {VK_SHIFT});
    EXPECT_EQ(Text(Edit1), L"-1,5abc");

    Set(Edit4, L"");
    SendMessageW(H(Edit4), WM_PASTE, 0, 0);
    EXPECT_EQ(Text(Edit4), L"-1,5abc");

    // Ctrl+Insert copies; Ctrl+C is a character and dropped.
    Set(Edit1, L"42");
    SendMessageW(field, EM_SETSEL, 0, -1);
    PressKey('C', {VK_CONTROL});
    EXPECT_EQ(ClipboardText(window->Handle()), L"-1,5abc");
    PressKey(VK_INSERT, {VK_CONTROL});
    EXPECT_EQ(ClipboardText(window->Handle()), L"42");
}

TEST_F(Win32Window, EnterAndEscapeInAFieldClickNothing)
{
    Group(1, L"2", L"1", L"1");
    Group(2, L"2", L"5", L"1");
    for (const Control field : {Edit1, Edit3, Edit6}) {
        SetFocus(H(field));
        for (const WORD key : {VK_RETURN, VK_ESCAPE}) {
            const auto boxes = CloseBoxes(window->Handle(), [&] { PressKey(key); });
            EXPECT_TRUE(boxes.empty());
        }
    }
    for (const Control memo : {Memo1, Memo2, Memo3})
        EXPECT_EQ(Text(memo), L"");
}

TEST_F(Win32Window, EnterAndSpaceClickTheFocusedButton)
{
    for (const WORD key : {VK_RETURN, VK_SPACE}) {
        Group(1, L"2", L"1", L"1");
        Group(2, L"", L"", L"");
        SetFocus(H(Button1));
        EXPECT_TRUE(CloseBoxes(window->Handle(), [&] { PressKey(key); }).empty());
        EXPECT_EQ(Text(Memo1), L"1   2   ");
        // With an empty field the click shows its message.
        SetFocus(H(Button2));
        const auto boxes = CloseBoxes(window->Handle(), [&] { PressKey(key); });
        ASSERT_EQ(boxes.size(), 1u) << "key " << key;
        EXPECT_EQ(boxes[0].text, L"Введите данные.");
        SetWindowTextW(H(Memo1), L"");
    }
}

TEST_F(Win32Window, ShowButtonsFillTheirMemosOrShowTheProgramsMessage)
{
    Group(1, L"3", L"1", L(L"0,5"));
    EXPECT_TRUE(Click(Button1).empty());
    EXPECT_EQ(Text(Memo1), L(L"1   1,5   2   "));

    Group(2, L"100", L"1", L"1");
    const auto boxes = Click(Button2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Ошибка!");
    EXPECT_EQ(boxes[0].text, L"Размерность не должна быть более 99.");
    EXPECT_TRUE(boxes[0].informationIcon);
    EXPECT_EQ(boxes[0].owner, window->Handle());
    EXPECT_FALSE(boxes[0].ownerEnabled);
    EXPECT_EQ(Text(Memo2), L"");

    Group(2, L"0", L"7", L"1");
    EXPECT_TRUE(Click(Button2).empty());
    EXPECT_EQ(Text(Memo2), L"");
}

TEST_F(Win32Window, ErrorsReachTheErrorDisplayAndThePogramGoesOn)
{
    Group(1, L"2", L"10", L"1");
    EXPECT_TRUE(Click(Button1).empty());
    Group(1, L"3", L(L"1,,5"), L"1");
    const auto boxes = Click(Button1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"'" + L(L"1,,5") + L"' is not a valid floating point value.");
    EXPECT_EQ(boxes[0].caption, L"win32_window_tests"); // the first letter stays as it is
    EXPECT_TRUE(boxes[0].stopIcon);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_FALSE(boxes[0].ownerEnabled); // task-modal: the window is blocked too
    EXPECT_EQ(Text(Memo1), L"10   11   ");
    EXPECT_TRUE(IsWindowEnabled(window->Handle()));

    Group(1, L"2", L"1" + std::wstring(309, L'0'), L"1");
    const auto overflow = Click(Button1);
    ASSERT_EQ(overflow.size(), 1u);
    EXPECT_EQ(overflow[0].text, L"Floating point overflow.");

    Group(1, L"1", L"4", L"1");
    EXPECT_TRUE(Click(Button1).empty());
    EXPECT_EQ(Text(Memo1), L"4   ");
}

TEST_F(Win32Window, MergeClearAndRandomRunEndToEnd)
{
    Group(1, L"3", L"0", L"2");
    Group(2, L"2", L"2", L"1");
    for (const Control button : {Button1, Button2, Button3})
        EXPECT_TRUE(Click(button).empty());
    EXPECT_EQ(Text(Memo3), L"0   2   2   3   4   ");

    EXPECT_TRUE(Click(Button5).empty());
    for (const Control control : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Memo1, Memo2, Memo3})
        EXPECT_EQ(Text(control), L"") << RowOf(control).name;
    EXPECT_TRUE(Click(Button3).empty());
    EXPECT_EQ(Text(Memo3), L"0   2   2   3   4   ");

    for (int run = 0; run < 5; ++run) {
        EXPECT_TRUE(Click(Button4).empty());
        std::wstring expected;
        for (const Control field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) {
            const std::wstring text = Text(field);
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.find_first_not_of(L"0123456789"), std::wstring::npos) << Utf8(text);
            EXPECT_LE(std::stoi(text), 98);
        }
        const int count = std::stoi(Text(Edit1));
        const int first = std::stoi(Text(Edit2));
        const int step = std::stoi(Text(Edit3));
        for (int k = 0; k < count; ++k)
            expected += std::to_wstring(first + k * step) + L"   ";
        EXPECT_EQ(Text(Memo1), expected);
        // The memo's line reads back the same from the fields.
        EXPECT_TRUE(Click(Button1).empty());
        EXPECT_EQ(Text(Memo1), expected);
    }
}

// Edit2 as a field that keeps two more separators than it is given.
LRESULT CALLBACK TwoMoreCommas(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_SETTEXT && lParam != 0 && *reinterpret_cast<const wchar_t*>(lParam) != L'\0') {
        const std::wstring text = reinterpret_cast<const wchar_t*>(lParam) + std::wstring(L",,1");
        return DefSubclassProc(field, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

TEST_F(Win32Window, TheRandomRunStopsAtTheFirstError)
{
    Group(2, L"1", L"2", L"3");
    EXPECT_TRUE(Click(Button2).empty());
    EXPECT_TRUE(Click(Button3).empty());
    SetWindowSubclass(H(Edit2), TwoMoreCommas, 1, 0);
    const auto boxes = Click(Button4);
    RemoveWindowSubclass(H(Edit2), TwoMoreCommas, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].stopIcon);
    EXPECT_EQ(boxes[0].text, L"'" + Text(Edit2) + L"' is not a valid floating point value.");
    // Neither the second group nor the merge was reached.
    EXPECT_EQ(Text(Memo1), L"");
    EXPECT_EQ(Text(Edit4) + Text(Edit5) + Text(Edit6), L"123");
    EXPECT_EQ(Text(Memo3), L"2   ");
}

TEST_F(Win32Window, BoxesGiveTheFocusBack)
{
    for (const std::wstring& first : {std::wstring(), L(L"1,,5")}) {
        Group(1, L"3", first, L"1");
        SetFocus(H(Button1));
        EXPECT_EQ(CloseBoxes(window->Handle(), [&] { PressKey(VK_SPACE); }).size(), 1u);
        Pump(window->Handle());
        EXPECT_EQ(GetActiveWindow(), window->Handle());
        EXPECT_EQ(GetFocus(), H(Button1));
    }
}

TEST_F(Win32Window, TheLinkIsBlueShowsTheHandAndOpensItsAddress)
{
    ClickAtCentre(H(Label7));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].owner, window->Handle());
    EXPECT_EQ(opened[0].address, Utf16(OpenedAddress(LinkAddress())));
    EXPECT_NE(opened[0].address.back(), L'/');

    SendMessageW(H(Label7), WM_SETCURSOR, reinterpret_cast<WPARAM>(H(Label7)), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

    const HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(window->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(H(Label7)));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
    SendMessageW(window->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(H(Label1)));
    EXPECT_NE(GetTextColor(dc), RGB(0, 0, 255));
    DeleteDC(dc);

    // A click on another label opens nothing.
    ClickAtCentre(H(Label2));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Win32Window, TheSeparatorIsTheRegionalSettingsAndFollowsTheirChange)
{
    if (const char* expected = std::getenv("MERGE_DEMO_EXPECT_SEPARATOR")) {
        EXPECT_EQ(window->Separator(), expected[0]);
    }
    wchar_t saved[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8);
    const wchar_t other[] = {saved[0] == L',' ? L'.' : L',', L'\0'};
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, other));
    SendMessageW(window->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    const char now = window->Separator();
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
    SendMessageW(window->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(now, static_cast<char>(other[0]));
    EXPECT_EQ(window->Separator(), saved[0] == L',' ? ',' : '.');

    Group(1, L"2", L(L"0,5"), L"1");
    EXPECT_TRUE(Click(Button1).empty());
    EXPECT_EQ(Text(Memo1), L(L"0,5   1,5   "));
}

TEST(ShellOpen, RunsTheDefaultActionOfItsAddress)
{
    // A command file, whose default action runs it: it leaves a mark.
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring script = std::wstring(folder) + L"merge-demo-shell-open.cmd";
    const std::wstring mark = std::wstring(folder) + L"merge-demo-shell-open.mark";
    DeleteFileW(mark.c_str());
    const std::string body = "@echo opened> \"" + Utf8(mark) + "\"\r\n";
    const HANDLE file = CreateFileW(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, body.data(), static_cast<DWORD>(body.size()), &written, nullptr);
    CloseHandle(file);

    ShellOpen(nullptr, script);
    bool marked = false;
    for (int i = 0; i < 200 && !marked; ++i) {
        marked = GetFileAttributesW(mark.c_str()) != INVALID_FILE_ATTRIBUTES;
        Sleep(50);
    }
    EXPECT_TRUE(marked) << "the shell did not run " << Utf8(script);
    DeleteFileW(mark.c_str());
    DeleteFileW(script.c_str());
}

// Every caption's text fits its control in the control's own font.
void ExpectCaptionsFit(const MainWindow& window)
{
    for (const ControlRow& row : Controls()) {
        if ((row.kind != ControlKind::Label && row.kind != ControlKind::Button &&
             row.kind != ControlKind::GroupBox) ||
            row.caption.empty())
            continue;
        const HWND control = window.Handle(row.id);
        const HDC dc = GetDC(control);
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        const std::wstring caption = Utf16(row.caption);
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        ReleaseDC(control, dc);
        RECT rect;
        GetClientRect(control, &rect);
        // A button keeps a margin of its frame on each side; a group box's
        // caption starts 8 pixels in and must end before the frame's corner.
        const int margin = row.kind == ControlKind::Label ? 0 : MulDiv(row.kind == ControlKind::Button ? 6 : 10,
                                                                        window.Dpi(), 96);
        EXPECT_LE(extent.cx + margin, rect.right) << row.name << " at " << window.Dpi() << " DPI";
        EXPECT_LE(extent.cy, rect.bottom) << row.name << " at " << window.Dpi() << " DPI";
    }
}

TEST_F(Win32Window, CaptionsFit)
{
    ExpectCaptionsFit(*window);
}

TEST_F(Win32Window, AtAnotherDensityEverythingScalesAndStillFits)
{
    RECT frame;
    GetWindowRect(window->Handle(), &frame);
    RECT suggested{frame.left, frame.top, frame.left + 700, frame.top + 780};
    SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(window->Dpi(), 144);
    for (const Control control : {GroupBox2, Edit5, Memo3, Button4, StatusBar1, Panel2}) {
        const Rect& table = RowOf(control).rect;
        const RECT rect = RectInParent(H(control));
        EXPECT_EQ(rect.left, MulDiv(table.left, 144, 96)) << RowOf(control).name;
        EXPECT_EQ(rect.top, MulDiv(table.top, 144, 96)) << RowOf(control).name;
        EXPECT_EQ(rect.right - rect.left, MulDiv(table.width, 144, 96)) << RowOf(control).name;
        EXPECT_EQ(rect.bottom - rect.top, MulDiv(table.height, 144, 96)) << RowOf(control).name;
    }
    RECT client;
    GetClientRect(window->Handle(), &client);
    EXPECT_EQ(client.right, MulDiv(461, 144, 96));
    EXPECT_EQ(client.bottom, MulDiv(498, 144, 96));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(H(Button3), WM_GETFONT, 0, 0)), sizeof font, &font);
    // Scaled with the density, at most one pixel less where the captions
    // would not fit otherwise.
    EXPECT_GE(font.lfHeight, MulDiv(-11, 144, 96));
    EXPECT_LE(font.lfHeight, MulDiv(-11, 144, 96) + 1);
    ExpectCaptionsFit(*window);
}

TEST_F(Win32Window, ALongResultStaysOnOneLine)
{
    Group(1, L"99", L"1000000", L"1");
    Group(2, L"99", L"2000000", L"1");
    for (const Control button : {Button1, Button2, Button3})
        EXPECT_TRUE(Click(button).empty());
    EXPECT_EQ(SendMessageW(H(Memo3), EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(Text(Memo3).size(), 198u * 10u);
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(H(Memo3), SB_HORZ, &scroll);
    EXPECT_GT(scroll.nMax - static_cast<int>(scroll.nPage), scroll.nMin);
}

// The window as the user sees it, written as a BMP beside the test.
void WritePicture(HWND window, const wchar_t* path)
{
    RECT client;
    GetClientRect(window, &client);
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((client.right * 3 + 3) / 4) * 4;
    const DWORD size = stride * static_cast<DWORD>(client.bottom);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + size;
    const HANDLE out = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(out, &file, sizeof file, &written, nullptr);
    WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr);
    WriteFile(out, bits, size, &written, nullptr);
    CloseHandle(out);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

TEST_F(Win32Window, Pictures)
{
    // MERGE_DEMO_PICTURE names the pictures of a run: win32-window by default.
    const char* given = std::getenv("MERGE_DEMO_PICTURE");
    const std::wstring name = Utf16(given != nullptr ? given : "win32-window");
    const std::wstring empty = name + L".bmp";
    const std::wstring filled = name + L"-filled.bmp";
    WritePicture(window->Handle(), empty.c_str());
    Group(1, L"3", L"1", L(L"0,5"));
    Group(2, L"30", L(L"0,25"), L"1");
    for (const Control button : {Button1, Button2, Button3})
        EXPECT_TRUE(Click(button).empty());
    Pump(window->Handle());
    UpdateWindow(window->Handle());
    WritePicture(window->Handle(), filled.c_str());
    EXPECT_NE(GetFileAttributesW(filled.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
