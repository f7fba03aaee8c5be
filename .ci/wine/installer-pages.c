/* Walks through the pages of the installer or the uninstaller as a user
 * would and prints what each shows:
 *   installer-pages.exe PROGRAM LANGUAGE ACTION...
 * LANGUAGE is the entry to choose in the language dialog, or "-" where the
 * program shows none (the uninstaller speaks the installation's language).
 * Each ACTION but "choose" ends one page, in order:
 *   next         press the wizard's first button (Next, I Agree, Install,
 *                Uninstall, Finish, Close), once it can be pressed
 *   choose=TEXT  click the option button or check box TEXT (as shown, with
 *                its "&") on the page, which stays for the next action
 *   cancel       press Cancel, and Yes to the question whether to quit
 * A page counts when the wizard's first button can be pressed and the page
 * stays for a moment: the installer's progress page, which goes on by
 * itself, takes no action.
 * It prints, for the language dialog, its "language dialog: " caption and
 * "language text: ", and each "language: NAME" it offers; then the wizard's
 * "process: " id, and for each page its "page N title: " and each text on it
 * as "page N| TEXT", one line each, option buttons and check boxes marked
 * "[x] " or "[ ] "; the licence's lines as "licence| LINE"; the question's
 * "question: " text; and the "exit code: " of the process that showed the
 * wizard. Where the environment's INSTALLER_PAGES_PICTURES names a file
 * prefix (C:\pictures\ru-), each page is also written as a picture, PREFIX
 * followed by "page-N.bmp". Built and run under Wine by
 * .ci/wine/install-and-remove.sh; the arguments come in, and the output goes
 * out, in UTF-8. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

/* Generous limits for a loaded machine under Wine. */
enum { kPolls = 1200, kPollMs = 50, kSettleMs = 300, kTextLength = 8192 };

/* The wizard's ids: its first button, Cancel, the place of the page inside
 * it (each page is a dialog of its own over that place); Yes of the
 * question; the text of a message box. */
enum { kNext = 1, kCancel = 2, kPage = 1018, kYes = IDYES, kMessageText = 0xFFFF };

static void Print(const char* label, const wchar_t* text)
{
    static char utf8[4 * kTextLength];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL) == 0)
        strcpy(utf8, "?");
    printf("%s%s\n", label, utf8);
    fflush(stdout);
}

/* Prints a text line by line: a line ends at CR, LF or both. With
 * keepEmpty, empty lines are printed too (the licence's paragraphs). */
static void PrintLines(const char* label, wchar_t* text, BOOL keepEmpty)
{
    for (wchar_t* line = text; *line != L'\0';) {
        wchar_t* end = line + wcscspn(line, L"\r\n");
        const wchar_t ending = *end;
        *end = L'\0';
        if (keepEmpty || *line != L'\0')
            Print(label, line);
        line = end + (ending == L'\0' ? 0 : ending == L'\r' && end[1] == L'\n' ? 2 : 1);
    }
}

static int Fail(const char* why)
{
    fprintf(stderr, "installer-pages: %s\n", why);
    return 1;
}

/* A visible top-level window of another process that has a child of the
 * given class (or, with NULL, a child with the given id). */
struct Search {
    const wchar_t* childClass;
    int childId;
    HWND skip;
    HWND found;
};

static BOOL CALLBACK Visit(HWND window, LPARAM data)
{
    struct Search* search = (struct Search*)data;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() || !IsWindowVisible(window) || window == search->skip)
        return TRUE;
    if (search->childClass != NULL ? FindWindowExW(window, NULL, search->childClass, NULL) != NULL
                                   : GetDlgItem(window, search->childId) != NULL) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

static HWND WaitForWindow(const wchar_t* childClass, int childId, HWND skip)
{
    for (int poll = 0; poll < kPolls; ++poll) {
        struct Search search = {childClass, childId, skip, NULL};
        EnumWindows(Visit, (LPARAM)&search);
        if (search.found != NULL)
            return search.found;
        Sleep(kPollMs);
    }
    return NULL;
}

static void Text(HWND window, wchar_t* text)
{
    text[0] = L'\0';
    SendMessageW(window, WM_GETTEXT, kTextLength, (LPARAM)text);
}

static void Press(HWND dialog, int id)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

