// The Win32 window end to end: the shared scenarios of every window through
// real input, then what is the system's own: its controls and their styles
// as the table says, the window's frame, size and font, the dialog manager's
// tab order, the error display reached from inside the random run, the
// link's look, the regional settings' separator and its change, the shell's
// default action, a change of density and pictures of the window.
#include "window/win32/MainWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <tlhelp32.h>

#include "window/win32/Accessible.h"
#include "window/win32/Platform.h"
#include "Scenario.h"
#include "window/Texts.h"
#include "Win32Driver.h"
#include "window/Controls.h"

using namespace mergedemo;
using namespace mergedemo::testing;
using enum Control;

namespace {

// One call of the window's callback for opening an address: the window it was made for and the
// address it was given. The fixture's callback adds one entry a call, so a test can check how
// often the link opened as well as what.
struct Opened {
    HWND owner;
    std::wstring address;
};

// The programs that this process started and that still run, with their
// names: a command file's interpreter and its console, a stand-in browser;
// not the desktop's, which Wine may start for the first window.
std::vector<std::pair<HANDLE, std::string>> StartedPrograms()
{
    // The desktop window's process is looked up so that the walk below can pass it over. As its id
    // never enters the family, programs that it started are not reached through it either.
    DWORD desktop = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktop);
    std::vector<PROCESSENTRY32W> running;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is filled in beforehand.
    entry.dwSize = sizeof entry;
    // The snapshot is copied out first, because the walk goes through the whole list once for each
    // member of the family: a child may stand in the list before its parent.
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        running.push_back(entry);
    CloseHandle(snapshot);
    std::vector<DWORD> family{GetCurrentProcessId()};
    std::vector<std::pair<HANDLE, std::string>> started;
    // The list grows while it is walked, so the loop goes by index; iterators would not survive
    // push_back. If this process started 100 and 100 started 200, the first turn adds 100, the
    // second adds 200, the third adds nothing and the walk ends.
    for (std::size_t i = 0; i < family.size(); ++i) {
        for (const PROCESSENTRY32W& process : running) {
            // An id that is already in the family is not entered again. System ids are reused, so
            // parent ids could form a ring, and this check is what ends the walk then.
            if (process.th32ParentProcessID != family[i] || process.th32ProcessID == desktop ||
                std::find(family.begin(), family.end(), process.th32ProcessID) != family.end())
                continue;
            family.push_back(process.th32ProcessID);
            // A program that cannot be opened, for one because it ended since the snapshot, is
            // missing from the result, but its id stays in the family, so its own children are
            // still found. SYNCHRONIZE is the right that waiting for the end needs. The caller has
            // to close the handles.
            if (const HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process.th32ProcessID))
                started.emplace_back(handle, Utf8(process.szExeFile));
        }
    }
    return started;
}

