#include "Platform.h"

#include "Text.h"
#include "window/ErrorDisplay.h"

namespace mergedemo {

char SeparatorOf(std::wstring_view setting)
{
    if (setting.size() == 1 && setting.front() > 0 && setting.front() < 0x80)
        return static_cast<char>(setting.front());
    return '.';
}

char UserDecimalSeparator()
{
    wchar_t setting[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, setting, 8);
    if (length <= 0)
        return '.';
    return SeparatorOf(std::wstring_view(setting, static_cast<std::size_t>(length - 1)));
}

std::uint32_t ClockSeed()
{
    LARGE_INTEGER counter;
    if (QueryPerformanceCounter(&counter))
        return static_cast<std::uint32_t>(counter.QuadPart);
    return GetTickCount();
}

void ShellOpen(HWND owner, const std::wstring& address)
{
    // The shell is loaded at the first click on the link, from the system's
    // own folder: loading it with the program would cost every start-up.
    using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const auto shellExecute = [] {
        const HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return shell == nullptr ? nullptr
                                : reinterpret_cast<ShellExecuteFunction>(
                                      reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteW")));
    }();
    // No verb: the default action, which for a web address is to open it.
    if (shellExecute != nullptr)
        shellExecute(owner, nullptr, address.c_str(), nullptr, nullptr, SW_RESTORE);
}

void ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption)
{
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

void ShowError(const std::string& text)
{
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(ApplicationTitle()).c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    if (active != nullptr && IsWindow(active))
        SetActiveWindow(active);
    if (focus != nullptr && IsWindow(focus))
        SetFocus(focus);
}

std::string ApplicationTitle()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return mergedemo::ApplicationTitle(Utf8(path));
}

} // namespace mergedemo
