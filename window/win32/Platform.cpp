/*
 * Wraps the system calls behind the window in functions that mostly take and return standard
 * strings. For the link, AddressToOpen first makes a complete URL; OpenAddress then starts the
 * registered browser on a file URL or falls back on the shell. Functions that may be missing, or
 * that are needed only on a click, are looked up at run time and kept in static locals, the only
 * state here. Failures turn into an empty string, nullptr, false or a default value, not into an
 * exception of their own.
 */
#include "window/win32/Platform.h"

#include <algorithm>

#include "window/KeyFilters.h"

namespace mergedemo {

std::wstring Utf16(std::string_view text)
{
    // The conversion functions fail on a length of 0, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only counts, the second fills. With an explicit length no terminator is
    // counted and embedded nulls are carried over: the 7 bytes of "Шаг:" give 4 units.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr,
                        nullptr);
    return narrow;
}

char LocaleSeparator()
{
    wchar_t setting[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, setting, 8);
    if (length <= 0)
        return '.';
    // The returned length counts the terminator: for "," it is 2, and the view holds one
    // character.
    return SeparatorOf(Utf8(std::wstring_view(setting, static_cast<std::size_t>(length - 1))));
}

std::uint32_t ClockSeed()
{
    LARGE_INTEGER counter;
    if (QueryPerformanceCounter(&counter))
        return static_cast<std::uint32_t>(counter.QuadPart);
    return GetTickCount();
}

HMODULE LoadFromSystemFolder(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // When the buffer is too small, the function returns the size it needs instead of failing with
    // 0, so both cases are refused.
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryW(path.c_str());
}

HMODULE LoadSystemLibrary(const wchar_t* name)
{
    const HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Only the error for an unknown flag leads to the fallback; a library that is simply not there
    // stays nullptr.
    if (library == nullptr && GetLastError() == ERROR_INVALID_PARAMETER)
        return LoadFromSystemFolder(name); // a loader that does not know the flag
    return library;
}

namespace {

// "/" passes because it separates the parts of the path. The parameter is unsigned so that bytes
// from 0x80 up lie above every range and are encoded.
bool Unreserved(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

// Whether address names its scheme ("https:", "file:"): letters, digits,
// "+", "-" and "." from a letter on, up to a ":" before any "/", "?" or "#".
bool HasScheme(std::string_view address)
{
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || address.find_first_of("/?#") < colon)
        return false;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    }) && letter(address.front());
}

// The command the system registers for opening a web page: the http
// protocol's browser, else that of .html files; empty for none.
std::wstring RegisteredBrowser()
{
    // shlwapi too is loaded at the first click, from the system's folder.
    using AssocQueryFunction = HRESULT(WINAPI*)(DWORD, int, LPCWSTR, LPCWSTR, LPWSTR, DWORD*);
    // The lookup runs once; its result, nullptr included, is kept for later calls.
    static const auto assocQuery = [] {
        const HMODULE library = LoadSystemLibrary(L"shlwapi.dll");
        return library == nullptr ? nullptr
                                  : reinterpret_cast<AssocQueryFunction>(
                                        reinterpret_cast<void*>(GetProcAddress(library, "AssocQueryStringW")));
    }();
    if (assocQuery == nullptr)
        return {};
    constexpr int kCommand = 1; // ASSOCSTR_COMMAND
    for (const wchar_t* kind : {L"http", L".html"}) {
        wchar_t command[2048] = {};
        // Goes in as the buffer's capacity in characters and comes back as the length used, so it
        // is set anew for each kind.
        DWORD length = 2048;
        if (assocQuery(0, kCommand, kind, L"open", command, &length) == S_OK && command[0] != L'\0')
            return command;
    }
    return {};
}

// Starts the command line; whether it started.
bool Start(std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, hence the parameter by value and its
    // writable buffer. With no application name given, the program is taken from the start of that
    // line.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    // Closing the handles does not end the process; it only gives up this program's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// The registered command with its variables (%SystemRoot%, ...) expanded.
std::wstring Expanded(const std::wstring& command)
{
    const DWORD size = ExpandEnvironmentStringsW(command.c_str(), nullptr, 0);
    if (size == 0)
        return command;
    std::wstring expanded(size, L'\0');
    // Both sizes count the terminator, which is cut off below. A different size the second time
    // means that the buffer no longer matches the value, and the command is used unexpanded.
    if (ExpandEnvironmentStringsW(command.c_str(), expanded.data(), size) != size)
        return command;
    expanded.resize(size - 1);
    return expanded;
}

} // namespace