static BOOL IsClass(HWND window, const wchar_t* prefix)
{
    wchar_t name[64];
    return GetClassNameW(window, name, 64) > 0 && _wcsnicmp(name, prefix, wcslen(prefix)) == 0;
}

static BOOL IsOption(HWND window)
{
    const LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    return IsClass(window, L"Button") &&
           (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
            type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE);
}

/* Every visible text of a page, the licence apart. */
struct Dump {
    const char* label;
    const wchar_t* option; /* with choose: the option to find */
    HWND found;
};

static BOOL CALLBACK DumpChild(HWND window, LPARAM data)
{
    struct Dump* dump = (struct Dump*)data;
    static wchar_t text[kTextLength];
    if (!IsWindowVisible(window))
        return TRUE;
    Text(window, text);
    if (dump->option != NULL) {
        if (IsOption(window) && wcscmp(text, dump->option) == 0)
            dump->found = window;
        return TRUE;
    }
    if (IsClass(window, L"RichEdit")) {
        PrintLines("licence| ", text, TRUE);
        return TRUE;
    }
    const LONG type = GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK;
    if (text[0] == L'\0' ||
        (IsClass(window, L"Static") && (type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE)))
        return TRUE; /* no text, or a picture's */
    if (IsOption(window)) {
        static wchar_t marked[kTextLength + 4];
        const BOOL checked = SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        swprintf(marked, kTextLength + 4, L"%ls%ls", checked ? L"[x] " : L"[ ] ", text);
        Print(dump->label, marked);
        return TRUE;
    }
    PrintLines(dump->label, text, FALSE);
    return TRUE;
}

/* The wizard's inside as the user sees it, as a BMP file. */
static void WritePicture(HWND window, const wchar_t* path)
{
    RECT client;
    GetClientRect(window, &client);
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {0};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom; /* top row first */
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((client.right * 3 + 3) / 4) * 4;
    const DWORD size = stride * (DWORD)client.bottom;
    BITMAPFILEHEADER file = {0};
    file.bfType = 0x4D42; /* "BM" */
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + size;
    const HANDLE out = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD written = 0;
    WriteFile(out, &file, sizeof file, &written, NULL);
    WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, NULL);
    WriteFile(out, bits, size, &written, NULL);
    CloseHandle(out);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
}

/* Waits for a page other than the one before that can go on (its first
 * button enabled) and stays so for a moment. */
static HWND WaitForPage(HWND wizard, HWND before)
{
    for (int poll = 0; poll < kPolls; ++poll) {
        HWND page = FindWindowExW(wizard, NULL, L"#32770", NULL);
        HWND next = GetDlgItem(wizard, kNext);
        if (page != NULL && page != before && next != NULL && IsWindowEnabled(next)) {
            Sleep(kSettleMs);
            if (FindWindowExW(wizard, NULL, L"#32770", NULL) == page && IsWindowEnabled(next))
                return page;
        }
        Sleep(kPollMs);
    }
    return NULL;
}

static int ChooseLanguage(const wchar_t* language)
{
    static wchar_t text[kTextLength];
    /* The language dialog: a text, a combo box of the languages, and OK. */
    HWND chooser = WaitForWindow(L"ComboBox", 0, NULL);
    if (chooser == NULL)
        return Fail("no language dialog");
    Text(chooser, text);
    Print("language dialog: ", text);
    HWND label = FindWindowExW(chooser, NULL, L"Static", NULL);
    for (; label != NULL; label = FindWindowExW(chooser, label, L"Static", NULL)) {
        Text(label, text);
        if (text[0] != L'\0')
            Print("language text: ", text);
    }
    HWND list = FindWindowExW(chooser, NULL, L"ComboBox", NULL);
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    LRESULT chosen = CB_ERR;
    for (LRESULT item = 0; item < count; ++item) {
        if (SendMessageW(list, CB_GETLBTEXTLEN, item, 0) >= kTextLength)
            continue;
        SendMessageW(list, CB_GETLBTEXT, item, (LPARAM)text);
        Print("language: ", text);
        if (wcscmp(text, language) == 0)
            chosen = item;
    }
    if (chosen == CB_ERR)
        return Fail("the language dialog does not offer the language asked for");
    SendMessageW(list, CB_SETCURSEL, chosen, 0);
    Press(chooser, IDOK);
    return 0;
}