// Each test gets a new MainWindow whose callback records addresses instead of opening them. The
// helpers reach the real controls through their handles, by window messages, so the tests see what
// the system sees and not the window's own state.
class Win32Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A program that an earlier test started shows its window when it
        // gets round to it (a command file's console, on a busy machine while
        // the next tests run) and takes the foreground: a window test starts
        // once they have all ended.
        for (const auto& [program, name] : StartedPrograms()) {
            // A wait of zero milliseconds just asks whether the program has ended, so PumpUntil
            // can ask repeatedly. The handle is closed before the assertion, which leaves SetUp
            // when it fails.
            const bool ended = PumpUntil(nullptr, [&] { return WaitForSingleObject(program, 0) == WAIT_OBJECT_0; });
            CloseHandle(program);
            ASSERT_TRUE(ended) << name << ", which an earlier test started, still runs";
        }
        // The callback holds a pointer to the fixture and fills both lists in step: entry n of one
        // and entry n of the other come from the same call.
        window = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), [this](HWND owner, const std::wstring& a) {
            opened.push_back({owner, a});
            addresses.push_back(a);
        });
        window->Show(SW_SHOWNORMAL);
        SetForegroundWindow(window->Handle());
        // The window server activates a new window a moment later, and now
        // and then only when asked again. The first window of a process must
        // stay active a while: in a fresh prefix Wine's desktop takes the
        // activation once, just after the first window showed.
        static bool settled = false;
        // Thirty looks in a row, 10 ms apart, make the first window stay active for about 0.3
        // seconds; for later windows a single look is enough. The 500 turns limit the wait to
        // roughly five seconds.
        const int stable = settled ? 1 : 30;
        // The count is of an unbroken run: one look that finds another window active sets it back
        // to 0. The foreground is asked for again on turns 50, 100 and so on, and then only if the
        // window is not active at that moment.
        for (int i = 1, active = 0; i <= 500 && active < stable; ++i) {
            Sleep(10);
            Pump(window->Handle());
            active = GetActiveWindow() == window->Handle() ? active + 1 : 0;
            if (active == 0 && i % 50 == 0)
                SetForegroundWindow(window->Handle());
        }
        // Set even if the loop ran out of turns, so the long wait happens at most once in a
        // process.
        settled = true;
        // The loop above gives up quietly; a test starts only with the
        // window holding the keyboard.
        AwaitKeyboard(window->Handle());
    }
    void TearDown() override
    {
        // The window is destroyed before the pump, so that messages still waiting are dealt with
        // here and not during the next test.
        window.reset();
        Pump();
    }

    HWND H(Control control) const { return window->Handle(control); }
    std::wstring Text(Control control) const { return WindowText(H(control)); }
    void Set(Control field, const std::wstring& text) const { SetWindowTextW(H(field), text.c_str()); }
    // Fills the three entry fields of one group as texts, so a test can also enter something that
    // is no number. Group 1 means GroupBox1; any other value means GroupBox2.
    void Group(int group, const std::wstring& count, const std::wstring& first, const std::wstring& step) const
    {
        const GroupControls controls = GroupOf(group == 1 ? GroupBox1 : GroupBox2);
        Set(controls.count, count);
        Set(controls.first, first);
        Set(controls.step, step);
    }
    // BM_CLICK is sent, not posted, so the call comes back only when the button's handler is done,
    // and a message box would hold it up. CloseBoxes therefore runs the click itself and returns
    // the boxes that came up; an empty list means that the click raised none.
    std::vector<Box> Click(Control button) const
    {
        return CloseBoxes(window->Handle(), [&] { SendMessageW(H(button), BM_CLICK, 0, 0); });
    }
    // A number text with "," standing for the separator in force.
    std::wstring L(std::wstring text) const
    {
        // With a point in force "0,5" becomes "0.5"; with a comma it stays as it is. Every comma
        // is replaced, so the text cannot use one for anything but the separator.
        for (wchar_t& c : text) {
            if (c == L',')
                c = static_cast<wchar_t>(window->Separator());
        }
        return text;
    }
    int Scaled(int value) const { return window->Scaled(value); }

    std::unique_ptr<MainWindow> window;
    std::vector<Opened> opened;
    std::vector<std::wstring> addresses; // what the scenarios' driver takes
};

// The class alone does not tell a memo from a field or a group box from a button, since each pair
// shares a system class; the style checks in the table's test do that. A kind without a case here
// gives an empty name, which matches no control.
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

// The parameter is an index into WindowScenarios() and not a scenario, so the test and the
// function that names it both look the scenario up by it.
class Win32Scenario : public Win32Window, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(Win32Scenario, Plays)
{
    const scenario::Scenario& played = scenario::WindowScenarios()[GetParam()];
    if (!scenario::PlaysIn(played, "win32"))
        GTEST_SKIP() << "a scenario of the other windows";
    Win32Driver driver(*window, addresses);
    const std::optional<std::string> failure = scenario::Run(played, driver);
    // Run gives no value when the scenario played to its end, otherwise a text that says what
    // failed.
    EXPECT_FALSE(failure.has_value()) << "window.scenario, \"" << played.name << "\", " << failure.value_or("");
}