std::wstring FileUrl(std::wstring_view path)
{
    // \\server\share\...: the server is the URL's host.
    const bool share = path.starts_with(L"\\\\");
    std::wstring url = share ? L"file://" : L"file:///";
    if (share)
        path.remove_prefix(2);
    const bool drive = path.size() >= 2 && path[1] == L':';
    const std::string bytes = Utf8(path);
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at] == '\\' ? '/' : bytes[at]);
        if (Unreserved(byte) || (drive && at == 1)) {
            url += static_cast<wchar_t>(byte);
        } else {
            // Encoding works on UTF-8 bytes, the high half first: "ш" is D1 88 and becomes %D1%88.
            url += L'%';
            url += static_cast<wchar_t>(kHexDigits[byte >> 4]);
            url += static_cast<wchar_t>(kHexDigits[byte & 0xF]);
        }
    }
    return url;
}

std::wstring AddressToOpen(std::string_view address, std::wstring_view programFile)
{
    if (HasScheme(address))
        return Utf16(address);
    // Adding 1 keeps the separator, and turns npos into 0 where there is none, which leaves the
    // folder empty. Only the folder is encoded; address is appended as it is, so that its "#"
    // still starts a fragment.
    const std::wstring_view folder = programFile.substr(0, programFile.find_last_of(L"\\/") + 1);
    return FileUrl(std::wstring(folder) + L"site\\") + Utf16(address);
}

std::wstring BrowserCommandLine(std::wstring_view command, std::wstring_view url)
{
    std::wstring line;
    bool placed = false;
    for (std::size_t at = 0; at < command.size(); ++at) {
        const wchar_t next = at + 1 < command.size() ? command[at + 1] : L'\0';
        // Only the command is scanned, not the url put into it, so percent codes in the url stay
        // as they are. A "%" before any other character, or at the end, is copied.
        if (command[at] == L'%' && (next == L'1' || next == L'L' || next == L'l')) {
            line += url;
            placed = true;
            ++at;
        } else if (command[at] == L'%' && next == L'*') {
            ++at;
        } else {
            line += command[at];
        }
    }
    if (!placed)
        line += L" \"" + std::wstring(url) + L"\"";
    return line;
}

void OpenAddress(HWND owner, const std::wstring& address)
{
    if (address.starts_with(L"file:")) {
        const std::wstring browser = RegisteredBrowser();
        if (!browser.empty() && Start(BrowserCommandLine(Expanded(browser), address)))
            return;
    }
    // The shell is loaded at the first click on the link, from the system's
    // own folder: loading it with the program would cost every start-up.
    using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const auto shellExecute = [] {
        const HMODULE shell = LoadSystemLibrary(L"shell32.dll");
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

void ShowErrorBox(const std::wstring& text, const std::wstring& caption)
{
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    // The box takes activation and focus, so both were noted before it, and either window may be
    // gone by now. The focus comes second because activating a window can move it.
    if (active != nullptr && IsWindow(active))
        SetActiveWindow(active);
    if (focus != nullptr && IsWindow(focus))
        SetFocus(focus);
}

std::string ProgramFile()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A truncated name returns the full buffer size, so only a smaller value proves that it
        // fitted; otherwise the buffer grows from 260 to 520, 1040 and so on. A failure returns 0
        // and gives an empty string.
        if (length < path.size()) {
            path.resize(length);
            return Utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

// The functions of Windows 10 that an older system lacks are looked up, so
// the program still starts there, at the system's density.
UINT DpiOf(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr) {
        // A density of 0 means the window was not valid; the screen's density is used then.
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle, UINT dpi)
{
    using AdjustFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    // FALSE in both calls means a window without a menu bar. The older function takes no density
    // and uses the system's frame measures, so dpi has no effect there.
    if (adjustForDpi != nullptr)
        adjustForDpi(&rect, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

} // namespace mergedemo
