// Starts the program, waits for its window "Сортировка слиянием", checks its
// client area, closes it with WM_CLOSE and expects exit code 0.
//   win32_smoke PROGRAM.exe
#include <cstdio>
#include <string>

#include <windows.h>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fputs("usage: win32_smoke PROGRAM.exe\n", stderr);
        return 2;
    }
    // The quotes keep a path with blanks in one piece: C:\My Demo\a.exe would otherwise be split
    // at the blank. CreateProcessW may write into the command line, so it gets this string's own
    // buffer.
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "smoke: cannot start the program (error %lu)\n", GetLastError());
        return 1;
    }
    const DWORD start = GetTickCount();
    HWND window = nullptr;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    while (window == nullptr && GetTickCount() - start < 60000) {
        window = FindWindowW(L"TForm1", L"Сортировка слиянием");
        // A window that exists but is still hidden counts as none, so the wait goes on until it
        // shows.
        if (window == nullptr || !IsWindowVisible(window)) {
            window = nullptr;
            Sleep(50);
        }
    }
    if (window == nullptr) {
        std::fputs("smoke: no window \"Сортировка слиянием\" within 60 s\n", stderr);
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    std::printf("smoke: window after %lu ms\n", GetTickCount() - start);
    RECT client;
    GetClientRect(window, &client);
    int failures = 0;
    // A client rectangle starts at 0,0, so right and bottom are its width and height. A wrong size
    // is only counted here, so the program is still closed and its exit code read.
    if (client.right != 461 || client.bottom != 498) {
        std::fprintf(stderr, "smoke: client area %ldx%ld, expected 461x498\n", client.right, client.bottom);
        ++failures;
    }
    // Posted, not sent, so that a slow close runs into the 30 s limit below instead of holding
    // this call.
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        std::fputs("smoke: the program did not end within 30 s of WM_CLOSE\n", stderr);
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (exitCode != 0) {
        std::fprintf(stderr, "smoke: exit code %lu\n", exitCode);
        ++failures;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (failures == 0)
        std::puts("smoke: the window showed at 461x498 and the program ended with exit code 0");
    return failures == 0 ? 0 : 1;
}
