// What the Win32 window asks of the system beyond its own controls: the
// conversion of the program's UTF-8 to the W functions' UTF-16, the regional
// settings' decimal separator, the clock that seeds the random run, the shell
// that opens the link, the message boxes, the program file's name and the
// monitor's density. The calls every window has go by the same names in
// each (ShowMessageBox, ShowErrorBox, OpenAddress, LocaleSeparator,
// ClockSeed, ProgramFile); the rest is the system's own: UTF-16, the
// libraries of its own folder, the density and the frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <windows.h>

namespace mergedemo {

// Invalid sequences become U+FFFD, as Windows converts them.
//   "Шаг:" -> L"Шаг:"
std::wstring Utf16(std::string_view text);
//   L"Шаг:" -> "Шаг:"
std::string Utf8(std::wstring_view text);

// The user's decimal separator: SeparatorOf the regional settings'
// LOCALE_SDECIMAL. The window reads it at start and again when the system
// announces changed "intl" settings.
char LocaleSeparator();

// The low 32 bits of the performance counter, or the tick count where the
// system has no such counter.
std::uint32_t ClockSeed();

// A path of the system's as a file: URL: "\" as "/", each UTF-8 byte but an
// ASCII letter, digit, "-", ".", "_", "~", "/" and a drive's ":"
// percent-encoded.
//   C:\Program Files\merge-demo\site\ -> file:///C:/Program%20Files/merge-demo/site/
//   \\server\share\site\ -> file://server/share/site/
std::wstring FileUrl(std::wstring_view path);

// What the link hands the system for an address of the form: a web address
// as it is; one relative to the program's site (kMethodPage and its
// fragment) into the folder site beside the program's file.
//   sort_sliyaniem/index.html#a=3;0;2&b=2;2;1&k=0 beside C:\Programs\merge-demo\merge-demo.exe
//     -> file:///C:/Programs/merge-demo/site/sort_sliyaniem/index.html#a=3;0;2&b=2;2;1&k=0
std::wstring AddressToOpen(std::string_view address, std::wstring_view programFile);

// The command line that starts a browser on url, from the command that the
// system registers for opening a web page (its "%1", "%L" or "%l" the url,
// "%*" nothing; without any, the url is added in quotes).
//   "C:\b.exe" -osint -url "%1" on file:///x -> "C:\b.exe" -osint -url "file:///x"
std::wstring BrowserCommandLine(std::wstring_view command, std::wstring_view url);

// Opens address, owned by owner, restoring the window it opens; not
// reported. A file: URL goes to the browser that the system registers for
// http (else for .html) as its argument, whole: the shell's own action on a
// file drops the fragment that names the lesson's moment. Any other address,
// or where no browser is registered or starts, goes to the shell's default
// action (a web address opens in the default browser).
void OpenAddress(HWND owner, const std::wstring& address);

// A library of the system's own folder (shell32.dll), never one of the same
// name in the program's folder or the current one; nullptr where there is
// none.
HMODULE LoadSystemLibrary(const wchar_t* name);
// The same by its full path there: what LoadSystemLibrary falls back on
// where the loader does not know LOAD_LIBRARY_SEARCH_SYSTEM32 (Windows 7
// without its 2011 update).
HMODULE LoadFromSystemFolder(const wchar_t* name);

// The program's own message: owned by owner, information icon, one OK button.
void ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption);

// The error display's box: stop icon, one OK button, owned by no window and
// blocking every window of the program. The window that was active and its
// focus have them again afterwards.
void ShowErrorBox(const std::wstring& text, const std::wstring& caption);

// This process's program file.
std::string ProgramFile();

// The density of window's monitor, in dots per inch: the system's where it
// has no density per monitor (before Windows 10).
UINT DpiOf(HWND window);
// rect, a client area, grown by the frame of a window of these styles at dpi.
void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);

} // namespace mergedemo
