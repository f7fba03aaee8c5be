// What the Win32 window asks of the system beyond its own controls: the
// conversion of the program's UTF-8 to the W functions' UTF-16, the regional
// settings' decimal separator, the clock that seeds the random run, the shell
// that opens the link, the message boxes, the program file's name and the
// monitor's density.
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

// The shell's default action on address (a web address opens in the default
// browser), owned by owner, restoring the window it opens. Not reported.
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
