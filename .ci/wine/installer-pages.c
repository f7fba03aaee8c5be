/* Walks through the first pages of the installer as a user would and prints
 * what they show, then cancels the installation:
 *   installer-pages.exe INSTALLER LANGUAGE
 * prints "language: NAME" for each language the language dialog offers,
 * chooses LANGUAGE there, prints the wizard's "title: ", the "next: " button's
 * text on the welcome page, and on the next page its "heading: " and each
 * line of the licence as "licence| LINE"; then presses Cancel, confirms, and
 * prints the installer's "exit code: ". Built and run under Wine by
 * .ci/wine/install-and-remove.sh; the arguments come in, and the output goes
 * out, in UTF-8. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

/* Generous limits for a loaded machine under Wine. */
enum { kPolls = 600, kPollMs = 50, kTextLength = 8192 };

/* The installer's ids: the wizard's buttons, the page inside it, the page's
 * heading and the confirmation's Yes. */
enum { kNext = 1, kCancel = 2, kPage = 1018, kHeading = 1037, kYes = IDYES };

static DWORD installerProcess;

static void Print(const char* label, const wchar_t* text)
{
    static char utf8[4 * kTextLength];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL) == 0)
        strcpy(utf8, "?");
    printf("%s%s\n", label, utf8);
    fflush(stdout);
}

static int Fail(const char* why)
{
    fprintf(stderr, "installer-pages: %s\n", why);
    return 1;
}

/* A visible top-level window of the installer that has a child of the given
 * class (or, with NULL, that has a child with the given id). */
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
    if (process != installerProcess || !IsWindowVisible(window) || window == search->skip)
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

/* The first descendant whose class name begins with the given prefix. */
struct Find {
    const wchar_t* prefix;
    HWND found;
};

static BOOL CALLBACK VisitChild(HWND window, LPARAM data)
{
    struct Find* find = (struct Find*)data;
    wchar_t name[64];
    if (GetClassNameW(window, name, 64) > 0 && _wcsnicmp(name, find->prefix, wcslen(find->prefix)) == 0) {
        find->found = window;
        return FALSE;
    }
    return TRUE;
}

static HWND WaitForChild(HWND parent, const wchar_t* prefix)
{
    for (int poll = 0; poll < kPolls; ++poll) {
        struct Find find = {prefix, NULL};
        EnumChildWindows(parent, VisitChild, (LPARAM)&find);
        if (find.found != NULL)
            return find.found;
        Sleep(kPollMs);
    }
    return NULL;
}

static int Walk(const wchar_t* language)
{
    static wchar_t text[kTextLength];

    /* The language dialog: a combo box of the languages, and OK. */
    HWND chooser = WaitForWindow(L"ComboBox", 0, NULL);
    if (chooser == NULL)
        return Fail("no language dialog");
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

    /* The welcome page. */
    HWND wizard = WaitForWindow(NULL, kPage, chooser);
    if (wizard == NULL)
        return Fail("no wizard after the language dialog");
    Text(wizard, text);
    Print("title: ", text);
    Text(GetDlgItem(wizard, kNext), text);
    Print("next: ", text);
    Press(wizard, kNext);

    /* The licence page: a rich edit control with the licence. */
    HWND licence = WaitForChild(wizard, L"RichEdit");
    if (licence == NULL)
        return Fail("no page with the licence after the welcome page");
    Text(GetDlgItem(wizard, kHeading), text);
    Print("heading: ", text);
    Text(licence, text);
    /* One line per paragraph, ended by CR, LF or both, empty ones included. */
    for (wchar_t* line = text; *line != L'\0';) {
        wchar_t* end = line + wcscspn(line, L"\r\n");
        const wchar_t ending = *end;
        *end = L'\0';
        Print("licence| ", line);
        line = end + (ending == L'\0' ? 0 : ending == L'\r' && end[1] == L'\n' ? 2 : 1);
    }

    /* Cancel, and Yes to the question whether to quit. */
    Press(wizard, kCancel);
    HWND question = WaitForWindow(NULL, kYes, wizard);
    if (question == NULL)
        return Fail("Cancel did not ask whether to quit");
    Text(question, text);
    Print("question: ", text);
    Press(question, kYes);
    return 0;
}

int main(void)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == NULL || argc != 3) {
        fprintf(stderr, "usage: installer-pages INSTALLER LANGUAGE\n");
        return 2;
    }
    STARTUPINFOW startup = {0};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {0};
    static wchar_t commandLine[MAX_PATH + 2];
    swprintf(commandLine, MAX_PATH + 2, L"\"%ls\"", argv[1]);
    if (!CreateProcessW(argv[1], commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &started))
        return Fail("cannot start the installer");
    installerProcess = started.dwProcessId;

    const int walked = Walk(argv[2]);
    if (WaitForSingleObject(started.hProcess, kPolls * kPollMs) != WAIT_OBJECT_0) {
        TerminateProcess(started.hProcess, 1);
        return Fail("the installer did not end after it was cancelled");
    }
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    printf("exit code: %lu\n", (unsigned long)code);
    return walked;
}
