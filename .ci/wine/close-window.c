/* Starts a Windows program, waits until it shows a visible top-level window
 * with the given caption, closes that window the way its close button does
 * (WM_SYSCOMMAND SC_CLOSE) and expects the program to end with exit code 0.
 *   close-window.exe PROGRAM CAPTION [GO_FILE]
 *   close-window.exe --started CAPTION [GO_FILE]
 * PROGRAM is an .exe or a shortcut (.lnk) to one; for a shortcut it prints
 * the program and the icon that the shortcut names, and starts that program.
 * With --started it starts nothing but waits for a program that another one
 * starts, and prints the "program: " file and the "parent process: " id of
 * the process that shows the window. With GO_FILE, the window stays until
 * that file exists, so that a caller can look at it first. Built and run under Wine by
 * .ci/steps/60-windows-package.sh; the arguments come from the Unix command
 * line in its locale's encoding (UTF-8), and so does the output go. */
#define COBJMACROS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <stdio.h>
#include <tlhelp32.h>
#include <string.h>
#include <wchar.h>

/* Generous limits for a loaded machine and a fresh Wine prefix. */
enum { kPolls = 1200, kPollMs = 50 };

struct Search {
    DWORD process;
    const wchar_t* caption;
    HWND found;
};

static BOOL CALLBACK Visit(HWND window, LPARAM data)
{
    struct Search* search = (struct Search*)data;
    DWORD process = 0;
    wchar_t caption[256];
    GetWindowThreadProcessId(window, &process);
    /* With no process: any but this one. */
    if ((search->process != 0 ? process != search->process : process == GetCurrentProcessId()) ||
        !IsWindowVisible(window) || GetParent(window) != NULL)
        return TRUE;
    if (GetWindowTextW(window, caption, 256) > 0 && wcscmp(caption, search->caption) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

/* Prints a label and a text of Windows in UTF-8. */
static void PrintText(const char* label, const wchar_t* text)
{
    char utf8[3 * MAX_PATH];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL) == 0)
        strcpy(utf8, "?");
    printf("%s%s\n", label, utf8);
}

/* The program and the icon that a shortcut names. */
static BOOL ReadShortcut(const wchar_t* path, wchar_t* program, wchar_t* icon, int* iconIndex)
{
    IShellLinkW* link = NULL;
    IPersistFile* file = NULL;
    BOOL read = FALSE;
    CoInitialize(NULL);
    if (SUCCEEDED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW,
                                   (void**)&link))) {
        if (SUCCEEDED(IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void**)&file))) {
            read = SUCCEEDED(IPersistFile_Load(file, path, STGM_READ)) &&
                   IShellLinkW_GetPath(link, program, MAX_PATH, NULL, 0) == S_OK &&
                   SUCCEEDED(IShellLinkW_GetIconLocation(link, icon, MAX_PATH, iconIndex));
            IPersistFile_Release(file);
        }
        IShellLinkW_Release(link);
    }
    return read;
}

/* The id of the process that started the given one, or 0. */
static DWORD ParentOf(DWORD process)
{
    DWORD parent = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == process) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

static int Fail(HANDLE process, const char* why)
{
    fprintf(stderr, "close-window: %s\n", why);
    if (process != NULL) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 5000);
    }
    return 1;
}

int main(void)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == NULL || argc < 3 || argc > 4) {
        fprintf(stderr, "usage: close-window PROGRAM|--started CAPTION [GO_FILE]\n");
        return 2;
    }
    wchar_t program[MAX_PATH];
    HANDLE process = NULL;
    struct Search search = {0, argv[2], NULL};
    const size_t length = wcslen(argv[1]);
    if (wcscmp(argv[1], L"--started") == 0) {
        for (int poll = 0; poll < kPolls && search.found == NULL; ++poll) {
            EnumWindows(Visit, (LPARAM)&search);
            if (search.found == NULL)
                Sleep(kPollMs);
        }
        if (search.found == NULL)
            return Fail(NULL, "no visible window with the expected caption was shown");
        DWORD id = 0;
        GetWindowThreadProcessId(search.found, &id);
        process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, id);
        DWORD size = MAX_PATH;
        if (process == NULL || !QueryFullProcessImageNameW(process, 0, program, &size))
            return Fail(process, "cannot read which program shows the window");
        PrintText("program: ", program);
        printf("parent process: %lu\n", (unsigned long)ParentOf(id));
    } else {
        if (length > 4 && _wcsicmp(argv[1] + length - 4, L".lnk") == 0) {
            wchar_t icon[MAX_PATH];
            int iconIndex = -1;
            if (!ReadShortcut(argv[1], program, icon, &iconIndex))
                return Fail(NULL, "cannot read the shortcut");
            PrintText("shortcut program: ", program);
            PrintText("shortcut icon: ", icon);
            printf("shortcut icon index: %d\n", iconIndex);
        } else {
            wcsncpy(program, argv[1], MAX_PATH - 1);
            program[MAX_PATH - 1] = L'\0';
        }

        STARTUPINFOW startup = {0};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started = {0};
        wchar_t commandLine[MAX_PATH + 2];
        swprintf(commandLine, MAX_PATH + 2, L"\"%ls\"", program);
        if (!CreateProcessW(program, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &started))
            return Fail(NULL, "cannot start the program");
        CloseHandle(started.hThread);
        process = started.hProcess;

        search.process = GetProcessId(process);
        for (int poll = 0; poll < kPolls && search.found == NULL; ++poll) {
            if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0)
                return Fail(NULL, "the program ended before it showed its window");
            EnumWindows(Visit, (LPARAM)&search);
            if (search.found == NULL)
                Sleep(kPollMs);
        }
        if (search.found == NULL)
            return Fail(process, "no visible window with the expected caption was shown");
    }

    RECT frame;
    GetWindowRect(search.found, &frame);
    printf("window %p, %ldx%ld at (%ld,%ld)\n", (void*)search.found, frame.right - frame.left,
           frame.bottom - frame.top, frame.left, frame.top);
    fflush(stdout);
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        return Fail(process, "the window has no area");
    if (argc == 4) {
        int poll = 0;
        while (GetFileAttributesW(argv[3]) == INVALID_FILE_ATTRIBUTES && ++poll < kPolls)
            Sleep(kPollMs);
        if (poll == kPolls)
            return Fail(process, "no go file");
    }

    PostMessageW(search.found, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (WaitForSingleObject(process, kPolls * kPollMs) != WAIT_OBJECT_0)
        return Fail(process, "the program did not end after its window was closed");
    DWORD code = 1;
    GetExitCodeProcess(process, &code);
    printf("exit code %lu\n", (unsigned long)code);
    return code == 0 ? 0 : 1;
}