INSTANTIATE_TEST_SUITE_P(WindowScenarios, Win32Scenario,
                         ::testing::Range<std::size_t>(0, scenario::WindowScenarios().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // The scenario's name in the letters, digits and
                             // underscores that GoogleTest's names allow.
                             std::string name;
                             // isalnum is undefined for negative values, which the bytes of a
                             // UTF-8 name have where char is signed; hence the cast.
                             for (const char c : scenario::WindowScenarios()[info.param].name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             // GoogleTest needs a different name for each instance, and the
                             // replacement can make two names equal: "a b" and "a-b" both become
                             // "a_b". The scenario's line number keeps them apart.
                             return name + "_line" + std::to_string(scenario::WindowScenarios()[info.param].line);
                         });

TEST_F(Win32Window, ControlsAreTheTablesSystemControls)
{
    for (const ControlRow& row : Controls()) {
        // The form and the manifest have rows in the table but are not controls within the window,
        // so there is nothing to compare for them here.
        if (row.kind == ControlKind::Form || row.kind == ControlKind::Manifest)
            continue;
        SCOPED_TRACE(std::string(row.name));
        const HWND control = H(row.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), ExpectedClass(row.kind));
        EXPECT_EQ(GetParent(control), H(row.parent));
        // Taken relative to the parent, as the table's places are, so a control inside a group box
        // is compared with its place in that box.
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
        // The dialog manager turns Enter and Escape into the commands IDOK and IDCANCEL. A control
        // with one of these ids could be set off by a key that the user pressed elsewhere.
        EXPECT_NE(GetDlgCtrlID(control), IDOK);
        EXPECT_NE(GetDlgCtrlID(control), IDCANCEL);

        const LONG style = GetWindowLongW(control, GWL_STYLE);
        // Memos take part in the tab order although they are read-only; labels do not, and that
        // includes the link.
        const bool tabStop = row.kind == ControlKind::Edit || row.kind == ControlKind::Button ||
                             row.kind == ControlKind::Memo;
        EXPECT_EQ((style & WS_TABSTOP) != 0, tabStop);
        switch (row.kind) {
        case ControlKind::GroupBox:
            // The button types are numbers within a mask and not single flags. BS_PUSHBUTTON is 0,
            // so testing for its bit would say nothing; the masked value has to be compared.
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
            // Without an array to fill, the message just returns the number of parts.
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
    // The place is checked in plain pixels at any density, unlike the client area above, which
    // grows with it.
    EXPECT_EQ(frame.left, 262);
    EXPECT_EQ(frame.top, 97);
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);

    // The large icon may belong to the window or to its class; either will do.
    EXPECT_NE(SendMessageW(form, WM_GETICON, ICON_BIG, 0) != 0 || GetClassLongPtrW(form, GCLP_HICON) != 0, 0);
    EXPECT_NE(GetClassLongPtrW(form, GCLP_HICONSM), 0);

    for (const Control control : {Edit1, Label1, Button3, Label7}) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(H(control), WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_STREQ(font.lfFaceName, L"Microsoft Sans Serif");
        // -11 at 96 DPI; elsewhere scaled, at most one pixel less where the
        // captions would not fit otherwise.
        const int scaled = MulDiv(-11, window->Dpi(), 96);
        // Heights are negative because they give the character height, so one pixel smaller is one
        // number greater. At 120 DPI, -11 becomes -13.75 and is rounded to -14, and both -14 and
        // -13 pass; at 96 DPI only -11 does.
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
    // The window has a sizing border and a maximise box, so the system would let its size change;
    // it is the window that must refuse. SetWindowPos stands for the dragging here, and the outer
    // frame is compared.
    SetWindowPos(form, nullptr, 0, 0, 900, 900, SWP_NOMOVE | SWP_NOZORDER);
    RECT after;
    GetWindowRect(form, &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);

    ShowWindow(form, SW_MAXIMIZE);
    Pump(form);
    RECT client;
    GetClientRect(form, &client);
    // A maximised window would normally fill the work area; this one must keep the client size of
    // the layout.
    EXPECT_EQ(client.right, Scaled(461));
    EXPECT_EQ(client.bottom, Scaled(498));
    ShowWindow(form, SW_RESTORE);
}

TEST_F(Win32Window, TheDialogManagerWalksTheTablesTabOrder)
{
    const HWND form = window->Handle();
    EXPECT_EQ(GetFocus(), H(Edit1));
    const std::span<const Control> order = TabOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The last control's successor is the first, so the ring is checked where it closes too.
        // Three controls would give the pairs 0-1, 1-2 and 2-0, each walked forwards and
        // backwards.
        const Control next = order[(i + 1) % order.size()];
        EXPECT_EQ(GetNextDlgTabItem(form, H(order[i]), FALSE), H(next))
            << RowOf(order[i]).name << " -> " << RowOf(next).name;
        EXPECT_EQ(GetNextDlgTabItem(form, H(next), TRUE), H(order[i]))
            << RowOf(next).name << " <- " << RowOf(order[i]).name;
    }
}

// Edit2 as a field that keeps two more separators than it is given.
LRESULT CALLBACK TwoMoreCommas(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // An empty text goes through unchanged, so clearing the field still works. A "5" is kept as
    // "5,,1", which is no number whichever separator is in force.
    if (message == WM_SETTEXT && lParam != 0 && *reinterpret_cast<const wchar_t*>(lParam) != L'\0') {
        // The longer text is a local, which is enough: DefSubclassProc returns after the field has
        // taken its copy.
        const std::wstring text = reinterpret_cast<const wchar_t*>(lParam) + std::wstring(L",,1");
        return DefSubclassProc(field, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

TEST_F(Win32Window, TheRandomRunStopsAtTheFirstError)
{
    // Gives the second group the single number 2 and merges it, so that its fields and Memo3 hold
    // known contents. Had the random run got past the first group, it would have replaced them.
    Group(2, L"1", L"2", L"3");
    EXPECT_TRUE(Click(Button2).empty());
    EXPECT_TRUE(Click(Button3).empty());
    // Put on just for the random run and taken off before the assertions, since ASSERT_EQ leaves
    // the test when it fails.
    SetWindowSubclass(H(Edit2), TwoMoreCommas, 1, 0);
    const auto boxes = Click(Button4);
    RemoveWindowSubclass(H(Edit2), TwoMoreCommas, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].stopIcon);
    // The numbers are random, so the expected message is built from what the field holds now,
    // added separators included.
    EXPECT_EQ(boxes[0].text, L"'" + Text(Edit2) + L"' is not a valid floating point value.");
    // Neither the second group nor the merge was reached.
    EXPECT_EQ(Text(Memo1), L"");
    // The fields of the second group joined together: count 1, first 2 and step 3, as entered at
    // the start.
    EXPECT_EQ(Text(Edit4) + Text(Edit5) + Text(Edit6), L"123");
    EXPECT_EQ(Text(Memo3), L"2   ");
}

TEST_F(Win32Window, TheLinkIsBlueShowsTheHandAndOpensItsAddressForTheWindow)
{
    ClickAtCentre(H(Label7));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].owner, window->Handle());

    // Sent directly, so the check does not depend on where the pointer is. System cursors are
    // shared, which is why the two handles can be compared.
    SendMessageW(H(Label7), WM_SETCURSOR, reinterpret_cast<WPARAM>(H(Label7)), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));

    // The window sets a label's colours in the device context that comes with WM_CTLCOLORSTATIC. A
    // memory context takes them just as well and lets the test read them back without any
    // painting.
    const HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(window->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(H(Label7)));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
    // The context still holds the link's blue, so this passes only if the window sets a colour for
    // ordinary labels too.
    SendMessageW(window->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(H(Label1)));
    EXPECT_NE(GetTextColor(dc), RGB(0, 0, 255));
    DeleteDC(dc);
}