/* Waits for the next page and prints it. */
static int ShowPage(HWND wizard, HWND* page, int number, const wchar_t* pictures)
{
    static wchar_t text[kTextLength];
    char label[32];
    *page = WaitForPage(wizard, *page);
    if (*page == NULL)
        return Fail("no further page");
    snprintf(label, sizeof label, "page %d| ", number);
    Text(wizard, text);
    printf("page %d title: ", number);
    Print("", text);
    struct Dump dump = {label, NULL, NULL};
    EnumChildWindows(wizard, DumpChild, (LPARAM)&dump);
    if (pictures[0] != L'\0') {
        static wchar_t path[MAX_PATH + 32];
        swprintf(path, MAX_PATH + 32, L"%lspage-%d.bmp", pictures, number);
        WritePicture(wizard, path);
    }
    return 0;
}

static int Walk(wchar_t** actions, int count, HWND wizard)
{
    static wchar_t pictures[MAX_PATH];
    static wchar_t text[kTextLength];
    if (GetEnvironmentVariableW(L"INSTALLER_PAGES_PICTURES", pictures, MAX_PATH) >= MAX_PATH)
        pictures[0] = L'\0';
    HWND page = NULL;
    int number = 0;
    BOOL shown = FALSE; /* whether the page of the next action is printed already */
    for (int index = 0; index < count; ++index) {
        const wchar_t* action = actions[index];
        if (!shown && ShowPage(wizard, &page, ++number, pictures) != 0)
            return 1;
        shown = FALSE;
        if (wcsncmp(action, L"choose=", 7) == 0) {
            struct Dump find = {NULL, action + 7, NULL};
            EnumChildWindows(page, DumpChild, (LPARAM)&find);
            if (find.found == NULL)
                return Fail("the page has no option of that text");
            SendMessageW(find.found, BM_CLICK, 0, 0);
            if (SendMessageW(find.found, BM_GETCHECK, 0, 0) != BST_CHECKED)
                return Fail("the option did not take the click");
            shown = TRUE;
        } else if (wcscmp(action, L"next") == 0) {
            Press(wizard, kNext);
        } else if (wcscmp(action, L"cancel") == 0) {
            Press(wizard, kCancel);
            HWND question = WaitForWindow(NULL, kYes, wizard);
            if (question == NULL)
                return Fail("Cancel did not ask whether to quit");
            Text(GetDlgItem(question, kMessageText), text);
            Print("question: ", text);
            Press(question, kYes);
        } else {
            return Fail("an action is neither next, choose=TEXT nor cancel");
        }
    }
    return 0;
}

int main(void)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == NULL || argc < 4) {
        fprintf(stderr, "usage: installer-pages PROGRAM LANGUAGE ACTION...\n");
        return 2;
    }
    STARTUPINFOW startup = {0};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {0};
    static wchar_t commandLine[MAX_PATH + 2];
    swprintf(commandLine, MAX_PATH + 2, L"\"%ls\"", argv[1]);
    if (!CreateProcessW(argv[1], commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &started))
        return Fail("cannot start the program");
    CloseHandle(started.hThread);

    if (wcscmp(argv[2], L"-") != 0 && ChooseLanguage(argv[2]) != 0) {
        TerminateProcess(started.hProcess, 1);
        return 1;
    }
    HWND wizard = WaitForWindow(NULL, kPage, NULL);
    if (wizard == NULL) {
        TerminateProcess(started.hProcess, 1);
        return Fail("no wizard");
    }
    /* The uninstaller runs from a copy of itself, which shows the wizard. */
    DWORD id = 0;
    GetWindowThreadProcessId(wizard, &id);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, id);
    if (process == NULL)
        return Fail("cannot open the wizard's process");
    printf("process: %lu\n", (unsigned long)id);

    if (Walk(argv + 3, argc - 3, wizard) != 0) {
        TerminateProcess(process, 1);
        return 1;
    }
    if (WaitForSingleObject(process, kPolls * kPollMs) != WAIT_OBJECT_0) {
        TerminateProcess(process, 1);
        return Fail("the wizard's process did not end after the last page");
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    printf("exit code: %lu\n", (unsigned long)code);
    return 0;
}
