// What the link hands the system on Win32: the address of the installed
// site's page as a file: URL, the browser's command line made from the
// system's registered command, and, with a stand-in browser registered for
// http, the arguments that browser receives from a click on the link: the
// whole address, with the fragment of the progressions shown.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "window/win32/MainWindow.h"
#include "window/win32/Platform.h"
#include "window/Controls.h"

using namespace mergedemo;
using enum Control;

namespace {

// The expected URLs keep the trailing slash, so a page's relative path can be appended directly.
TEST(FileUrl, APathOfTheSystemsAsAFileUrl)
{
    struct Case {
        const char* name;
        const wchar_t* path;
        const wchar_t* url;
    };
    // Letters outside ASCII are escaped byte by byte in UTF-8: И becomes %D0%98. A share's server
    // takes the host's place, hence two slashes instead of three. Only the drive's colon stays
    // bare; a later one becomes %3A, and a percent sign itself becomes %25.
    const Case cases[] = {
        {"a drive's folder", L"C:\\Program Files\\merge-demo\\site\\", L"file:///C:/Program%20Files/merge-demo/site/"},
        {"a user's folder in Cyrillic", L"C:\\Users\\Иван\\site\\", L"file:///C:/Users/%D0%98%D0%B2%D0%B0%D0%BD/site/"},
        {"Wine's root drive", L"Z:\\tmp\\md\\site\\", L"file:///Z:/tmp/md/site/"},
        {"a share on a server", L"\\\\school\\programs\\md\\site\\", L"file://school/programs/md/site/"},
        {"marks of an address in a name", L"C:\\a#b%c&d\\", L"file:///C:/a%23b%25c%26d/"},
        {"a colon past the drive", L"C:\\x:y\\", L"file:///C:/x%3Ay/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileUrl(c.path), c.url) << c.name;
}

// A relative address is joined to the site folder beside the program, whose own file name is
// dropped. The address is appended unescaped: its # and & must stay marks of the fragment, while
// the same characters in a folder's name are escaped.
TEST(AddressToOpen, APageOfTheSiteBesideTheProgramAWebAddressAsItIs)
{
    struct Case {
        const char* name;
        const char* address;
        const wchar_t* program;
        const wchar_t* opened;
    };
    // In the last case a slash stands before the colon, so "sort_sliyaniem/a" can't be a scheme
    // and the address is still taken as relative.
    const Case cases[] = {
        {"the method's page", "sort_sliyaniem/index.html", L"C:\\Programs\\merge-demo\\merge-demo.exe",
         L"file:///C:/Programs/merge-demo/site/sort_sliyaniem/index.html"},
        {"the page on two progressions", "sort_sliyaniem/index.html#a=3;0;2&b=2;0.5;1&k=0",
         L"C:\\Program Files\\merge-demo\\merge-demo.exe",
         L"file:///C:/Program%20Files/merge-demo/site/sort_sliyaniem/index.html#a=3;0;2&b=2;0.5;1&k=0"},
        {"a web address", "https://example.net/merge#a=3;0;2&b=2;2;1&k=0", L"C:\\md\\merge-demo.exe",
         L"https://example.net/merge#a=3;0;2&b=2;2;1&k=0"},
        {"a colon after the path is no scheme", "sort_sliyaniem/a:b", L"C:\\md\\merge-demo.exe",
         L"file:///C:/md/site/sort_sliyaniem/a:b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressToOpen(c.address, c.program), c.opened) << c.name;
}

TEST(BrowserCommandLine, TheUrlInPlaceOfTheRegisteredCommandsArgument)
{
    const wchar_t* url = L"file:///C:/md/site/sort_sliyaniem/index.html#a=3;0;2&b=2;2;1&k=0";
    struct Case {
        const char* name;
        const wchar_t* command;
        // A std::wstring, unlike the other fields, because the expected lines are joined from url
        // at run time.
        std::wstring line;
    };
    // Quotes come from the registered command and aren't doubled; only a url added at the end
    // brings its own. %* is replaced by nothing, so the space before it stays at the end of the
    // expected line.
    const Case cases[] = {
        {"quoted %1", L"\"C:\\b\\firefox.exe\" -osint -url \"%1\"",
         L"\"C:\\b\\firefox.exe\" -osint -url \"" + std::wstring(url) + L"\""},
        {"bare %1", L"\"C:\\b\\msedge.exe\" --single-argument %1",
         L"\"C:\\b\\msedge.exe\" --single-argument " + std::wstring(url)},
        {"%L and %*", L"C:\\b\\browser.exe \"%L\" %*", L"C:\\b\\browser.exe \"" + std::wstring(url) + L"\" "},
        {"no argument: the url added", L"\"C:\\b\\winebrowser.exe\" -nohome",
         L"\"C:\\b\\winebrowser.exe\" -nohome \"" + std::wstring(url) + L"\""},
        {"a percent of another kind stays", L"C:\\b\\x.exe %2 \"%1\"",
         L"C:\\b\\x.exe %2 \"" + std::wstring(url) + L"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrowserCommandLine(c.command, url), c.line) << c.name;
}

// The folder comes without a trailing backslash: "C:\t\test.exe" gives "C:\t". Callers add the
// separator themselves.
std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

// HKEY_CLASSES_ROOT of this process, for as long as it lives, a scratch key
// of the user's that registers the stand-in browser for http.
class RegisteredBrowser {
public:
    // The command is written before the override, so the class root never shows this process a key
    // without it. The override holds for this process only; other programs keep their own
    // registration.
    explicit RegisteredBrowser(const std::wstring& command)
    {
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &classes_, nullptr);
        // The size is in bytes and includes the terminating null, as REG_SZ requires: a command of
        // 10 characters takes 22 bytes.
        RegSetKeyValueW(classes_, L"http\\shell\\open\\command", nullptr, REG_SZ, command.c_str(),
                        static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        overridden_ = RegOverridePredefKey(HKEY_CLASSES_ROOT, classes_) == ERROR_SUCCESS;
    }
    // The real class root is put back before the scratch key is closed and deleted, so the process
    // isn't left mapped to a key that is gone.
    ~RegisteredBrowser()
    {
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        RegCloseKey(classes_);
        RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    }
    // A copy's destructor would lift the override early and close the same key handle twice.
    RegisteredBrowser(const RegisteredBrowser&) = delete;
    RegisteredBrowser& operator=(const RegisteredBrowser&) = delete;
    bool Overridden() const { return overridden_; }

private:
    static constexpr const wchar_t* kKey = L"Software\\merge-demo-tests\\Classes";
    HKEY classes_ = nullptr;
    bool overridden_ = false;
};

// The browser is a process of its own, so the record appears some time after the click. The wait
// is at most 600 times 50 ms, about 30 seconds; if no file comes, the result is empty and the
// caller's comparison fails.
std::string ReadRecord(const std::wstring& record)
{
    for (int i = 0; i < 600 && GetFileAttributesW(record.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    std::string text;
    // Binary mode keeps line ends as written, so a carriage return in the record would show in the
    // comparison.
    if (FILE* file = _wfopen(record.c_str(), L"rb")) {
        char chunk[512];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            text.append(chunk, got);
        std::fclose(file);
    }
    return text;
}

TEST(OpenAddress, TheRegisteredBrowserReceivesTheLinksWholeAddress)
{
    if (!LinkAddress().empty())
        GTEST_SKIP() << "this build's link is a web address, which goes to the shell";
    const std::wstring folder = ProgramFolder();
    // The page's address written out, for a folder that needs no escapes.
    std::string page = "file:///" + Utf8(folder) + "/site/sort_sliyaniem/index.html#a=3;0;2&b=2;2;1&k=0";
    std::replace(page.begin(), page.end(), '\\', '/');
    // The fragment's own # lies after "/site/", so only a mark found earlier, in the folder, skips
    // the test.
    if (page.find_first_of(" %#") < page.find("/site/"))
        GTEST_SKIP() << "the test's folder needs escapes: " << Utf8(folder);
    const std::wstring record = folder + L"\\browser-record.txt";
    // ReadRecord stops waiting as soon as the file exists, so a record left by an earlier run
    // would be read as this one's.
    DeleteFileW(record.c_str());
    // A started process inherits the environment, so this has to be set before the click.
    SetEnvironmentVariableW(L"MERGE_DEMO_BROWSER_RECORD", record.c_str());
    // A named object, since the registration must outlast the click; a temporary would be undone
    // at the end of this line.
    const RegisteredBrowser browser(L"\"" + folder + L"\\fake-browser.exe\" --new-window \"%1\"");
    // Without the override the click would go to the user's own browser, so the test ends here.
    ASSERT_TRUE(browser.Overridden());

    // The window's own link after both show buttons, through the window's
    // address and the system's registration, as a click runs it.
    MainWindow window(GetModuleHandleW(nullptr));
    // Edit1 to Edit3 become a=3;0;2 in the address and Edit4 to Edit6 become b=2;2;1.
    const std::pair<Control, const wchar_t*> fields[] = {{Edit1, L"3"}, {Edit2, L"0"}, {Edit3, L"2"},
                                                         {Edit4, L"2"}, {Edit5, L"2"}, {Edit6, L"1"}};
    for (const auto& [field, text] : fields)
        SetWindowTextW(window.Handle(field), text);
    window.Form().Click(Button1);
    window.Form().Click(Button2);
    window.Form().Click(Label7);
    // The record is the number of arguments, then one argument a line. The 2 shows that the
    // address arrived whole, as a single argument after --new-window.
    EXPECT_EQ(ReadRecord(record), "2\n--new-window\n" + page + "\n");
    // EXPECT_EQ doesn't leave the test, so the record is removed after a mismatch too.
    DeleteFileW(record.c_str());
}

} // namespace