TEST_F(Win32Window, TheSeparatorIsTheRegionalSettingsAndFollowsTheirChange)
{
    if (const char* expected = std::getenv("MERGE_DEMO_EXPECT_SEPARATOR")) {
        EXPECT_EQ(window->Separator(), expected[0]);
    }
    wchar_t saved[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8);
    // Differs from the present separator whatever that is: a comma becomes a point, anything else
    // a comma.
    const wchar_t other[] = {saved[0] == L',' ? L'.' : L',', L'\0'};
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, other));
    // The test itself sends the notice that follows a change in the regional settings, and to this
    // window alone.
    SendMessageW(window->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    // The setting is the user's and outlasts the process, so the answer is kept in a local and the
    // old separator put back before anything is compared. The second message brings the window
    // back in line with it.
    const char now = window->Separator();
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
    SendMessageW(window->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(now, static_cast<char>(other[0]));
    EXPECT_EQ(window->Separator(), saved[0] == L',' ? ',' : '.');

    // Two numbers from 0,5 in steps of 1 give 0,5 and 1,5, each followed by three spaces. The
    // entry is read and the result written with the separator that is in force again.
    Group(1, L"2", L(L"0,5"), L"1");
    EXPECT_TRUE(Click(Button1).empty());
    EXPECT_EQ(Text(Memo1), L(L"0,5   1,5   "));
}

TEST(OpenAddress, RunsTheDefaultActionOfItsAddress)
{
    // A command file, whose default action runs it: it leaves a mark.
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring script = std::wstring(folder) + L"merge-demo-shell-open.cmd";
    const std::wstring mark = std::wstring(folder) + L"merge-demo-shell-open.mark";
    // A mark left by an earlier run would make the test pass without the script having run.
    DeleteFileW(mark.c_str());
    const std::string body = "@echo opened> \"" + Utf8(mark) + "\"\r\n";
    const HANDLE file = CreateFileW(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, body.data(), static_cast<DWORD>(body.size()), &written, nullptr);
    // The file was created without sharing, so the command interpreter could not read it while
    // this handle is open.
    CloseHandle(file);

    OpenAddress(nullptr, script);
    bool marked = false;
    // The script runs in a process of its own and may finish well after OpenAddress has returned.
    // 200 looks, 50 ms apart, give it about ten seconds.
    for (int i = 0; i < 200 && !marked; ++i) {
        marked = GetFileAttributesW(mark.c_str()) != INVALID_FILE_ATTRIBUTES;
        Sleep(50);
    }
    EXPECT_TRUE(marked) << "the shell did not run " << Utf8(script);
    DeleteFileW(mark.c_str());
    DeleteFileW(script.c_str());
}

// The name, the description and the default action are read by methods of the same signature, so
// the one to call is passed as a member pointer. A failed call and a null text both give an empty
// string.
std::wstring AccessibleText(IAccessible* accessible, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*))
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (FAILED((accessible->*get)(self, &text)) || text == nullptr)
        return {};
    // A BSTR carries its own length and belongs to the caller, so it is copied by that length and
    // then freed.
    std::wstring copy(text, SysStringLen(text));
    SysFreeString(text);
    return copy;
}

