// A stand-in for a browser, for the tests of what the link hands the
// browser: it writes down its arguments, one a line in UTF-8 after their
// count, into the file that MERGE_DEMO_BROWSER_RECORD names, and ends.
#include <cstdio>
#include <string>

#include <windows.h>

namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    wchar_t record[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"MERGE_DEMO_BROWSER_RECORD", record, MAX_PATH) == 0)
        return 2;
    // Written beside, then renamed: the test never reads half a record.
    const std::wstring part = std::wstring(record) + L".part";
    FILE* file = _wfopen(part.c_str(), L"wb");
    if (file == nullptr)
        return 1;
    std::fprintf(file, "%d\n", argc - 1);
    for (int n = 1; n < argc; ++n)
        std::fprintf(file, "%s\n", Utf8(argv[n]).c_str());
    std::fclose(file);
    return MoveFileExW(part.c_str(), record, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
