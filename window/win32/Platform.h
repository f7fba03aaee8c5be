// What the Win32 window asks of the system beyond its own controls: the
// regional settings' decimal separator, the clock that seeds the random run,
// the shell that opens the link, the message boxes and the program file's
// name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <windows.h>

namespace mergedemo {

// The user's decimal separator (LOCALE_SDECIMAL) when it is one ASCII
// character, else ".". The window reads it at start and again when the
// system announces changed "intl" settings.
char UserDecimalSeparator();
// The separator of a LOCALE_SDECIMAL text: "," -> ','   "" or "٫" or ".," -> '.'
char SeparatorOf(std::wstring_view setting);

// The low 32 bits of the performance counter, or the tick count where the
// system has no such counter.
std::uint32_t ClockSeed();

// The shell's default action on address (a web address opens in the default
// browser), owned by owner, restoring the window it opens. Not reported.
void ShellOpen(HWND owner, const std::wstring& address);

// The program's own message: owned by owner, information icon, one OK button.
void ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption);

// The error display's box: the application's title as caption, stop icon,
// one OK button, owned by no window and blocking every window of the program.
// The window that was active and its focus have them again afterwards.
void ShowError(const std::string& text);

// The title of this process's program file (see ApplicationTitle).
std::string ApplicationTitle();

} // namespace mergedemo