TEST_F(Win32Window, ScreenReadersHearTheFormsNamesAndTheLinkAsALink)
{
    // IID_IAccessible; MinGW-w64's import library has no data for it.
    const IID iidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    int named = 0;
    for (const ControlRow& row : Controls()) {
        // Passes over rows without a window, the form itself and controls that need no accessible
        // object; the count of the others is checked after the loop.
        if (H(row.id) == nullptr || row.id == Form1 || !NeedsAccessibleObject(row.id))
            continue;
        SCOPED_TRACE(std::string(row.name));
        ++named;
        // As a screen reader asks, through oleacc.
        IAccessible* accessible = nullptr;
        ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(H(row.id), OBJID_CLIENT, iidAccessible,
                                                         reinterpret_cast<void**>(&accessible))));
        const std::wstring name = AccessibleText(accessible, &IAccessible::get_accName);
        EXPECT_EQ(name, Utf16(AccessibleName(row.id)));
        EXPECT_EQ(AccessibleText(accessible, &IAccessible::get_accDescription), Utf16(AccessibleDescription(row.id)));
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT role{};
        ASSERT_TRUE(SUCCEEDED(accessible->get_accRole(self, &role)));
        // The link's role is asked about first: by its kind it is a label and would otherwise be
        // expected to be text, like the fields and the memos.
        const LONG expected = row.role == Role::Link           ? ROLE_SYSTEM_LINK
                              : row.kind == ControlKind::Button ? ROLE_SYSTEM_PUSHBUTTON
                                                                : ROLE_SYSTEM_TEXT;
        EXPECT_EQ(role.lVal, expected);
        if (row.kind == ControlKind::Edit || row.kind == ControlKind::Memo)
            std::printf("oleacc reads %s as \"%s\"\n", row.name.data(), Utf8(name).c_str());
        if (row.role == Role::Link) {
            EXPECT_EQ(AccessibleText(accessible, &IAccessible::get_accDefaultAction), Utf16(kLinkActionName));
            ASSERT_TRUE(SUCCEEDED(accessible->accDoDefaultAction(self)));
            // Lets the window deal with messages that the action may have left waiting before the
            // opened addresses are counted.
            Pump(window->Handle());
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(Utf8(opened[0].address), Win32Driver(*window, addresses).Placeholder("opened"));
        }
        accessible->Release();
    }
    // 6 + 3 + 2 + 1 controls. Without this count the test would also pass if the loop skipped
    // every row.
    EXPECT_EQ(named, 12) << "the six fields, three memos, two show buttons and the link";
    CoUninitialize();
}

std::wstring ModuleFile(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

TEST(LoadFromSystemFolder, LoadsTheSystemsLibraryNeverOneBesideTheProgram)
{
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    const std::wstring system(folder, length);

    const HMODULE shell = LoadFromSystemFolder(L"shell32.dll");
    ASSERT_NE(shell, nullptr);
    // Compared without regard to case, because the system may spell the same path in different
    // ways.
    EXPECT_EQ(lstrcmpiW(ModuleFile(shell).c_str(), (system + L"\\shell32.dll").c_str()), 0) << Utf8(ModuleFile(shell));

    // A library of that name in the current folder, which a plain
    // LoadLibraryW would find, is not taken.
    const wchar_t probe[] = L"merge-demo-probe.dll";
    // A copy of a real system library under a name of its own, so that a refusal can only be due
    // to where it lies and not to what it contains.
    ASSERT_TRUE(CopyFileW((system + L"\\version.dll").c_str(), probe, FALSE));
    EXPECT_EQ(LoadFromSystemFolder(probe), nullptr);
    const HMODULE beside = LoadLibraryW(probe);
    EXPECT_NE(beside, nullptr) << "the probe is no library, so the check above proves nothing";
    // Windows does not delete the file of a library that is still loaded, so it is released first.
    if (beside != nullptr)
        FreeLibrary(beside);
    DeleteFileW(probe);
}

// Every caption's glyphs exist in the TrueType face that its control's font
// resolves to, whatever the system's code page.
void ExpectTrueTypeGlyphs(const MainWindow& window)
{
    const HDC dc = GetDC(window.Handle());
    for (const ControlRow& row : Controls()) {
        const HWND control = window.Handle(row.id);
        // The form's caption is left out because the system draws it in the title bar, in a font
        // that is not the control's.
        if (control == nullptr || row.caption.empty() || row.id == Control::Form1)
            continue;
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        EXPECT_TRUE(metrics.tmPitchAndFamily & TMPF_TRUETYPE) << row.name << " in " << Utf8(face);
        const std::wstring caption = Utf16(row.caption);
        std::vector<WORD> glyphs(caption.size());
        // One index comes back for each UTF-16 unit. With this flag a character that the face
        // lacks gives 0xFFFF instead of the index of a substitute glyph.
        GetGlyphIndicesW(dc, caption.c_str(), static_cast<int>(caption.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        for (std::size_t i = 0; i < caption.size(); ++i)
            EXPECT_NE(glyphs[i], 0xFFFF) << row.name << ": no glyph for U+" << std::hex << int(caption[i]) << std::dec
                                         << " in " << Utf8(face);
        SelectObject(dc, old);
    }
    ReleaseDC(window.Handle(), dc);
}

TEST_F(Win32Window, EveryCaptionHasItsGlyphsInATrueTypeFace)
{
    // MERGE_DEMO_EXPECT_CODEPAGE: the system code page of the run's prefix.
    if (const char* codePage = std::getenv("MERGE_DEMO_EXPECT_CODEPAGE")) {
        EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(codePage)));
    }
    ExpectTrueTypeGlyphs(*window);
    // Button3's font stands for the window's here. What follows checks nothing: it prints which
    // face the system really chose, for whoever compares runs on different systems.
    const HDC dc = GetDC(window->Handle());
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(H(Button3), WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    ReleaseDC(window->Handle(), dc);
    std::printf("the window's face at %d DPI, code page %u: %s, %ld pixels high\n", window->Dpi(), GetACP(),
                Utf8(face).c_str(), metrics.tmHeight);
}

// Every caption's text fits its control in the control's own font.
void ExpectCaptionsFit(const MainWindow& window)
{
    for (const ControlRow& row : Controls()) {
        // Checks just the kinds that draw their caption within a fixed area.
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
        // At 144 DPI a button's margin of 6 becomes 9 and a group box's 10 becomes 15, while a
        // label may use its full width. A client area starts at 0, so its right and bottom edges
        // are its width and height.
        EXPECT_LE(extent.cx + margin, rect.right) << row.name << " at " << window.Dpi() << " DPI";
        EXPECT_LE(extent.cy, rect.bottom) << row.name << " at " << window.Dpi() << " DPI";
    }
}

TEST_F(Win32Window, CaptionsFit)
{
    ExpectCaptionsFit(*window);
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
    // GDI may hold drawing calls back in a batch. The pixels are read straight from memory below,
    // so the copy has to be finished first.
    GdiFlush();
    // The rows of a BMP are padded to a multiple of four bytes: 461 pixels take 1383 bytes and are
    // stored in 1384, so 498 rows make 689232 bytes.
    const DWORD stride = ((client.right * 3 + 3) / 4) * 4;
    const DWORD size = stride * static_cast<DWORD>(client.bottom);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    // With 24 bits a pixel there is no colour table, so the pixels follow the two headers at once,
    // at byte 14 + 40 = 54.
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + size;
    const HANDLE out = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(out, &file, sizeof file, &written, nullptr);
    WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr);
    WriteFile(out, bits, size, &written, nullptr);
    CloseHandle(out);
    // A bitmap cannot be deleted while a device context holds it. The pixels belong to the bitmap,
    // so they are written to the file before this.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

TEST_F(Win32Window, AtEachDensityEverythingScalesInATrueTypeFaceAndStillFits)
{
    // The same window goes through the densities one after the other, so each step also starts
    // from an already scaled layout. It stays at 192 DPI for the picture at the end.
    for (const int dpi : {120, 144, 192}) {
        SCOPED_TRACE(::testing::Message() << dpi << " DPI");
        RECT frame;
        GetWindowRect(window->Handle(), &frame);
        // The same 700 by 780 is suggested at each density, while the client size expected below
        // follows from the density alone. The window thus has to work out its own size and not
        // take the suggested one.
        RECT suggested{frame.left, frame.top, frame.left + 700, frame.top + 780};
        SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        ASSERT_EQ(window->Dpi(), dpi);
        for (const Control control : {GroupBox2, Edit5, Memo3, Button4, StatusBar1, Panel2}) {
            const Rect& table = RowOf(control).rect;
            const RECT rect = RectInParent(H(control));
            // Worked out from the table's values for 96 DPI and not from the last step, so
            // rounding does not add up. For the client area below, 461 gives 576 at 120 DPI, 692
            // at 144 and 922 at 192.
            EXPECT_EQ(rect.left, MulDiv(table.left, dpi, 96)) << RowOf(control).name;
            EXPECT_EQ(rect.top, MulDiv(table.top, dpi, 96)) << RowOf(control).name;
            EXPECT_EQ(rect.right - rect.left, MulDiv(table.width, dpi, 96)) << RowOf(control).name;
            EXPECT_EQ(rect.bottom - rect.top, MulDiv(table.height, dpi, 96)) << RowOf(control).name;
        }
        RECT client;
        GetClientRect(window->Handle(), &client);
        EXPECT_EQ(client.right, MulDiv(461, dpi, 96));
        EXPECT_EQ(client.bottom, MulDiv(498, dpi, 96));
        const auto font = reinterpret_cast<HFONT>(SendMessageW(H(Button3), WM_GETFONT, 0, 0));
        LOGFONTW logical{};
        GetObjectW(font, sizeof logical, &logical);
        // Scaled with the density, at most one pixel less where the captions
        // would not fit otherwise; and the face draws it at that size, as a
        // bitmap face with its few sizes would not.
        EXPECT_GE(logical.lfHeight, MulDiv(-11, dpi, 96));
        EXPECT_LE(logical.lfHeight, MulDiv(-11, dpi, 96) + 1);
        const HDC dc = GetDC(window->Handle());
        const HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(window->Handle(), dc);
        // The height without the internal leading is the character height that was really chosen.
        // For a font of -22 at 192 DPI it must be at least 21.
        EXPECT_GE(metrics.tmHeight - metrics.tmInternalLeading, -logical.lfHeight - 1);
        std::printf("at %d DPI the window's font is %ld, %ld pixels high\n", dpi, logical.lfHeight, metrics.tmHeight);
        ExpectCaptionsFit(*window);
        ExpectTrueTypeGlyphs(*window);
    }
    Group(1, L"3", L"1", L(L"0,5"));
    Group(2, L"30", L(L"0,25"), L"1");
    for (const Control button : {Button1, Button2, Button3})
        EXPECT_TRUE(Click(button).empty());
    Pump(window->Handle());
    // Paints what is still outstanding at once, because the picture is copied from what the window
    // shows.
    UpdateWindow(window->Handle());
    const char* given = std::getenv("MERGE_DEMO_PICTURE");
    const std::wstring name = Utf16(given != nullptr ? given : "win32-window") + L"-192dpi.bmp";
    WritePicture(window->Handle(), name.c_str());
}

TEST_F(Win32Window, Pictures)
{
    // MERGE_DEMO_PICTURE names the pictures of a run: win32-window by default.
    const char* given = std::getenv("MERGE_DEMO_PICTURE");
    const std::wstring name = Utf16(given != nullptr ? given : "win32-window");
    const std::wstring empty = name + L".bmp";
    const std::wstring filled = name + L"-filled.bmp";
    // Taken before anything is entered, so the two pictures show the same window empty and with
    // results.
    WritePicture(window->Handle(), empty.c_str());
    Group(1, L"3", L"1", L(L"0,5"));
    Group(2, L"30", L(L"0,25"), L"1");
    for (const Control button : {Button1, Button2, Button3})
        EXPECT_TRUE(Click(button).empty());
    Pump(window->Handle());
    UpdateWindow(window->Handle());
    WritePicture(window->Handle(), filled.c_str());
    // Only the existence of the second file is checked; how the pictures look is left to whoever
    // opens them.
    EXPECT_NE(GetFileAttributesW(filled.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
